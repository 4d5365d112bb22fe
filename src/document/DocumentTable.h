#pragma once
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>

#include "document/Notepad.h"

// Documents are numbered from 1 per run; a number is never used twice in a run.
class DocumentTable {
public:
    // The highest number taken so far.
    int counter() const { return m_counter; }
    // Takes the next number above every one taken, passing by the reserved ones.
    int next();
    // Recovered numbers are kept up to this, so counting on from one never overflows.
    static constexpr int MaxKept = 1'000'000;
    // `wanted` when no document of this run has had it (a recovered document keeps its old
    // number), else the next number.
    int take(int wanted);
    // Numbers kept for documents about to come back, which next() must not hand out meanwhile.
    void reserve(const QList<int> &numbers) { m_reserved = QSet<int>(numbers.begin(), numbers.end()); }
    void clearReserved() { m_reserved.clear(); }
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
    QSet<int> m_reserved;
    QMap<int, QPointer<Notepad>> m_entries;
};
