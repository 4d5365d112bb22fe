// Crash recovery end to end: a frame built as the program builds it types into a saved and an
// untitled document, autosaves and is killed (SIGKILL); the next start offers both in "Recover
// documents". Recover restores text, formatting, caret and caption; Discard deletes; Later
// keeps them. While the killed program still ran, nobody was offered its entries.
#include "app/MDIForm1.h"
#include "app/RecoverDialog.h"
#include "app/SingleInstance.h"
#include "core/RecoveryStore.h"
#include "document/AutoSaver.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FrameFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

class TestRecovery : public QObject, public FrameFixture {
    Q_OBJECT

    QTemporaryDir m_base;
    QProcess m_helper;
    QString helperFolder() const { return m_base.filePath("recovery"); }
    QString savedFile() const { return m_base.filePath("saved.rtf"); }
    static inline const QByteArray SavedBytes = "{\\rtf1\\ansi Saved text}";

    // The killed run's folder, as the next start finds it.
    void copyCrashedEntries()
    {
        QDir().mkpath(env->path("recovery"));
        for (const QString &name : QDir(helperFolder()).entryList(QDir::Files))
            QVERIFY(QFile::copy(QDir(helperFolder()).filePath(name), QDir(env->path("recovery")).filePath(name)));
    }
    Notepad *byCaption(const QString &caption) const
    {
        for (Notepad *d : frame->documents())
            if (d->caption() == caption)
                return d;
        return nullptr;
    }
    static bool isFormatted(Notepad *doc, int position, bool (QTextCharFormat::*is)() const)
    {
        QTextCursor c(doc->Text1->document());
        c.setPosition(position);
        return (c.charFormat().*is)();
    }
    static bool bold(const QTextCharFormat &f) { return f.fontWeight() > QFont::Normal; }
    // An entry as a run that ended without cleaning up left it: "run-number" with the text
    // `words`; a file's entry names `file` (made in the test folder), an untitled one none.
    void leaveEntry(const QString &run, int number, const QString &file, int second, const QByteArray &words)
    {
        QDir().mkpath(env->path("recovery"));
        RecoveryEntry e;
        e.run = run;
        e.number = number;
        e.path = file.isEmpty() ? QString() : env->path(file);
        e.caption = file.isEmpty() ? "Untitled:" + QString::number(number) : e.path;
        e.time = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC).addSecs(second);
        e.preview = QString::fromLatin1(words);
        e.rtf = "{\\rtf1\\ansi " + words + "}";
        if (!e.path.isEmpty()) {
            QFile f(e.path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFile f(env->path("recovery/" + run + "-" + QString::number(number) + RecoveryStore::Suffix));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(RecoveryStore::encode(e));
    }

private slots:
    void initTestCase()
    {
        QFile f(savedFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(SavedBytes);
        f.close();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("CORVINA_AUTOSAVE_MS", "100");
        for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            e.insert(var, m_base.filePath("home"));
        m_helper.setProcessEnvironment(e);
        m_helper.start(CORVINA_TYPING_HELPER, {helperFolder(), savedFile()});
        QVERIFY(m_helper.waitForStarted());
        while (!m_helper.canReadLine())
            QVERIFY2(m_helper.waitForReadyRead(30000), m_helper.readAllStandardError().constData());
        QCOMPARE(m_helper.readLine().trimmed(), QByteArray("ready"));
    }
    void init() { setUpEnv(); }
    void cleanup() { tearDown(); }

    // Runs first, while the helper is alive: a program started beside it is offered nothing.
    void aRunningProgramsEntriesAreNotOffered()
    {
        QCOMPARE(m_helper.state(), QProcess::Running);
        RecoveryStore::setDefaultFolder(helperFolder());
        frame = std::make_unique<MDIForm1>();
        frame->Form_Load({}, true);
        QCOMPARE(RecoveryStore(helperFolder()).list().size(), 2);
        QVERIFY(env->prompts.asked.isEmpty());
        QCOMPARE(frame->documents().size(), 1);
        frame.reset();
        // Its clean end took nothing of the other program's.
        QCOMPARE(RecoveryStore(helperFolder()).list().size(), 2);

        m_helper.kill();   // SIGKILL: no clean end
        QVERIFY(m_helper.waitForFinished(5000));
        QCOMPARE(m_helper.exitStatus(), QProcess::CrashExit);
    }

    // The real program: a start that hands its file to the running one never looks at the
    // folder (with a dialog open it would not end), and leaves what is there alone.
    void aStartThatHandsOverLooksAtNothing()
    {
        const QString home = env->path("home");
        QDir().mkpath(env->path("run"));
        QFile::setPermissions(env->path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", env->path("run").toUtf8());
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            e.insert(var, home);
        e.insert("XDG_RUNTIME_DIR", env->path("run"));
        QProcess first, second;
        first.setProcessEnvironment(e);
        second.setProcessEnvironment(e);
        first.start(CORVINA_PROGRAM, {});
        QTRY_VERIFY_WITH_TIMEOUT(SingleInstance::handOver({}), 10000);
        // A killed run's entries appear while the first program runs.
        const QString folder = home + "/Corvina/Corvina/recovery";
        QVERIFY(QDir().mkpath(folder));
        for (const QString &name : QDir(helperFolder()).entryList(QDir::Files))
            QVERIFY(QFile::copy(QDir(helperFolder()).filePath(name), QDir(folder).filePath(name)));
        const QStringList before = QDir(folder).entryList(QDir::Files);
        second.start(CORVINA_PROGRAM, {savedFile()});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        QStringList after = QDir(folder).entryList(QDir::Files);
        after.removeIf([](const QString &n) { return n.endsWith(".lock"); });
        QStringList entries = before;
        entries.removeIf([](const QString &n) { return n.endsWith(".lock"); });
        QCOMPARE(after, entries);
        QCOMPARE(RecoveryStore(folder).list().size(), 2);
        first.kill();
        first.waitForFinished(5000);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void theNextStartOffersWhatWasTyped_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("recover") << int(RecoverDialog::Recover);
        QTest::newRow("discard") << int(RecoverDialog::Discard);
        QTest::newRow("later") << int(RecoverDialog::Later);
    }
    void theNextStartOffersWhatWasTyped()
    {
        QFETCH(int, answer);
        copyCrashedEntries();
        // An entry cut short beside them is listed by its file name.
        QFile damaged(env->path("recovery/1234xdead-7.crec"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("CorvinaRecovery 1\n{\"length\":");
        damaged.close();
        QStringList rows;
        bool timesShown = true;
        env->prompts.dialogHandlers.push_back([&](QDialog *d) {
            auto *dialog = qobject_cast<RecoverDialog *>(d);
            for (int i = 0; i < dialog->list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *item = dialog->list->topLevelItem(i);
                rows << item->text(0) + " | " + item->text(1) + " | " + item->text(3);
                timesShown = timesShown && !item->text(2).isEmpty();
            }
            const char *button = answer == RecoverDialog::Recover   ? "cmdRecover"
                                 : answer == RecoverDialog::Discard ? "cmdDiscard"
                                                                    : "cmdLater";
            d->findChild<QPushButton *>(button)->click();
            return d->result();
        });
        frame = std::make_unique<MDIForm1>();
        frame->Form_Load({}, true);
        QVERIFY(env->prompts.dialogHandlers.empty());
        rows.sort();
        QVERIFY(timesShown);
        QCOMPARE(rows, QStringList({savedFile() + " | " + savedFile() + " | Saved text and more",
                                    "Damaged entry | 1234xdead-7.crec | (cannot be recovered: cut short)",
                                    "Untitled:2 | (never saved) | Lost words found"}));
        const QList<RecoveryEntry> left = frame->recoveryStore().orphans();
        if (answer == RecoverDialog::Later) {
            QCOMPARE(left.size(), 3);
            QCOMPARE(frame->documents().size(), 1);
            return;
        }
        if (answer == RecoverDialog::Discard) {
            QVERIFY(left.isEmpty());
            QCOMPARE(frame->documents().size(), 1);
            return;
        }
        // Only the damaged entry is left of the killed run; the recovered text is this run's now.
        QCOMPARE(left.size(), 1);
        QVERIFY(left.first().damaged);
        QCOMPARE(frame->documents().size(), 2);
        Notepad *untitled = byCaption("Untitled:2");
        QVERIFY(untitled);
        QCOMPARE(untitled->Text1->Text(), QString("Lost words\r\nfound"));
        QVERIFY(isFormatted(untitled, 13, &QTextCharFormat::fontItalic));
        QVERIFY(!isFormatted(untitled, 3, &QTextCharFormat::fontItalic));
        QCOMPARE(untitled->Text1->SelStart(), 4);
        QCOMPARE(untitled->changedMarker(), Notepad::Changed);
        Notepad *saved = byCaption(savedFile());
        QVERIFY(saved);
        QCOMPARE(saved->Text1->Text(), QString("Saved text and more"));
        QTextCursor c(saved->Text1->document());
        c.setPosition(17);
        QVERIFY(bold(c.charFormat()));
        c.setPosition(5);
        QVERIFY(!bold(c.charFormat()));
        QCOMPARE(saved->changedMarker(), Notepad::Changed);
        // Not written over the file until the user saves; then Save goes to the file's path.
        QFile file(savedFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), SavedBytes);
        file.close();
        saved->trigger("mnusave");
        QVERIFY(env->prompts.asked.isEmpty() || env->prompts.asked.last().kind == "dialog");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("more"));
        file.close();
        // An untitled one asks for a name.
        env->prompts.fileAnswers.push_back(env->path("named.rtf"));
        untitled->trigger("mnusave");
        QCOMPARE(env->prompts.asked.last().kind, QString("save"));
        QCOMPARE(untitled->caption(), env->path("named.rtf"));
    }

    // Untitled documents come back under their own names, whatever came back before them; a
    // number two runs both used goes to the older one; a new document clashes with none.
    void untitledDocumentsKeepTheirNames_data()
    {
        QTest::addColumn<QStringList>("entries");   // run number file, oldest first
        QTest::addColumn<QStringList>("captions");  // caption=words, sorted
        QTest::addColumn<QString>("next");          // the caption of a new document after them
        QTest::newRow("files before them")
            << QStringList{"1x1 1 a.txt", "1x1 4 b.txt", "1x1 5 c.txt", "1x1 2", "1x1 3"}
            << QStringList{"Untitled:2=w3", "Untitled:3=w4", "a.txt=w0", "b.txt=w1", "c.txt=w2"}
            << "Untitled:6";
        QTest::newRow("a lower number written later")
            << QStringList{"1x1 11", "1x1 10"} << QStringList{"Untitled:10=w1", "Untitled:11=w0"} << "Untitled:12";
        QTest::newRow("two runs, one number")
            << QStringList{"1x1 1", "2x2 1", "2x2 2"}
            << QStringList{"Untitled:1=w0", "Untitled:2=w2", "Untitled:3=w1"} << "Untitled:4";
    }
    void untitledDocumentsKeepTheirNames()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, captions);
        QFETCH(QString, next);
        for (int i = 0; i < entries.size(); ++i) {
            const QStringList parts = entries[i].split(' ');
            leaveEntry(parts[0], parts[1].toInt(), parts.value(2), i, "w" + QByteArray::number(i));
        }
        env->prompts.dialogHandlers.push_back([](QDialog *d) {
            d->findChild<QPushButton *>("cmdRecover")->click();
            return d->result();
        });
        frame = std::make_unique<MDIForm1>();
        frame->Form_Load({}, true);
        QVERIFY(env->prompts.dialogHandlers.empty());
        QStringList shown;
        for (Notepad *d : frame->documents())
            shown << QFileInfo(d->caption()).fileName() + "=" + d->Text1->Text();
        shown.sort();
        QCOMPARE(shown, captions);
        QCOMPARE(frame->NewDocument({})->caption(), next);
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
