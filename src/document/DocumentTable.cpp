#include "document/DocumentTable.h"
#include "document/Notepad.h"

#include "core/FileAccess.h"

Notepad *DocumentTable::byCaption(const QString &name) const
{
    for (const auto &p : m_entries)
        if (p && p->caption() == name)
            return p;
    return nullptr;
}

Notepad *DocumentTable::byFile(const QString &path) const
{
    const QString wanted = FileAccess::identity(path);
    for (const auto &p : m_entries)
        if (p && !p->isUntitled() && FileAccess::identity(p->state().path()) == wanted)
            return p;
    return nullptr;
}

QList<Notepad *> DocumentTable::open() const
{
    QList<Notepad *> out;
    for (const auto &p : m_entries)
        if (p)
            out.append(p);
    return out;
}
