#pragma once
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;

// "Document Properties": what the file system records about a document's file. Read only.
class FileInfo : public QDialog {
    Q_OBJECT
public:
    // `path` is the document's caption: its full path, or "Untitled:" and a number.
    explicit FileInfo(const QString &path, QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblLocation = nullptr;
    QLabel *lblSize = nullptr;
    QList<QLabel *> lblDate;          // Created, Modified, Accessed
    QList<QCheckBox *> chkAttrib;     // index 1 Hidden, 2 System, 3 Read Only, 4 Archive (0 unused)
    QPushButton *cmdClose = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ShowFileInfo();
    QString m_path;
};
