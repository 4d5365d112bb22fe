#include "platform/SoundPlayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

SoundPlayer::~SoundPlayer()
{
    // Effects belong to the application object; delete the ones it has not taken down yet.
    for (const QPointer<QSoundEffect> &e : std::as_const(m_effects))
        delete e.data();
}

void SoundPlayer::play(const QString &path)
{
    if (!QCoreApplication::instance())
        return;
    if (m_hasOutput < 0)
        m_hasOutput = QMediaDevices::defaultAudioOutput().isNull() ? 0 : 1;
    if (!m_hasOutput)
        return;

    QPointer<QSoundEffect> &effect = m_effects[path];
    if (!effect) {
        if (!QFileInfo(path).isFile())
            return;
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
    }
    if (effect->status() == QSoundEffect::Error)
        return;
    // While the file is still loading the effect starts once it is ready.
    effect->play();
}
