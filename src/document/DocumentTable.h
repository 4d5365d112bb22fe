#pragma once
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include "document/Notepad.h"

// Documents are numbered from 1 per run; numbers only ever increase and are never reused.
class DocumentTable {
public:
    int counter() const { return m_counter; }
    // Takes the next number.
    int next() { return ++m_counter; }
    // `wanted` when no document has had it yet (a recovered document keeps its old number),
    // else the next number.
    int take(int wanted) { return wanted > m_counter ? (m_counter = wanted) : next(); }
    void set(int number, Notepad *doc) { m_entries.insert(number, doc); }
    Notepad *at(int number) const { return m_entries.value(number); }
    // The open document whose caption is `name`, if any.
    Notepad *byCaption(const QString &name) const;
    // The open document of the file `path` names, whatever path it was opened by.
    Notepad *byFile(const QString &path) const;
    // Open documents in creation order.
    QList<Notepad *> open() const;

private:
    int m_counter = 0;
    QMap<int, QPointer<Notepad>> m_entries;
};
