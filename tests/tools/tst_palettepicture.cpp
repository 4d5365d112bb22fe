#include "app/MDIForm1.h"
#include "core/FileFormat.h"
#include "document/Notepad.h"
#include "document/RichTextBox.h"
#include "support/FifoWatch.h"
#include "support/FrameFixture.h"
#include "support/Watchdog.h"
#include "tools/ColorChoose.h"
#include "tools/InsertPicture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// The colour palette of the font toolbar and the picture dialog of the Insert menu.
class TestPalettePicture : public QObject, public FrameFixture {
    Q_OBJECT

    Notepad *doc = nullptr;

    template <typename T> T *lastShown()
    {
        return env->prompts.shown.isEmpty() ? nullptr : qobject_cast<T *>(env->prompts.shown.last().data());
    }
    void selectAll(const QString &text)
    {
        doc->Text1->setText(text);
        doc->Text1->setSelStart(0);
        doc->Text1->setSelLength(int(text.size()));
    }
    static QList<QImage> images(QTextDocument *d)
    {
        QList<QImage> out;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QVariant v = d->resource(QTextDocument::ImageResource,
                                                   QUrl(it.fragment().charFormat().toImageFormat().name()));
                    out << (v.typeId() == QMetaType::QByteArray ? QImage::fromData(v.toByteArray())
                                                                : v.value<QImage>());
                }
        return out;
    }
    QString picturePath()
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(0, 128, 255));
        const QString path = env->path("blue.png");
        img.save(path);
        return path;
    }

private slots:
    void init()
    {
        setUpEnv();
        start();
        doc = frame->activeDocument();
    }
    void cleanup() { tearDown(); }

    void swatchColoursTheSelectionAndCloses()
    {
        selectAll("colour me");
        frame->toolButton(2, "FontColor")->trigger();
        QPointer<ColorChoose> palette = lastShown<ColorChoose>();
        QVERIFY(palette);
        QVERIFY(!palette->isModal());
        QCOMPARE(palette->windowTitle(), QString("              Choose Color"));
        QCOMPARE(palette->Picture1.size(), 48);
        QCOMPARE(palette->swatchColour(0), palette->palette().color(QPalette::Base));
        QCOMPARE(palette->swatchColour(47), QColor(0x40, 0x00, 0x40));
        QTest::mouseClick(palette->Picture1[2 * 8 + 1], Qt::LeftButton);
        flush();
        QVERIFY(!palette);
        QCOMPARE(doc->Text1->SelColor(), std::optional<QColor>(QColor(255, 0, 0)));
    }

    void otherColour_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QColor>("result");
        QTest::newRow("chosen") << true << QColor(0x12, 0x34, 0x56);
        QTest::newRow("cancelled applies nothing") << false << QColor(0, 0x80, 0);
    }
    void otherColour()
    {
        QFETCH(bool, accepted);
        QFETCH(QColor, result);
        selectAll("text");
        doc->Text1->setSelColor(QColor(0, 0x80, 0));
        // The dialog held another colour from an earlier use.
        frame->commonDialog().Color = QColor(0xAA, 0xBB, 0xCC);
        env->prompts.colourAnswers.push_back(accepted ? std::optional<QColor>(QColor(0x12, 0x34, 0x56))
                                                      : std::nullopt);
        frame->toolButton(2, "FontColor")->trigger();
        QPointer<ColorChoose> palette = lastShown<ColorChoose>();
        QVERIFY(palette);
        palette->Command1->click();
        flush();
        QVERIFY(!palette);
        QCOMPARE(env->prompts.asked.last().kind, QString("colour"));
        QCOMPARE(env->prompts.asked.last().title, QString("Choose Color"));
        QCOMPARE(doc->Text1->SelColor(), std::optional<QColor>(result));
    }

    void pictureDialogChoosesAndPreviews()
    {
        const QString path = picturePath();
        const QString junk = env->path("junk.jpg");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        frame->toolButton(3, "Picture")->trigger();
        doc->trigger("mnupicture");
        QCOMPARE(env->prompts.shown.size(), 2);
        InsertPicture *dlg = lastShown<InsertPicture>();
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QString("Insert Picture"));
        env->prompts.fileAnswers = {path, junk};
        dlg->Command1->click();
        QCOMPARE(env->prompts.asked.last().title, QString("Insert Picture"));
        QCOMPARE(dlg->Textloc->text(), path);
        QCOMPARE(dlg->picture().size(), QSize(40, 30));
        dlg->Command1->click();   // not a picture: nothing changes
        QCOMPARE(dlg->Textloc->text(), path);
        QCOMPARE(dlg->picture().size(), QSize(40, 30));
        QVERIFY(!dlg->Picture1->pixmap().isNull());
        QVERIFY(InsertPicture::filter().contains("*.png"));
        QVERIFY(InsertPicture::filter().contains("|GIF Images (*.gif)|*.gif|JPEG Images (*.jpg)|*.jpg|"));
    }

    // A pipe, a device or a folder chosen as the picture is refused with its reason, never
    // waited on; what was chosen before stays.
    void pictureDialogRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("says");
        QTest::newRow("named pipe") << "pipe" << "It is a pipe or socket, not a file.";
        QTest::newRow("/dev/zero") << "/dev/zero" << "It is a device, not a file.";
        QTest::newRow("folder") << "folder" << "It is a folder, not a file.";
    }
    void pictureDialogRefusesWhatIsNotAFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, says);
        FifoWatch watch(env->path("pipe.png"));
        QVERIFY(watch.made());
        const QString path = what == "pipe" ? env->path("pipe.png") : what == "folder" ? env->dir.path() : what;
        const QString picture = picturePath();
        doc->trigger("mnupicture");
        InsertPicture *dlg = lastShown<InsertPicture>();
        QVERIFY(dlg);
        env->prompts.fileAnswers = {picture, path};
        dlg->Command1->click();
        {
            Watchdog dog("Insert Picture");
            dlg->Command1->click();
        }
        QCOMPARE(watch.opened(), 0);
        QCOMPARE(env->prompts.messages(), QStringList{InsertPicture::CannotRead.arg(path, says)});
        QCOMPARE(dlg->Textloc->text(), picture);
        QCOMPARE(dlg->picture().size(), QSize(40, 30));
    }

    void insertedAsOneChangeSavedAndReadBack()
    {
        doc->Text1->setText("before after");
        doc->Text1->setSelStart(6);
        doc->Text1->setSelLength(1);
        QApplication::clipboard()->setText("the user's clipboard");
        doc->trigger("mnupicture");
        QPointer<InsertPicture> dlg = lastShown<InsertPicture>();
        QVERIFY(dlg);
        env->prompts.fileAnswers = {picturePath()};
        dlg->Command1->click();
        dlg->Command2->click();
        flush();
        QVERIFY(!dlg);
        QCOMPARE(QApplication::clipboard()->text(), QString("the user's clipboard"));
        QCOMPARE(images(doc->Text1->document()).size(), 1);
        QCOMPARE(doc->Text1->Text(), QString("before") + QChar(0xFFFC) + "after");

        doc->trigger("mnuundo");
        QCOMPARE(doc->Text1->Text(), QString("before after"));
        doc->trigger("mnuredo");
        QCOMPARE(images(doc->Text1->document()).size(), 1);

        const QString rtf = env->path("picture.rtf");
        QVERIFY(doc->saveFile(rtf, FileFormat::rtf()));
        Notepad *back = frame->NewDocument(QString());
        QVERIFY(back->loadFile(rtf));
        const QList<QImage> read = images(back->Text1->document());
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().size(), QSize(40, 30));
        QCOMPARE(QColor(read.first().pixel(5, 5)), QColor(0, 128, 255));
    }

    void insertedJpegIsSavedAsTheSameJpeg()
    {
        // A JPEG stays the JPEG it was through undo, redo and saving, not a PNG drawn from it.
        const QString path = QStringLiteral(CORVINA_TEST_DATA "/rtf/pictures/photo.jpg");
        QFile jpeg(path);
        QVERIFY(jpeg.open(QIODevice::ReadOnly));
        const QByteArray bytes = jpeg.readAll();
        doc->Text1->setText("x");
        doc->trigger("mnupicture");
        QPointer<InsertPicture> dlg = lastShown<InsertPicture>();
        QVERIFY(dlg);
        env->prompts.fileAnswers = {path};
        dlg->Command1->click();
        dlg->Command2->click();
        flush();
        doc->trigger("mnuundo");
        doc->trigger("mnuredo");
        const QString rtf = env->path("photo.rtf");
        QVERIFY(doc->saveFile(rtf, FileFormat::rtf()));
        QFile saved(rtf);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QByteArray text = saved.readAll();
        const qsizetype blip = text.indexOf("\\jpegblip");
        QVERIFY(blip > 0);
        text = text.mid(blip, text.indexOf('}', blip) - blip);
        const QByteArray hex = text.mid(text.indexOf('\n'));
        QCOMPARE(QByteArray::fromHex(QByteArray(hex).replace('\n', "")), bytes);
    }

    void insertWithoutPictureOrDocumentDoesNothing()
    {
        doc->trigger("mnupicture");
        QPointer<InsertPicture> dlg = lastShown<InsertPicture>();
        dlg->Command2->click();
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(doc->Text1->Text(), QString());
        dlg->Command3->click();
        flush();
        QVERIFY(!dlg);
    }
};

QTEST_MAIN(TestPalettePicture)
#include "tst_palettepicture.moc"
