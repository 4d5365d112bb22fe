#include "app/MDIForm1.h"
#include "core/HtmlPage.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "html/Browser.h"
#include "html/HTMLEditor.h"
#include "core/PreviewFolder.h"
#include "platform/BrowserChoice.h"
#include "platform/PlatformMap.h"
#include "support/FifoWatch.h"
#include "support/FrameFixture.h"
#include "support/Watchdog.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <unistd.h>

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
    // What a script gives back in the browser's page (an invalid value when it never answers).
    static QVariant script(Browser *b, const QString &code)
    {
        auto result = std::make_shared<std::optional<QVariant>>();
        b->Web->page()->runJavaScript(code, [result](const QVariant &v) { *result = v; });
        if (!QTest::qWaitFor([&] { return result->has_value(); }, 10000))
            return QVariant();
        return result->value_or(QVariant());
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

    // A pipe, a device or a folder chosen in Open is refused with its reason: nothing waits on
    // it or reads it without end, and the page stays.
    void openRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("says");
        QTest::newRow("named pipe") << "pipe" << "It is a pipe or socket, not a file.";
        QTest::newRow("/dev/zero") << "/dev/zero" << "It is a device, not a file.";
        QTest::newRow("folder") << "folder" << "It is a folder, not a file.";
    }
    void openRefusesWhatIsNotAFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, says);
        FifoWatch watch(env->path("pipe"));
        QVERIFY(watch.made());
        const QString path = what == "pipe" ? env->path("pipe") : what == "folder" ? env->dir.path() : what;
        type("mine");
        const QString before = ed->RichTextBox1->Text();
        env->prompts.fileAnswers.push_back(path);
        {
            const QByteArray step = ("Open of " + what).toUtf8();
            Watchdog dog(step.constData());
            ed->trigger("open");
        }
        QCOMPARE(watch.opened(), 0);
        QCOMPARE(env->prompts.messages(), QStringList{"Cannot read " + path + "\r\n" + says});
        QCOMPARE(ed->RichTextBox1->Text(), before);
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

    // The preview goes to a folder of this run that only its user can enter, in the user's
    // runtime folder, never into the program's or the user's data folder; it can be removed.
    void previewGoesToAPrivateFolder()
    {
        HTMLEditor::setPreviewFolder({});
        BrowserChoice::set(BrowserChoice::Choice::Default);
        type("<TITLE>Mine</TITLE>");
        ed->trigger("mnuprev");
        const QString file = HTMLEditor::previewFile();
        QCOMPARE(env->opener.openedFiles, QStringList{file});
        QCOMPARE(QFileInfo(file).fileName(), QString("preview.html"));
        QCOMPARE(fileBytes(file), (ed->RichTextBox1->Text() + "\r\n").toUtf8());
        const QFileInfo folder(QFileInfo(file).absolutePath());
        const QString runtime = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).canonicalPath();
        QVERIFY2(!runtime.isEmpty() && folder.canonicalFilePath().startsWith(runtime + "/"), qPrintable(file));
        for (const QString &data : {PlatformMap::dataFolder(), PlatformMap::userDataFolder()})
            QVERIFY2(!file.startsWith(QDir(data).absolutePath() + "/"), qPrintable(file));
        QCOMPARE(folder.ownerId(), uint(::getuid()));
        QCOMPARE(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(env->prompts.messages().isEmpty());

        // Removed (as at the end of the run), the next preview makes a new one.
        PreviewFolder::remove();
        QVERIFY(!QFileInfo::exists(folder.filePath()));
        ed->trigger("mnuprev");
        QVERIFY(QFileInfo(HTMLEditor::previewFile()).isFile());
        PreviewFolder::remove();
    }

    // The preview is shown from elsewhere, yet a picture the page names by a relative address
    // is found beside the page's own file.
    void previewFindsPicturesBesideThePage()
    {
        const QDir pages(env->path("my pages"));
        QVERIFY(QDir().mkpath(pages.path()));
        QImage img(7, 5, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QVERIFY(img.save(pages.filePath("pic.png")));
        writeFile(pages.filePath("page.html"),
                  "<html><head><title>Pictured</title></head><body><img src=\"pic.png\"></body></html>\n");
        env->prompts.fileAnswers.push_back(pages.filePath("page.html"));
        ed->trigger("open");
        const QString text = ed->RichTextBox1->Text();
        ed->trigger("mnuprev");
        Browser *b = Browser::instance();
        QVERIFY(b);
        QTRY_COMPARE_WITH_TIMEOUT(b->windowTitle(), QString("Browsing: Pictured"), 20000);
        QCOMPARE(b->Web->url(), QUrl::fromLocalFile(HTMLEditor::previewFile()));
        QCOMPARE(QUrl(script(b, "document.baseURI").toString()), QUrl::fromLocalFile(pages.path() + "/"));
        QTRY_COMPARE_WITH_TIMEOUT(script(b, "document.images[0].complete ? document.images[0].naturalWidth : -1").toInt(),
                                  7, 10000);
        QCOMPARE(ed->RichTextBox1->Text(), text);   // the page itself is left as it was
    }

    // Save answers to Ctrl+S as well as to its own Ctrl+G, which the menu shows.
    void saveKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+S") << int(Qt::Key_S);
        QTest::newRow("Ctrl+G") << int(Qt::Key_G);
    }
    void saveKeys()
    {
        QFETCH(int, key);
        type("keys ");
        const QString path = env->path("keys.html");
        env->prompts.fileAnswers.push_back(path);
        ed->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ed));
        QTest::keyClick(ed->RichTextBox1, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(env->prompts.asked.value(0).kind, QString("save"));
        QCOMPARE(fileBytes(path), (ed->RichTextBox1->Text() + "\r\n").toUtf8());
        QCOMPARE(ed->menuItem("save")->shortcut(), QKeySequence("Ctrl+G"));
    }
};

QTEST_MAIN(TestHtmlEditor)
#include "tst_htmleditor.moc"
