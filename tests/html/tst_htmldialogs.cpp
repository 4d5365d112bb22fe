#include "document/RichTextBox.h"
#include "html/HTMLEditor.h"
#include "html/Link1.h"
#include "html/Link2.h"
#include "html/PicHTML.h"
#include "support/FifoWatch.h"
#include "support/TestEnv.h"
#include "support/Watchdog.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The link and picture dialogs of the HTML editor's Insert menu.
class TestHtmlDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    HTMLEditor *ed = nullptr;

    void setEditor(const QString &text, int selStart, int selLength)
    {
        ed->RichTextBox1->setText(text);
        ed->RichTextBox1->setSelStart(selStart);
        ed->RichTextBox1->setSelLength(selLength);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        ed = HTMLEditor::showEditor(nullptr);
    }
    void cleanup()
    {
        delete ed;
        env.reset();
    }

    void ok_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("second");   // link text, or the picture
        QTest::addColumn<QString>("alt");
        QTest::addColumn<bool>("selected");    // "two" of "one two three" selected
        QTest::addColumn<QString>("inserted");
        const QString q = "\"";
        for (bool sel : {false, true}) {
            const char *s = sel ? " selected" : "";
            const QString pre = sel ? "two" : "";
            QTest::addRow("Link1%s", s) << "mnuLink1" << "http://example.com/a.html" << "Here" << "" << sel
                                        << pre + "<a href=\"http://example.com/a.html\">Here</a>";
            QTest::addRow("Link1 empty%s", s) << "mnuLink1" << "" << "" << "" << sel << pre + "<a href=\"\"></a>";
            QTest::addRow("Link2%s", s) << "mnuLink2" << "b.html" << "/my pics/a b.gif" << "An alt" << sel
                                        << pre + "<a href=\"b.html\"><img alt=\"An alt\", src=\"/my pics/a b.gif\" Border=0></a>";
            QTest::addRow("Link2 empty%s", s) << "mnuLink2" << "" << "" << "" << sel
                                              << pre + "<a href=\"\"><img alt=\"\", src=\"\" Border=0></a>";
            QTest::addRow("PicHTML%s", s) << "mnuPictureH" << "" << "/my pics/a b.gif" << "Alt" << sel
                                          << pre + "<img alt=\"Alt\", src=\"/my pics/a b.gif\" Border=0>";
            QTest::addRow("PicHTML empty%s", s) << "mnuPictureH" << "" << "" << "" << sel
                                                << pre + "<img alt=\"\", src=\"\" Border=0>";
        }
    }
    void ok()
    {
        QFETCH(QString, item);
        QFETCH(QString, url);
        QFETCH(QString, second);
        QFETCH(QString, alt);
        QFETCH(bool, selected);
        QFETCH(QString, inserted);
        setEditor("one two three", selected ? 4 : 7, selected ? 3 : 0);
        QString title;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            title = d->windowTitle();
            if (auto *l = qobject_cast<Link1 *>(d)) {
                QTest::keyClicks(l->address, url);
                QTest::keyClicks(l->link, second);
                l->ok->click();
            } else if (auto *p = qobject_cast<PictureDialog *>(d)) {
                if (auto *l2 = qobject_cast<Link2 *>(d))
                    QTest::keyClicks(l2->address, url);
                QTest::keyClicks(p->pic, second);
                QTest::keyClicks(p->alt, alt);
                p->ok->click();
            }
            return d->result();
        });
        ed->trigger(item);
        QCOMPARE(title, item == "mnuPictureH" ? QString("Insert Picture") : QString("Add a Link"));
        const QString text = ed->RichTextBox1->Text();
        // The selection, or the caret after "two", is replaced by the inserted text.
        QCOMPARE(text, (selected ? "one " : "one two") + inserted + " three");
        QCOMPARE(ed->RichTextBox1->SelStart(), (selected ? 4 : 7) + inserted.size());
        QCOMPARE(ed->RichTextBox1->SelLength(), 0);
    }

    void escapeInsertsNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Link1") << "mnuLink1";
        QTest::newRow("Link2") << "mnuLink2";
        QTest::newRow("PicHTML") << "mnuPictureH";
    }
    void escapeInsertsNothing()
    {
        QFETCH(QString, item);
        setEditor("one two", 4, 3);
        int result = -1;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            d->show();
            auto *box = d->findChildren<QLineEdit *>().last();
            QTest::keyClicks(box, "typed");
            QTest::keyClick(box, Qt::Key_Escape);
            result = d->result();
            return result;
        });
        ed->trigger(item);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(ed->RichTextBox1->Text(), QString("one two"));
    }

    void browse()
    {
        const QString picture = env->path("my pic.bmp");
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(picture, "BMP"));
        const QString notPicture = env->path("notes.gif");
        QFile f(notPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();

        PicHTML dlg(*ed->RichTextBox1);
        env->prompts.fileAnswers.push_back(picture);
        dlg.cmdPicture->click();
        QCOMPARE(env->prompts.asked.last().kind, QString("open"));
        QCOMPARE(env->prompts.asked.last().title, QString("Browse for Picture..."));
        QCOMPARE(env->prompts.asked.last().text, QString("BMP (*.bmp*);;JPG (*.jpg*);;GIF (*.gif)"));
        QCOMPARE(dlg.pic->text(), picture);
        QCOMPARE(dlg.Picture1->pixmap().size(), QSize(20, 10));

        // A cancelled file dialog keeps the choice and its preview.
        env->prompts.fileAnswers.push_back(std::nullopt);
        dlg.cmdPicture->click();
        QCOMPARE(dlg.pic->text(), picture);
        QCOMPARE(dlg.Picture1->pixmap().size(), QSize(20, 10));

        env->prompts.fileAnswers.push_back(notPicture);
        dlg.cmdPicture->click();
        QCOMPARE(dlg.pic->text(), notPicture);
        QVERIFY(dlg.Picture1->pixmap().isNull());
        QVERIFY(dlg.isEnabled());
    }

    // Browse to a pipe, a device or a folder: refused with its reason, never waited on; the
    // path stays in the box and the dialog stays usable.
    void browseRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("says");
        QTest::newRow("named pipe") << "pipe" << "It is a pipe or socket, not a file.";
        QTest::newRow("/dev/zero") << "/dev/zero" << "It is a device, not a file.";
        QTest::newRow("folder") << "folder" << "It is a folder, not a file.";
    }
    void browseRefusesWhatIsNotAFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, says);
        FifoWatch watch(env->path("pipe.gif"));
        QVERIFY(watch.made());
        const QString path = what == "pipe" ? env->path("pipe.gif") : what == "folder" ? env->dir.path() : what;
        PicHTML dlg(*ed->RichTextBox1);
        env->prompts.fileAnswers.push_back(path);
        {
            Watchdog dog("Browse for Picture");
            dlg.cmdPicture->click();
        }
        QCOMPARE(watch.opened(), 0);
        QCOMPARE(env->prompts.messages(), QStringList{PicHTML::CannotRead.arg(path, says)});
        QCOMPARE(dlg.pic->text(), path);
        QVERIFY(dlg.Picture1->pixmap().isNull());
        QVERIFY(dlg.isEnabled());
    }

    void layout()
    {
        Link1 l1(*ed->RichTextBox1);
        QVERIFY(l1.ok->isDefault());
        QVERIFY(l1.Frame1);
        Link2 l2(*ed->RichTextBox1);
        QVERIFY(l2.ok->isDefault());
        QVERIFY(l2.Frame1);
        QCOMPARE(l2.cmdPicture->text(), QString("Browse"));
        QVERIFY(!(l2.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }
};

QTEST_MAIN(TestHtmlDialogs)
#include "tst_htmldialogs.moc"
