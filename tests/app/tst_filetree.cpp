#include "app/FileTreePane.h"
#include "app/MDIForm1.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

class TestFileTree : public QObject, public FrameFixture {
    Q_OBJECT

    QString top;  // the temporary folder, as a key

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    FileTreePane *pane() const { return frame->fileTree(); }

    // The pane showing only the temporary folder, as a root of its own.
    QTreeWidgetItem *startOnFolder()
    {
        start();
        pane()->tvwFolders->clear();
        return pane()->addRoot(top, "tmp", FileTreePane::Drive);
    }

    static QStringList childTexts(const QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }

private slots:
    void init()
    {
        setUpEnv();
        QDir d(env->dir.path());
        d.mkpath("tree/alpha/inner");
        d.mkpath("tree/Beta");
        d.mkpath("tree/.config/deep");
        top = env->path("tree") + "/";
        const QByteArray rtf = "{\\rtf1\\ansi {\\b Bold} text}";
        write(top + "Doc.RTF", rtf);
        write(top + "low.rtf", rtf);
        write(top + "plain.txt", rtf);
        write(top + ".secret", "hidden");
    }
    void cleanup() { tearDown(); }

    void rootsStartWithSlashAndHome()
    {
        start();
        QTreeWidget *tree = pane()->tvwFolders;
        QVERIFY(tree->topLevelItemCount() >= 2);
        QCOMPARE(tree->topLevelItem(0)->data(0, FileTreePane::KeyRole).toString(), QString("/"));
        QCOMPARE(tree->topLevelItem(1)->data(0, FileTreePane::KeyRole).toString(), QDir::homePath() + "/");
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QCOMPARE(tree->topLevelItem(i)->childCount(), 1);
            QVERIFY(FileTreePane::isPlaceholder(tree->topLevelItem(i)->child(0)));
        }
        QVERIFY(pane()->isHidden());
    }

    // Placeholders only under folders with subfolders; the first expansion fills once.
    void expansionFillsOnce()
    {
        QTreeWidgetItem *root = startOnFolder();
        root->setExpanded(true);
        QCOMPARE(childTexts(root), QStringList({"alpha", "Beta"}));
        QTreeWidgetItem *alpha = root->child(0), *beta = root->child(1);
        QCOMPARE(alpha->data(0, FileTreePane::KeyRole).toString(), top + "alpha/");
        QCOMPARE(beta->data(0, FileTreePane::KeyRole).toString(), top + "Beta/");
        QCOMPARE(alpha->childCount(), 1);
        QVERIFY(FileTreePane::isPlaceholder(alpha->child(0)));
        QCOMPARE(alpha->data(0, FileTreePane::ImageRole).toInt(), int(FileTreePane::FolderOpen));
        QCOMPARE(beta->childCount(), 0);
        QCOMPARE(beta->data(0, FileTreePane::ImageRole).toInt(), int(FileTreePane::Folder));
        root->setExpanded(false);
        QDir(top).mkdir("gamma");
        root->setExpanded(true);
        QCOMPARE(childTexts(root), QStringList({"alpha", "Beta"}));
        alpha->setExpanded(true);
        QCOMPARE(childTexts(alpha), QStringList({"inner"}));
        QCOMPARE(alpha->child(0)->data(0, FileTreePane::KeyRole).toString(), top + "alpha/inner/");
        QVERIFY(env->prompts.asked.isEmpty());
    }

    void fileListShowsHiddenFiles()
    {
        QTreeWidgetItem *root = startOnFolder();
        pane()->tvwFolders_NodeClick(root);
        QCOMPARE(pane()->fileNames(), QStringList({".secret", "Doc.RTF", "low.rtf", "plain.txt"}));
    }

    void doubleClickOpensByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("upper case RTF") << "Doc.RTF" << "Bold text";
        QTest::newRow("lower case rtf") << "low.rtf" << "Bold text";
        QTest::newRow("plain text") << "plain.txt" << "{\\rtf1\\ansi {\\b Bold} text}";
    }
    void doubleClickOpensByName()
    {
        QFETCH(QString, name);
        QTreeWidgetItem *root = startOnFolder();
        pane()->tvwFolders_NodeClick(root);
        const int row = pane()->fileNames().indexOf(name);
        QVERIFY(row >= 0);
        pane()->File1_DblClick(row);
        Notepad *doc = frame->activeDocument();
        QCOMPARE(frame->documents().size(), 2);
        QCOMPARE(doc->caption(), top + name);
        QTEST(doc->Text1->toPlainText(), "text");
        QCOMPARE(tabText(doc), top + name);
        QVERIFY(env->prompts.asked.isEmpty());
        // Save keeps the kind of file it was read as: a text file stays text.
        const bool rtf = name.endsWith("rtf", Qt::CaseInsensitive);
        QCOMPARE(doc->state().format().type, rtf ? FileFormat::Type::Rtf : FileFormat::Type::PlainText);
        QFile file(top + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        doc->trigger("mnusave");
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (!rtf)
            QCOMPARE(file.readAll(), before);
        else
            QVERIFY(file.readAll().startsWith("{\\rtf1"));
    }

    void sameFileTwiceGivesTwoWindows()
    {
        QTreeWidgetItem *root = startOnFolder();
        pane()->tvwFolders_NodeClick(root);
        const int row = pane()->fileNames().indexOf("low.rtf");
        pane()->File1_DblClick(row);
        Notepad *first = frame->activeDocument();
        pane()->File1_DblClick(row);
        Notepad *second = frame->activeDocument();
        QVERIFY(first != second);
        QCOMPARE(first->caption(), second->caption());
        QCOMPARE(frame->documents().size(), 3);
    }

    void closeLabelClearsTheViewMark()
    {
        start();
        Notepad *doc = frame->activeDocument();
        QAction *item = doc->action("mnufiletreeview");
        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(!pane()->isHidden());
        QTest::mouseClick(pane()->lblClose, Qt::LeftButton);
        QVERIFY(pane()->isHidden());
        QVERIFY(!item->isChecked());
        item->trigger();
        QVERIFY(!pane()->isHidden());
    }

    // A folder that is gone by the time it is expanded: one message, and no expand mark after.
    void vanishedFolderAtExpansion()
    {
        start();
        pane()->tvwFolders->clear();
        QDir(top).mkdir("gone");
        QTreeWidgetItem *node = pane()->addRoot(top + "gone/", "gone", FileTreePane::CdRom);
        QDir(top).rmdir("gone");
        env->prompts.messageAnswers = {PromptService::Ok};
        node->setExpanded(true);
        QCOMPARE(env->prompts.messages(), QStringList({"Device not avaible!"}));
        QCOMPARE(env->prompts.asked.first().title, QString("Ambrel v1.3"));
        QCOMPARE(env->prompts.asked.first().icon, PromptService::Icon::Critical);
        QCOMPARE(node->childCount(), 0);
        node->setExpanded(false);
        node->setExpanded(true);
        QCOMPARE(env->prompts.asked.size(), 1);
        QCOMPARE(env->busy.depth(), 0);
    }

    void unreadableFolderIsSilent()
    {
        QTreeWidgetItem *root = startOnFolder();
        QFile::setPermissions(top, QFile::Permissions());
        root->setExpanded(true);
        QFile::setPermissions(top, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (root->childCount() > 0)
            QSKIP("running with rights to read any folder");
        QVERIFY(env->prompts.asked.isEmpty());
    }
};

QTEST_MAIN(TestFileTree)
#include "tst_filetree.moc"
