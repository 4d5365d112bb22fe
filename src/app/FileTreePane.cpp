#include "app/FileTreePane.h"

#include "core/FileRoots.h"
#include "core/FolderLister.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "document/Workspace.h"
#include "platform/BusyIndicator.h"
#include "platform/PromptService.h"
#include "platform/Services.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QLabel *bandLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    return l;
}

} // namespace

FileTreePane::FileTreePane(Workspace &workspace, QWidget *parent) : QWidget(parent), m_workspace(workspace)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *title = new QWidget(this);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(2, 1, 2, 1);
    titleRow->addWidget(bandLabel("Drives", title), 1);
    lblClose = bandLabel("X", title);
    lblClose->setObjectName("lblClose");
    lblClose->setCursor(Qt::PointingHandCursor);
    lblClose->installEventFilter(this);
    titleRow->addWidget(lblClose);
    layout->addWidget(title);

    tvwFolders = new QTreeWidget(this);
    tvwFolders->setObjectName("tvwFolders");
    tvwFolders->setHeaderHidden(true);
    tvwFolders->setUniformRowHeights(true);
    layout->addWidget(tvwFolders, 3);
    connect(tvwFolders, &QTreeWidget::itemExpanded, this, &FileTreePane::tvwFolders_Expand);
    connect(tvwFolders, &QTreeWidget::itemClicked, this, &FileTreePane::tvwFolders_NodeClick);

    auto *band = new QWidget(this);
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(2, 1, 2, 1);
    bandRow->addWidget(bandLabel("Files in Directory", band), 1);
    bandRow->addWidget(bandLabel("Double Click to Open", band));
    layout->addWidget(band);

    // A plain list model: a folder of a hundred thousand files is one string list.
    m_files = new QStringListModel(this);
    File1 = new QListView(this);
    File1->setObjectName("File1");
    File1->setUniformItemSizes(true);
    File1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    File1->setModel(m_files);
    layout->addWidget(File1, 2);
    connect(File1, &QListView::doubleClicked, this, [this](const QModelIndex &i) { File1_DblClick(i.row()); });
}

QIcon FileTreePane::imageOf(int image) const
{
    // ImageList6.
    switch (image) {
    case Removable: return style()->standardIcon(QStyle::SP_DriveFDIcon);
    case Drive: return style()->standardIcon(QStyle::SP_DriveHDIcon);
    case CdRom: return style()->standardIcon(QStyle::SP_DriveCDIcon);
    case Folder: return style()->standardIcon(QStyle::SP_DirClosedIcon);
    case FolderOpen: return style()->standardIcon(QStyle::SP_DirOpenIcon);
    default: return {};
    }
}

bool FileTreePane::isPlaceholder(const QTreeWidgetItem *item) { return item && item->text(0).isEmpty(); }

QTreeWidgetItem *FileTreePane::addRoot(const QString &key, const QString &text, int image)
{
    auto *node = new QTreeWidgetItem(tvwFolders, {text});
    node->setData(0, KeyRole, key);
    node->setData(0, ImageRole, image);
    node->setIcon(0, imageOf(image));
    new QTreeWidgetItem(node);
    return node;
}

void FileTreePane::fillRoots()
{
    tvwFolders->clear();
    for (const FileRoots::Root &root : FileRoots::list())
        addRoot(root.key, root.text, root.kind);
}

void FileTreePane::tvwFolders_Expand(QTreeWidgetItem *node)
{
    if (!node || !isPlaceholder(node->child(0)))
        return;
    Services::busy().begin(QString(), false);
    delete node->takeChild(0);
    const QString key = node->data(0, KeyRole).toString();
    const FolderLister::Listing sub = FolderLister::subfolders(key);
    if (sub.error != 0 && sub.names.isEmpty()) {
        Services::busy().end();
        if (sub.deviceGone())
            Services::prompts().message("Device not avaible!", "Ambrel v1.3", PromptService::Buttons::Ok,
                                        PromptService::Icon::Critical);
        return;
    }
    QList<QTreeWidgetItem *> children;
    children.reserve(sub.names.size());
    const QIcon folder = imageOf(Folder), open = imageOf(FolderOpen);
    for (const QString &name : sub.names) {
        auto *child = new QTreeWidgetItem({name});
        const QString childKey = key + name + "/";
        child->setData(0, KeyRole, childKey);
        const bool more = FolderLister::hasSubfolders(childKey);
        child->setData(0, ImageRole, more ? FolderOpen : Folder);
        child->setIcon(0, more ? open : folder);
        if (more)
            new QTreeWidgetItem(child);
        children.append(child);
    }
    node->addChildren(children);
    Services::busy().end();
}

void FileTreePane::tvwFolders_NodeClick(QTreeWidgetItem *node)
{
    if (!node || isPlaceholder(node))
        return;
    m_filePath = node->data(0, KeyRole).toString();
    m_files->setStringList(FolderLister::files(m_filePath).names);
}

QStringList FileTreePane::fileNames() const { return m_files->stringList(); }

void FileTreePane::File1_DblClick(int row)
{
    if (row < 0 || row >= m_files->rowCount())
        return;
    const QString path = FolderLister::join(m_filePath, m_files->index(row).data().toString());
    Notepad *doc = m_workspace.NewDocument(QString());
    if (!doc)
        return;
    const bool rtf = path.right(3).compare("RTF", Qt::CaseInsensitive) == 0;
    if (!doc->loadFile(path, rtf ? RichTextBox::RtfType : RichTextBox::TextType)) {
        Services::prompts().message("The file " + path + " could not be opened.\r\n" + doc->Text1->lastError(),
                                    Workspace::AppTitle, PromptService::Buttons::Ok, PromptService::Icon::Critical);
        // An empty window in the file's place would invite saving over it.
        doc->setChangedMarker(Notepad::NotChanged);
        if (QWidget *w = doc->subWindow())
            w->close();
        return;
    }
    doc->setPath(path);
    doc->setChangedMarker(Notepad::NotChanged);
}

void FileTreePane::lblClose_Click()
{
    hide();
    if (Notepad *doc = m_workspace.activeDocument())
        if (QAction *a = doc->action("mnufiletreeview"))
            a->setChecked(false);
}

bool FileTreePane::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lblClose && e->type() == QEvent::MouseButtonRelease) {
        lblClose_Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
