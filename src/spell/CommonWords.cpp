#include "spell/CommonWords.h"

#include "core/FileAccess.h"
#include "platform/PlatformMap.h"

#include <QList>

CommonWords::CommonWords(const QByteArray &text)
{
    int next = 0;
    for (const QByteArray &line : text.split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty() && !m_rank.contains(word))
            m_rank.insert(word, next++);
    }
}

QString CommonWords::path() { return PlatformMap::dataFile(QStringLiteral("Spellcheck/CommonWords.txt")); }

const CommonWords &CommonWords::shared()
{
    static const CommonWords list = [] {
        QByteArray bytes;
        // The list is about 80 kB; anything far larger is not it.
        if (!FileAccess::readNoFollow(path(), &bytes, 8 * 1024 * 1024).isEmpty())
            return CommonWords();
        return CommonWords(bytes);
    }();
    return list;
}
