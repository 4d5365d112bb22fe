#include "document/RecentFiles.h"

#include "core/RecentFileList.h"
#include "document/Notepad.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QMenu>

namespace RecentFiles {

static const QString Section = QStringLiteral("Recent Files");

static QString key(int i) { return QStringLiteral("File%1").arg(i + 1); }

QStringList list()
{
    QStringList out;
    for (int i = 0; i < RecentFileList::Max; ++i) {
        const QString path = Services::settings().get(Section, key(i));
        if (!path.isEmpty())
            out << path;
    }
    return out;
}

static void store(const QStringList &files)
{
    for (int i = 0; i < RecentFileList::Max; ++i)
        Services::settings().set(Section, key(i), files.value(i));
    Services::settings().sync();
}

void add(const QString &path) { store(RecentFileList::withFile(list(), path)); }

void remove(const QString &path) { store(RecentFileList::withoutFile(list(), path)); }

void showIn(Notepad &doc)
{
    const QStringList files = list();
    for (int i = 0; i < RecentFileList::Max; ++i) {
        QAction *a = doc.action(QStringLiteral("mnurecent%1").arg(i + 1));
        if (!a)
            continue;
        QString label = files.value(i);
        label.replace('&', "&&");
        a->setText(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(label) : QStringLiteral("1&0 %1").arg(label));
        a->setVisible(i < files.size());
    }
    if (QMenu *menu = doc.menus().menus.value("mnurecent"))
        menu->setEnabled(!files.isEmpty());
}

} // namespace RecentFiles
