#include "app/MDIForm1.h"
#include "core/TextPositions.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "editing/HyperlinkHandler.h"
#include "platform/AddressOpener.h"
#include "support/FakeAddressOpener.h"
#include "platform/Services.h"
#include "support/TestEnv.h"

#include <QTest>
#include <QTextBlock>

// Link marking, the word under the pointer and opening, in a real document window.
class TestHyperlinkHandler : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    FakeAddressOpener opener;
    std::unique_ptr<MDIForm1> frame;
    Notepad *doc = nullptr;

    // Link format of the character at caller position `pos`.
    bool isLink(int pos) const
    {
        QTextDocument *d = doc->Text1->document();
        QTextCursor c(d);
        c.setPosition(TextPositions::toDocument(d, pos));
        c.setPosition(TextPositions::toDocument(d, pos + 1), QTextCursor::KeepAnchor);
        const QTextCharFormat f = c.charFormat(); // the format of the character before the end
        return f.foreground().color() == QColor(0, 0, 255) && f.fontUnderline();
    }
    QString linkMask() const
    {
        QString mask;
        const QString text = doc->Text1->Text();
        for (int i = 0; i < text.size(); ++i)
            mask += text[i] == '\n' ? QChar('\n') : text[i] == '\r' ? QChar('\r') : isLink(i) ? QChar('L') : QChar('.');
        return mask;
    }
    // A point inside the left half of the character at caller position `pos`.
    QPoint pointAt(int pos) const
    {
        RichTextBox *t = doc->Text1;
        QTextCursor c(t->document());
        c.setPosition(TextPositions::toDocument(t->document(), pos));
        const QRect r = t->cursorRect(c);
        c.movePosition(QTextCursor::NextCharacter);
        const int right = t->cursorRect(c).x();
        return QPoint(r.x() + qMax(1, (right - r.x()) / 4), r.center().y());
    }
    void typeKeys(const QString &typed)
    {
        for (const QChar ch : typed) {
            if (ch == '\n')
                QTest::keyClick(doc->Text1, Qt::Key_Return);
            else
                QTest::keyClicks(doc->Text1, QString(ch));
        }
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        opener.opened.clear();
        Services::setOpener(&opener);
        frame = std::make_unique<MDIForm1>();
        frame->Form_Load();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        doc = frame->activeDocument();
        QVERIFY(doc);
        doc->Text1->setFocus();
    }
    void cleanup()
    {
        frame.reset();
        Services::setOpener(nullptr);
        env.reset();
    }

    // Typing a word and a blank or Enter marks it when it looks like an address; what is typed
    // afterwards is plain, and the caret stays where typing left it.
    void typedWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mask"); // L marked, . plain, after typing "ab" at the end
        QTest::newRow("www and blank") << "www.example.org " << "LLLLLLLLLLLLLLL...";
        QTest::newRow("capitals") << "WWW.example.org " << "..................";
        QTest::newRow("mail and Enter") << "a@b.com\n" << "LLLLLLL\r\n..";
        QTest::newRow("plain and Enter") << "plain\n" << ".....\r\n..";
        QTest::newRow("Http") << "Http:x.org " << ".............";
        QTest::newRow("http not first") << "xhttp:y " << "..........";
        QTest::newRow("second word") << "see http:x.org " << "....LLLLLLLLLL...";
        QTest::newRow("mailto") << "mailto:a " << "LLLLLLLL...";
        QTest::newRow("second line") << "one\nwww.x.y " << "...\r\nLLLLLLL...";
    }
    void typedWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mask);
        typeKeys(typed);
        const int caret = doc->Text1->Text().size();
        QCOMPARE(doc->Text1->SelStart(), caret);
        QCOMPARE(doc->Text1->SelLength(), 0);
        QTest::keyClicks(doc->Text1, "ab");
        QCOMPARE(linkMask(), mask);
    }

    void clickOpens_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("opened");
        // "see www.example.org or a@b.com plain\r\nhttp:x.org mailto:c@d.org"
        //  0   4              19   23      31     38         49
        QTest::newRow("www second char") << 5 << "www.example.org" << QStringList{"http://www.example.org"};
        QTest::newRow("www first char") << 4 << "" << QStringList{};
        QTest::newRow("blank after word") << 19 << "www.example.org" << QStringList{"http://www.example.org"};
        QTest::newRow("mail") << 25 << "a@b.com" << QStringList{"mailto:a@b.com"};
        QTest::newRow("plain") << 33 << "plain" << QStringList{};
        QTest::newRow("text start") << 0 << "" << QStringList{};
        QTest::newRow("line start") << 38 << "http:x.org" << QStringList{"http:x.org"};
        QTest::newRow("mailto") << 52 << "mailto:c@d.org" << QStringList{"mailto:c@d.org"};
    }
    void clickOpens()
    {
        QFETCH(int, pos);
        QFETCH(QString, word);
        QFETCH(QStringList, opened);
        doc->Text1->setText("see www.example.org or a@b.com plain\r\nhttp:x.org mailto:c@d.org");
        const QPoint p = pointAt(pos);
        QTest::mouseMove(doc->Text1->viewport(), p);
        auto *handler = doc->findChild<HyperlinkHandler *>();
        QVERIFY(handler);
        QCOMPARE(handler->CurrentLink(), word);
        QTest::mouseClick(doc->Text1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QCOMPARE(opener.opened, opened);
    }

    void pointerBeyondLineEndGivesNothing()
    {
        doc->Text1->setText("www.a.b\r\nnext");
        auto *handler = doc->findChild<HyperlinkHandler *>();
        const QPoint p(doc->Text1->viewport()->width() - 5, pointAt(2).y());
        QTest::mouseMove(doc->Text1->viewport(), p);
        QCOMPARE(handler->CurrentLink(), QString());
        QTest::mouseClick(doc->Text1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QVERIFY(opener.opened.isEmpty());
    }

    void creationPassesMarkAddresses()
    {
        doc->Text1->setText("to <a@b.co.uk> www.x.org\r\nhttp:y mailto:z");
        HyperlinkHandler::markCreationLinks(doc->Text1);
        QCOMPARE(linkMask(), QString("....LLLLLL.....LLLLLLLLL\r\nLLLLLL.LLLLLLLL"));
    }

    void openerAllowsOnlyWebAndMail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http") << "http://www.example.org" << true;
        QTest::newRow("https") << "https://example.org/a?b=c" << true;
        QTest::newRow("mailto") << "mailto:someone@example.com" << true;
        QTest::newRow("no host") << "http:example" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "www.example.org" << false;
        QTest::newRow("empty mail") << "mailto:" << false;
    }
    void openerAllowsOnlyWebAndMail()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(AddressOpener::allowedUrl(address).has_value(), allowed);
    }
};

QTEST_MAIN(TestHyperlinkHandler)
#include "tst_hyperlinkhandler.moc"
