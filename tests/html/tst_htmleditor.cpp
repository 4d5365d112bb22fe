#include "app/MDIForm1.h"
#include "core/HtmlPage.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "html/Browser.h"
#include "html/HTMLEditor.h"
#include "support/FrameFixture.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QWebEngineView>

// The HTML editor as the Tools menu and the frame's button open it.
class TestHtmlEditor : public QObject, public FrameFixture {
    Q_OBJECT

    HTMLEditor *ed = nullptr;
    using P = PromptService;

    HTMLEditor *openFromMenu()
    {
        frame->activeDocument()->trigger("mnuhtmleditor");
        return HTMLEditor::instance();
    }
    QString line4() const { return ed->RichTextBox1->Text().split("\r\n").value(3); }
    void type(const QString &text)
    {
        ed->RichTextBox1->setSelStart(0);
        ed->RichTextBox1->setSelText(text);
    }
    QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void init()
    {
        setUpEnv();
        HTMLEditor::setPreviewFolder(env->dir.path());
        start();
        ed = openFromMenu();
        QVERIFY(ed);
    }
    void cleanup()
    {
        tearDown();
        HTMLEditor::setPreviewFolder({});
    }

    void opensOnceWithTemplate()
    {
        QCOMPARE(ed->windowTitle(), QString("Quire - HTML Editor"));
        QCOMPARE(ed->RichTextBox1->Text(), HtmlPage::templateText(false));
        QCOMPARE(line4(), QString("<TITLE> Web Page </TITLE>"));
        QCOMPARE(ed->RichTextBox1->font().family(), QString("Tahoma"));
        type("kept");
        QCOMPARE(openFromMenu(), ed);
        frame->Toolbar3_ButtonClick("HTMLEditor");
        QCOMPARE(HTMLEditor::instance(), ed);
        QVERIFY(ed->RichTextBox1->Text().startsWith("kept"));
        QVERIFY(env->prompts.asked.isEmpty());
    }

    void aboutOpensTheAboutBox()
    {
        QString shown;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            shown = QString(d->metaObject()->className()) + " " + d->windowTitle();
            return 0;
        });
        ed->trigger("about");
        QCOMPARE(shown, QString("AboutF About Us - Brightfold"));
        QVERIFY(env->prompts.messages().isEmpty());
    }

    void newAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");      // the save dialog gives a name
        QTest::addColumn<bool>("renewed");
        QTest::newRow("No") << int(P::No) << false << true;
        QTest::newRow("Yes, saved") << int(P::Yes) << true << true;
        QTest::newRow("Yes, save cancelled keeps the page") << int(P::Yes) << false << false;
    }
    void newAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, renewed);
        type("mine");
        const QString before = ed->RichTextBox1->Text();
        const QString path = env->path("new.html");
        env->prompts.messageAnswers.push_back(P::Answer(answer));
        if (answer == P::Yes)
            env->prompts.fileAnswers.push_back(saved ? std::optional<QString>(path) : std::nullopt);
        ed->toolButton("New")->trigger();
        QCOMPARE(env->prompts.messages(), QStringList{HTMLEditor::SaveQuestion});
        QCOMPARE(env->prompts.asked.first().title, QString("Save"));
        QCOMPARE(env->prompts.asked.first().buttons, P::Buttons::YesNo);
        QCOMPARE(ed->RichTextBox1->Text(), renewed ? HtmlPage::templateText(true) : before);
        if (renewed)
            QCOMPARE(line4(), QString("<TITLE>Web Page</TITLE>"));
        QCOMPARE(QFile::exists(path), saved);
        if (saved)
            QCOMPARE(fileBytes(path), (before + "\r\n").toUtf8());
    }

    void saveThenOpen()
    {
        type(QString::fromUtf8("<h1>caf\xc3\xa9</h1>\r\n"));
        const QString text = ed->RichTextBox1->Text();
        const QString path = env->path("page.html");
        env->prompts.fileAnswers.push_back(path);
        ed->trigger("save");
        QCOMPARE(fileBytes(path), (text + "\r\n").toUtf8());
        ed->RichTextBox1->setText("other");
        env->prompts.fileAnswers.push_back(path);
        ed->trigger("open");
        QCOMPARE(ed->RichTextBox1->Text(), text);
        QCOMPARE(env->prompts.asked.last().text, HTMLEditor::FileFilter);
    }

    void openLineBreaks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QByteArray("<a>\r\n<b>\r\n") << "<a>\r\n<b>";
        QTest::newRow("lone CR") << QByteArray("<a>\r<b>\r") << "<a>\r\n<b>";
        // A lone LF stays in its line; the control shows it as a break of its own.
        QTest::newRow("lone LF") << QByteArray("<a>\n<b>") << "<a>\r\n<b>";
    }
    void openLineBreaks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = env->path("in.html");
        writeFile(path, bytes);
        env->prompts.fileAnswers.push_back(path);
        ed->trigger("open");
        QCOMPARE(ed->RichTextBox1->Text(), text);
    }

    // A page is saved in the encoding it declares or was found in, with its own line ends;
    // opened and saved unchanged it is the same bytes.
    void keepsItsEncodingAndLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("euro");   // how the page writes the euro sign
        QTest::newRow("meta charset, LF")
            << QByteArray("<html><head><meta charset=\"windows-1252\"></head>\n<body>\n<p>caf\xE9</p>\n</body></html>\n")
            << QByteArray("\x80");
        QTest::newRow("http-equiv, CR LF")
            << QByteArray("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"
                          "</HEAD>\r\n<BODY>\xE9</BODY>\r\n")
            << QByteArray("\x80");
        QTest::newRow("undeclared 1252, CR") << QByteArray("<p>caf\xE9</p>\r<p>x</p>\r") << QByteArray("\x80");
        QTest::newRow("UTF-8, LF") << QByteArray("<p>caf\xC3\xA9</p>\n") << QByteArray("\xE2\x82\xAC");
    }
    void keepsItsEncodingAndLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, euro);
        const QString path = env->path("in.html"), out = env->path("out.html");
        writeFile(path, bytes);
        env->prompts.fileAnswers.push_back(path);
        ed->trigger("open");
        env->prompts.fileAnswers.push_back(out);
        ed->trigger("save");
        QCOMPARE(fileBytes(out), bytes);
        type(QString::fromUtf8("\u20ac"));
        env->prompts.fileAnswers.push_back(out);
        ed->trigger("save");
        QCOMPARE(fileBytes(out), euro + bytes);
        QVERIFY(env->prompts.messages().isEmpty());
        // New starts again from UTF-8 with CR LF.
        env->prompts.messageAnswers.push_back(P::No);
        ed->trigger("mnunew");
        env->prompts.fileAnswers.push_back(out);
        ed->trigger("save");
        QCOMPARE(fileBytes(out), (HtmlPage::templateText(true) + "\r\n").toUtf8());
    }

    // A character the page's encoding cannot hold: No writes nothing, Yes writes a reference.
    void unencodableCharacterIsAsked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("No") << int(P::No) << QByteArray("kept");
        QTest::newRow("Yes") << int(P::Yes) << QByteArray("<meta charset=windows-1252>\n&#937;\xE9\n");
    }
    void unencodableCharacterIsAsked()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, saved);
        const QString path = env->path("page.html");
        writeFile(path, "<meta charset=windows-1252>\n\xE9\n");
        env->prompts.fileAnswers.push_back(path);
        ed->trigger("open");
        ed->RichTextBox1->setSelStart(ed->RichTextBox1->Text().indexOf(QChar(0xE9)));
        ed->RichTextBox1->setSelText(QString::fromUtf8("\u03a9"));
        const QString text = ed->RichTextBox1->Text();
        writeFile(path, "kept");
        env->prompts.fileAnswers.push_back(path);
        env->prompts.messageAnswers.push_back(P::Answer(answer));
        QCOMPARE(ed->save_Click(), answer == P::Yes);
        QCOMPARE(env->prompts.messages(),
                 QStringList{HTMLEditor::UnencodableQuestion.arg("Windows-1252").arg(2).arg(QString::fromUtf8("\u03a9"))});
        QCOMPARE(fileBytes(path), saved);
        QCOMPARE(ed->RichTextBox1->Text(), text);
        QCOMPARE(ed->isChanged(), answer != P::Yes);
    }

    void unreadableAndUnwritableKeepText()
    {
        type("mine");
        const QString before = ed->RichTextBox1->Text();
        env->prompts.fileAnswers.push_back(env->path("missing.html"));
        ed->trigger("open");
        env->prompts.fileAnswers.push_back(env->path("no/such/folder/x.html"));
        ed->trigger("save");
        HTMLEditor::setPreviewFolder(env->path("no/such/folder"));
        ed->trigger("mnuprev");
        QCOMPARE(env->prompts.messages().size(), 3);
        for (const QString &m : env->prompts.messages())
            QVERIFY2(m.startsWith("Cannot"), qPrintable(m));
        QCOMPARE(ed->RichTextBox1->Text(), before);
        QVERIFY(!Browser::instance());
        QVERIFY(ed->isVisible());
    }

    void closeAsks_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("saveName");
        QTest::addColumn<bool>("closed");
        QTest::newRow("unchanged closes") << false << QList<int>{} << false << true;
        QTest::newRow("No closes") << true << QList<int>{P::No} << false << true;
        QTest::newRow("Cancel stays") << true << QList<int>{P::Cancel} << false << false;
        QTest::newRow("Yes, saved") << true << QList<int>{P::Yes} << true << true;
        QTest::newRow("Yes, save cancelled stays") << true << QList<int>{P::Yes} << false << false;
    }
    void closeAsks()
    {
        QFETCH(bool, changed);
        QFETCH(QList<int>, answers);
        QFETCH(bool, saveName);
        QFETCH(bool, closed);
        frame->hide();
        if (changed)
            type("mine");
        for (int a : answers)
            env->prompts.messageAnswers.push_back(P::Answer(a));
        if (!answers.isEmpty() && answers.first() == P::Yes)
            env->prompts.fileAnswers.push_back(saveName ? std::optional<QString>(env->path("c.html")) : std::nullopt);
        ed->toolButton("Close")->trigger();
        flush();
        QCOMPARE(env->prompts.messages().size(), answers.size());
        if (!answers.isEmpty())
            QCOMPARE(env->prompts.asked.first().buttons, P::Buttons::YesNoCancel);
        QCOMPARE(HTMLEditor::instance() == nullptr, closed);
        QCOMPARE(frame->isVisible(), closed);   // Close shows the frame again
        if (closed) {
            ed = openFromMenu();
            QCOMPARE(ed->RichTextBox1->Text(), HtmlPage::templateText(false));
        }
    }

    void quittingAsks()
    {
        type("mine");
        env->prompts.messageAnswers.push_back(P::Cancel);
        frame->Exit();
        QVERIFY(HTMLEditor::instance());
        QCOMPARE(env->prompts.messages(), QStringList{HTMLEditor::SaveQuestion});
        env->prompts.messageAnswers.push_back(P::Cancel);
        QVERIFY(!frame->close());
        QVERIFY(HTMLEditor::instance());
        env->prompts.messageAnswers.push_back(P::No);
        QVERIFY(frame->close());
    }

    void fragmentsAtCaret()
    {
        ed->RichTextBox1->setText("one two");
        ed->RichTextBox1->setSelStart(4);
        ed->RichTextBox1->setSelLength(3);
        ed->trigger("mnuH2");
        QCOMPARE(ed->RichTextBox1->Text(), QString("one <h2>two</h2>"));
        ed->toolButton("Bold")->trigger();
        QCOMPARE(ed->RichTextBox1->Text(), QString("one <h2>two</h2><b></b>"));
        QCOMPARE(ed->RichTextBox1->SelStart(), 23);
        QCOMPARE(ed->RichTextBox1->SelLength(), 0);
        ed->trigger("mnuBreaks");
        QCOMPARE(ed->RichTextBox1->Text(), QString("one <h2>two</h2><b></b>\r\n\r\n<BR>"));
    }

    void toolbarToggle()
    {
        const QRect text = ed->RichTextBox1->geometry();
        QAction *item = ed->menuItem("mnutoolbar");
        QCOMPARE(item->text(), QString("&Toolbar"));
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(ed->CoolBar1->isHidden());
        QVERIFY(!item->isChecked());
        QCOMPARE(ed->RichTextBox1->geometry(), text);
        item->trigger();
        QVERIFY(!ed->CoolBar1->isHidden());
        QVERIFY(item->isChecked());
    }

    void previewReusesOneWindowAndFile()
    {
        type("<TITLE>First</TITLE>");
        ed->trigger("mnuprev");
        Browser *b = Browser::instance();
        QVERIFY(b);
        QVERIFY(b->isVisible());
        const QString file = HTMLEditor::previewFile();
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(env->dir.path()).absoluteFilePath());
        QCOMPARE(fileBytes(file), (ed->RichTextBox1->Text() + "\r\n").toUtf8());
        QCOMPARE(b->windowTitle(), QString("Preview of our page"));
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QString("Browsing: First"), 20000);
        QCOMPARE(b->Web->url(), QUrl::fromLocalFile(file));
        QCOMPARE(b->Text1->text(), QUrl::fromLocalFile(file).toString());

        ed->RichTextBox1->setText("<TITLE>Second</TITLE>");
        ed->toolButton("Preview")->trigger();
        QCOMPARE(Browser::instance(), b);
        QCOMPARE(fileBytes(file), QByteArray("<TITLE>Second</TITLE>\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QString("Browsing: Second"), 20000);
    }
};

QTEST_MAIN(TestHtmlEditor)
#include "tst_htmleditor.moc"
