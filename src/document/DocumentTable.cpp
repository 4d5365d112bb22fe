#include "document/DocumentTable.h"
#include "document/Notepad.h"

Notepad *DocumentTable::byCaption(const QString &name) const
{
    for (const auto &p : m_entries)
        if (p && p->caption() == name)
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
