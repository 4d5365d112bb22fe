#include "app/FileBatchOpener.h"

#include "app/MDIForm1.h"
#include "core/LocalFileName.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "platform/LongOperation.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTimer>

FileBatchOpener::FileBatchOpener(MDIForm1 *frame) : QObject(frame), m_frame(frame) {}

FileBatchOpener::~FileBatchOpener() = default;

void FileBatchOpener::open(const QList<QByteArray> &files)
{
    if (!m_frame)
        return;
    m_queue += files;
    // Raises the frame (no files of its own).
    m_frame->openFiles({});
    if (pending() >= ProgressFrom && !m_busy) {
        m_busy = std::make_unique<LongOperation>(QStringLiteral("Opening files"), true, true);
        m_busy->offerCancel();
    }
    // A slice waiting on a question goes on by itself when it is answered.
    if (pending() > 0 && !m_scheduled && !m_inSlice) {
        m_scheduled = true;
        QTimer::singleShot(0, this, &FileBatchOpener::slice);
    }
}

void FileBatchOpener::slice()
{
    m_scheduled = false;
    if (!m_frame || m_frame->isEnding() || (m_busy && m_busy->cancelled())) {
        if (m_frame && !m_frame->isEnding() && pending() > 0)
            m_frame->setMessage(QStringLiteral("Opening cancelled: %1 of %2 files opened.").arg(m_next).arg(m_queue.size()));
        finish();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // A file may ask a question (one that cannot be opened): the next slice waits for it.
    m_inSlice = true;
    while (pending() > 0 && clock.elapsed() < SliceMs && m_frame)
        openOne(m_queue.at(m_next++));
    m_inSlice = false;
    if (m_busy)
        m_busy->setProgress(int(100 * m_next / qMax<qsizetype>(1, m_queue.size())));
    if (pending() == 0) {
        finish();
        return;
    }
    m_scheduled = true;
    QTimer::singleShot(0, this, &FileBatchOpener::slice);
}

void FileBatchOpener::openOne(const QByteArray &file)
{
    bool exact = false;
    const QString name = LocalFileName::decode(file, &exact);
    if (exact)
        m_frame->NewDocument(name);
    else
        openCopy(file, name);
}

void FileBatchOpener::openCopy(const QByteArray &file, const QString &name)
{
    QByteArray bytes;
    QString error = LocalFileName::read(file, &bytes);
    if (error.isEmpty()) {
        Notepad *doc = m_frame->NewDocument(QString());
        if (!doc)
            return;
        if (doc->loadBytes(std::move(bytes), QFileInfo(name).fileName())) {
            doc->Text1->setDataChanged(false);
            m_frame->setMessage(name + QStringLiteral(" opened as an untitled copy: its name is not UTF-8 text."));
            return;
        }
        error = doc->Text1->lastError();
        doc->subWindow()->close();
    }
    Services::prompts().message("The file " + name + " could not be opened.\r\n" + error, Workspace::AppTitle,
                                PromptService::Buttons::Ok, PromptService::Icon::Critical);
}

void FileBatchOpener::finish()
{
    m_queue.clear();
    m_next = 0;
    m_busy.reset();
    emit finished();
}
