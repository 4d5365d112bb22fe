#pragma once
#include <QWidget>

class QLabel;
class QListView;
class QStringListModel;
class QTreeWidget;
class QTreeWidgetItem;
class Workspace;

// The frame's left pane (Picture3): the roots and folders in a tree, the files of the chosen
// folder below it; a double click on a file opens it in a new document window.
class FileTreePane : public QWidget {
    Q_OBJECT
public:
    // Item data: the node's key (folder path ending in "/") and its image number.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;
    enum Image { Removable = 1, Drive = 2, CdRom = 3, Folder = 4, FolderOpen = 5 };

    FileTreePane(Workspace &workspace, QWidget *parent);

    // Replaces the tree's nodes with the roots.
    void fillRoots();
    // A root node with its placeholder, as fillRoots adds them.
    QTreeWidgetItem *addRoot(const QString &key, const QString &text, int image);
    static bool isPlaceholder(const QTreeWidgetItem *item);

    void tvwFolders_Expand(QTreeWidgetItem *node);
    void tvwFolders_NodeClick(QTreeWidgetItem *node);
    // Opens the file at `row` of File1.
    void File1_DblClick(int row);
    void lblClose_Click();

    QTreeWidget *tvwFolders = nullptr;
    QListView *File1 = nullptr;
    QLabel *lblClose = nullptr;
    // The folder File1 shows.
    QString File1Path() const { return m_filePath; }
    // The names File1 lists, in its order.
    QStringList fileNames() const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QIcon imageOf(int image) const;

    Workspace &m_workspace;
    QStringListModel *m_files = nullptr;
    QString m_filePath;
};
