#include "document/DiskWatch.h"

#include "core/WatchedFile.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QTimer>

DiskWatch::DiskWatch(Notepad &doc) : QObject(&doc), m_doc(doc)
{
    // One subscription to the program's shared watcher, which also sees the file replaced or deleted.
    m_file = new WatchedFile(this);
    // A program writes in bursts (and may replace the file); look once it has settled.
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(200);
    connect(m_settle, &QTimer::timeout, this, &DiskWatch::check);
    connect(m_file, &WatchedFile::changed, m_settle, qOverload<>(&QTimer::start));
}

void DiskWatch::synced(const QString &path)
{
    m_path = path;
    m_synced = FileStamp::of(path);
    m_told = m_synced;
    m_file->setPath(path);
}

bool DiskWatch::changedOnDisk() const { return !m_path.isEmpty() && FileStamp::of(m_path) != m_synced; }

void DiskWatch::check()
{
    if (m_path.isEmpty())
        return;
    const FileStamp now = FileStamp::of(m_path);
    const auto reaction = DiskChange::react(m_synced, m_told, now, m_doc.changedMarker() == Notepad::Changed);
    if (reaction == DiskChange::Reaction::None)
        return;
    // Once per change, however long the question stays open.
    m_told = now;
    const QString file = "The file " + m_path;
    using B = PromptService::Buttons;
    using I = PromptService::Icon;
    switch (reaction) {
    case DiskChange::Reaction::OfferReload:
        if (Services::prompts().message(file + " has been changed by another program.\r\nDo you want to reload it?",
                                        Workspace::FrameCaption, B::YesNo, I::Question)
                == PromptService::Yes
            && !m_doc.loadFile(m_path))
            Services::prompts().message(file + " could not be read.\r\n" + m_doc.Text1->lastError(),
                                        Workspace::FrameCaption, B::Ok, I::Warning);
        break;
    case DiskChange::Reaction::WarnOverwrite:
        Services::prompts().message(file + " has been changed by another program.\r\nSaving this document will "
                                           "overwrite the other program's version.",
                                    Workspace::FrameCaption, B::Ok, I::Warning);
        break;
    case DiskChange::Reaction::TellDeleted:
        Services::prompts().message(file + " has been deleted or moved by another program.\r\nSaving this "
                                           "document will write it again.",
                                    Workspace::FrameCaption, B::Ok, I::Warning);
        break;
    case DiskChange::Reaction::None:
        break;
    }
}
