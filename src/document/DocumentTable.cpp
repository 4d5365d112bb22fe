#include "document/DocumentTable.h"
#include "document/Notepad.h"

#include "core/FileAccess.h"

int DocumentTable::next()
{
    do
        ++m_counter;
    while (m_reserved.contains(m_counter) || m_entries.contains(m_counter));
    return m_counter;
}

int DocumentTable::take(int wanted)
{
    // Entries stay in the table after their window closes, so a used number is always known.
    if (wanted < 1 || wanted > MaxKept || m_entries.contains(wanted))
        return next();
    m_reserved.remove(wanted);
    m_counter = qMax(m_counter, wanted);
    return wanted;
}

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
