#pragma once
#include "core/RecoveryEntry.h"

#include <QDialog>
#include <QList>

class QTreeWidget;

// "Recover documents": the entries left by a run that did not end cleanly, each with its
// caption, path, time and first words (a damaged one with its file name), all ticked. Recover
// and Discard act on the ticked ones; Later (or closing the dialog) keeps every entry.
class RecoverDialog : public QDialog {
    Q_OBJECT
public:
    enum Answer { Later = QDialog::Rejected, Recover = 10, Discard = 11 };

    explicit RecoverDialog(const QList<RecoveryEntry> &entries, QWidget *parent = nullptr);

    QTreeWidget *list = nullptr;   // one row per entry, in the order given
    // The entries ticked now.
    QList<RecoveryEntry> chosen() const;
    // Ticks or clears row `row`.
    void setChosen(int row, bool on);

private:
    QList<RecoveryEntry> m_entries;
};
