// Pictures keep their own file through reading, inserting and saving: a JPEG goes back as the
// same JPEG, a GIF comes back as the same GIF, metafiles are drawn and written back unchanged,
// and LibreOffice, AbiWord and pandoc find the same pictures in Corvina's RTF.
#include "core/KeptPicture.h"
#include "core/MetafileRenderer.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "core/TextFormats.h"
#include "document/ObjectInsert.h"
#include "document/RichTextBox.h"
#include "support/ExternalReaders.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QtEndian>

#include <memory>

namespace {

// Fixture folder. The build defines the macro, and the trailing slash lets file names be appended
// directly.
const QString Data = QStringLiteral(CORVINA_TEST_DATA "/rtf/pictures/");
constexpr int PlaceableSize = 22; // the header RTF leaves off a WMF

// Reads a whole fixture. A file that cannot be opened gives an empty array rather than an error,
// so the problem shows only in later comparisons.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each call builds a fresh document owned by the returned pointer, so pictures from one read never
// share resources with another.
std::unique_ptr<QTextDocument> readRtf(const QByteArray &rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    RtfReader::read(rtf, doc.get());
    return doc;
}

// Returns image formats in document order, block by block and fragment by fragment. The fixture
// indexes used by the tests (0 JPEG, 1 flag, 2 EMF, 3 WMF) rely on this order.
QList<QTextImageFormat> picturesOf(const QTextDocument &doc)
{
    QList<QTextImageFormat> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                out.append(it.fragment().charFormat().toImageFormat());
    return out;
}

// The format's name is the key of its image resource. A missing resource, or one that is not a
// QImage, gives a null image, which the tests treat as not shown.
QImage imageOf(const QTextDocument &doc, const QTextImageFormat &fmt)
{
    return doc.resource(QTextDocument::ImageResource, QUrl(fmt.name())).value<QImage>();
}

// The file a picture keeps: its own, or for a metafile the bytes read with it.
QByteArray keptBytes(const QTextImageFormat &fmt)
{
    // Bytes kept by KeptPicture win. The RTF picture data property is used only when they are
    // empty, so a picture with neither gives an empty array.
    const QByteArray kept = KeptPicture::bytes(fmt);
    return kept.isEmpty() ? fmt.property(TextFormats::RtfPictureDataProperty).toByteArray() : kept;
}

// The data of each {\pict} of `rtf` that follows `blip` (\jpegblip, \pngblip ...), in order.
QList<QByteArray> pictData(const QByteArray &rtf, const QByteArray &blip)
{
    QList<QByteArray> out;
    // The lookahead stops a blip word from matching a longer control word that begins with it. Any
    // run of control words with an optional signed number and one space is then skipped, and the
    // hex up to the closing brace is captured. For "\pngblip\picw10\pich8" followed by a newline
    // and "0a1b}", the capture is the newline and "0a1b".
    const QRegularExpression re(QRegularExpression::escape(QString::fromLatin1(blip))
                                + "(?![a-z0-9])(?:\\\\[a-z]+-?\\d* ?)*([\\s0-9a-fA-F]*)\\}");
    for (auto it = re.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) {
        QByteArray hex = it.next().captured(1).toLatin1();
        // Line breaks and spaces in the hex are removed before decoding, leaving only digit pairs.
        hex.replace('\n', "").replace('\r', "").replace(' ', "");
        out.append(QByteArray::fromHex(hex));
    }
    return out;
}

QList<QByteArray> allPictData(const QByteArray &rtf)
{
    QList<QByteArray> all;
    // Searched type by type in this fixed order, so the result groups pictures by type rather than
    // by position. Comparing two writes this way still catches any change in a picture's data or
    // in how many pictures of each type there are.
    for (const char *blip : {"\\jpegblip", "\\pngblip", "\\wmetafile8", "\\emfblip"})
        all += pictData(rtf, blip);
    return all;
}

// Document units are 96 per inch: 151.18 units times 2.54 / 96 gives 4.0 cm.
double cm(double docUnits) { return docUnits * 2.54 / 96.0; }

// Pixels by colour, as shares of the picture: red, blue, white.
struct Colours {
    double red = 0, blue = 0, white = 0;
    QPointF blueCentre; // of the blue pixels, as a share of width and height
};

Colours coloursOf(const QImage &source)
{
    // Converting to RGB32 first makes pixel() return opaque colours the same way whatever the
    // source format.
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    Colours c;
    double bx = 0, by = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor px(img.pixel(x, y));
            // White is tested first. Examples: (255, 0, 0) has hue 0 and full saturation, so it is
            // red. (0, 0, 255) has hue 240, so it is blue. (210, 210, 210) is white.
            if (px.red() > 200 && px.green() > 200 && px.blue() > 200) {
                c.white += 1;
            } else if (px.saturation() > 100 && (px.hue() < 20 || px.hue() > 340)) {
                c.red += 1;
            } else if (px.saturation() > 100 && px.hue() > 200 && px.hue() < 250) {
                c.blue += 1;
                // Each blue pixel adds its centre as a share of the image size. One blue pixel at
                // x = 0 in a 4-pixel-wide image adds 0.125.
                bx += (x + 0.5) / img.width();
                by += (y + 0.5) / img.height();
            }
        }
    // With no blue pixels the centre stays at (0, 0).
    if (c.blue > 0)
        c.blueCentre = QPointF(bx / c.blue, by / c.blue);
    // Counts become shares only after the centre is taken, because the centre divides by the raw
    // blue count.
    const double all = double(img.width()) * img.height();
    c.red /= all;
    c.blue /= all;
    c.white /= all;
    return c;
}

// A one-picture RTF around metafile bytes.
QByteArray metafileRtf(const QByteArray &data, bool emf)
{
    // picw and pich are 4000 x 3000, while the goal sizes of 2268 x 1701 twips, at 1440 per inch,
    // are 4.0 x 3.0 cm. The x and y give the picture text on both sides.
    return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard x{\\pict") + (emf ? "\\emfblip" : "\\wmetafile8")
           + "\\picw4000\\pich3000\\picwgoal2268\\pichgoal1701\n" + data.toHex() + "}y\\par}";
}

} // namespace

// Each private slot is a test run by QTest, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestRtfPictures : public QObject {
    Q_OBJECT
private slots:
    void readsLibreOfficePictures_data();
    void readsLibreOfficePictures();
    // The round trip reuses the four rows of the reading test, so both cover the same fixture
    // pictures.
    void roundTripKeepsFileAndSize_data() { readsLibreOfficePictures_data(); }
    void roundTripKeepsFileAndSize();
    void insertedPictureKeepsItsFile_data();
    void insertedPictureKeepsItsFile();
    void metafileShownLikeLibreOffice_data();
    void metafileShownLikeLibreOffice();
    void undrawableMetafileShowsLabelledBox();
    void damagedMetafilesAreKeptAndNeverCrash();
    void otherReadersFindOurPictures_data();
    void otherReadersFindOurPictures();
};

// The fixture holds, in order: photo.jpg (4 x 3 cm), flag.gif (2.4 x 1.6 cm, which LibreOffice
// writes as a PNG), shapes.emf and shapes.wmf (4 x 3 cm each).
void TestRtfPictures::readsLibreOfficePictures_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    // An empty expected file skips only the byte comparison; kind and size are still checked.
    QTest::addColumn<QByteArray>("bytes"); // the file the picture must keep; empty: any
    QTest::addColumn<double>("widthCm");
    QTest::addColumn<double>("heightCm");
    QTest::newRow("JPEG") << 0 << int(KeptPicture::Jpeg) << fileBytes(Data + "photo.jpg") << 4.0 << 3.0;
    // The GIF row has no expected bytes, since the fixture holds a PNG made from the GIF rather
    // than the GIF itself.
    QTest::newRow("GIF as PNG") << 1 << int(KeptPicture::Png) << QByteArray() << 2.4 << 1.6;
    QTest::newRow("EMF") << 2 << int(KeptPicture::Emf) << fileBytes(Data + "shapes.emf") << 4.0 << 3.0;
    // The WMF in the RTF lacks the placeable header, so the expected bytes are the file after its
    // first 22 bytes.
    QTest::newRow("WMF") << 3 << int(KeptPicture::Wmf) << fileBytes(Data + "shapes.wmf").mid(PlaceableSize) << 4.0
                         << 3.0;
}

void TestRtfPictures::readsLibreOfficePictures()
{
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(double, widthCm);
    QFETCH(double, heightCm);
    const auto doc = readRtf(fileBytes(Data + "libreoffice-pictures.rtf"));
    const QList<QTextImageFormat> pics = picturesOf(*doc);
    // The count is checked before indexing, so a missing or extra picture fails here instead of
    // shifting rows onto the wrong picture.
    QCOMPARE(pics.size(), 4);
    const QTextImageFormat &fmt = pics[index];
    QCOMPARE(int(KeptPicture::kind(fmt)), kind);
    if (!bytes.isEmpty())
        QCOMPARE(keptBytes(fmt), bytes);
    // Sizes may differ by 3 percent: for 4 cm, anything between 3.88 and 4.12 cm passes. On
    // failure, the message shows the measured size.
    QVERIFY2(qAbs(cm(fmt.width()) - widthCm) < 0.03 * widthCm, qPrintable(QString::number(cm(fmt.width()))));
    QVERIFY2(qAbs(cm(fmt.height()) - heightCm) < 0.03 * heightCm, qPrintable(QString::number(cm(fmt.height()))));
    QVERIFY(!imageOf(*doc, fmt).isNull());
}

void TestRtfPictures::roundTripKeepsFileAndSize()
{
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    const QByteArray original = fileBytes(Data + "libreoffice-pictures.rtf");
    const auto first = readRtf(original);
    const QByteArray ours = RtfWriter::write(first.get());
    const auto second = readRtf(ours);
    // value() gives a default format for a missing index, which then fails the kind comparison
    // instead of crashing.
    const QTextImageFormat before = picturesOf(*first).value(index);
    const QTextImageFormat after = picturesOf(*second).value(index);
    QCOMPARE(int(KeptPicture::kind(after)), kind);
    // The kept file and the size in document units must come through a write and a read exactly,
    // with no tolerance.
    QCOMPARE(keptBytes(after), keptBytes(before));
    QCOMPARE(after.width(), before.width());
    QCOMPARE(after.height(), before.height());
    // A third pass writes the pictures the second did: nothing drifts.
    QCOMPARE(allPictData(RtfWriter::write(second.get())), allPictData(ours));
    if (kind == KeptPicture::Jpeg) {
        // The same JPEG, with the size words LibreOffice gave it, and no PNG in its place.
        const QList<QByteArray> jpegs = pictData(ours, "\\jpegblip");
        QCOMPARE(jpegs.size(), 1);
        QCOMPARE(jpegs[0], bytes);
        // Matched as one string, so these words must also come in this order with nothing between
        // them.
        QVERIFY(ours.contains("\\picw160\\pich120\\picwgoal2400\\pichgoal1800\\picscalex94\\picscaley94"));
        QCOMPARE(pictData(ours, "\\pngblip").size(), 1); // the flag's only
    }
    if (kind == KeptPicture::Wmf || kind == KeptPicture::Emf)
        QVERIFY(pictData(ours, kind == KeptPicture::Wmf ? "\\wmetafile8" : "\\emfblip").contains(bytes));
}

void TestRtfPictures::insertedPictureKeepsItsFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("blip");
    QTest::newRow("JPEG") << "photo.jpg" << QByteArray("\\jpegblip");
    QTest::newRow("GIF") << "flag.gif" << QByteArray("\\pngblip");
    // A reference rendering that is already a PNG, so it should pass through as its own file.
    QTest::newRow("PNG") << "libreoffice-shapes-wmf.png" << QByteArray("\\pngblip");
}

void TestRtfPictures::insertedPictureKeepsItsFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, blip);
    const QByteArray bytes = fileBytes(Data + file);
    RichTextBox box;
    QVERIFY(ObjectInsert::insertFile(box, Data + file));
    const QTextImageFormat inserted = picturesOf(*box.document()).value(0);
    // The kept file must be the file on disk byte for byte, already before any writing.
    QCOMPARE(KeptPicture::bytes(inserted), bytes);

    const QByteArray rtf = RtfWriter::write(box.document());
    const QList<QByteArray> written = pictData(rtf, blip);
    QCOMPARE(written.size(), 1);
    if (blip == "\\jpegblip") {
        QCOMPARE(written[0], bytes);
        // Hex doubles the bytes; the PNG written before was eight times the JPEG.
        QVERIFY2(rtf.size() < 2 * bytes.size() + 4096, qPrintable(QString::number(rtf.size())));
    } else {
        // Others see a PNG of the same pixels.
        QCOMPARE(QImage::fromData(written[0]).convertToFormat(QImage::Format_ARGB32),
                 QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32));
    }

    const auto back = readRtf(rtf);
    const QTextImageFormat read = picturesOf(*back).value(0);
    QCOMPARE(KeptPicture::bytes(read), bytes);
    // The kind must agree with what sniff() finds in the kept bytes, even where the blip word
    // written was \pngblip.
    QCOMPARE(KeptPicture::kind(read), KeptPicture::sniff(bytes));
    QCOMPARE(read.width(), inserted.width());
    QCOMPARE(read.height(), inserted.height());
    // Saved again, the pictures are the same.
    QCOMPARE(allPictData(RtfWriter::write(back.get())), allPictData(rtf));
}

void TestRtfPictures::metafileShownLikeLibreOffice_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("rendering");
    QTest::newRow("EMF") << 2 << "libreoffice-shapes-emf.png";
    QTest::newRow("WMF") << 3 << "libreoffice-shapes-wmf.png";
}

void TestRtfPictures::metafileShownLikeLibreOffice()
{
    QFETCH(int, index);
    QFETCH(QString, rendering);
    const auto doc = readRtf(fileBytes(Data + "libreoffice-pictures.rtf"));
    const QImage ours = imageOf(*doc, picturesOf(*doc).value(index));
    const QImage theirs(Data + rendering);
    QVERIFY(!theirs.isNull());
    // Ours must be larger than 100 x 75 pixels, so a tiny placeholder cannot pass.
    QVERIFY(ours.width() > 100 && ours.height() > 75);
    const Colours a = coloursOf(ours), b = coloursOf(theirs);
    const QString shares = QStringLiteral("ours red %1 blue %2 white %3; LibreOffice red %4 blue %5 white %6")
                               .arg(a.red).arg(a.blue).arg(a.white).arg(b.red).arg(b.blue).arg(b.white);
    // The reference must itself show at least 10 percent red and 10 percent blue, or the
    // comparison below would prove little.
    QVERIFY2(b.red > 0.1 && b.blue > 0.1, qPrintable(shares));
    // Shares may differ by less than 0.08 for red and blue and less than 0.1 for white. For
    // example, red 0.30 against 0.36 passes, but against 0.40 it fails.
    QVERIFY2(qAbs(a.red - b.red) < 0.08 && qAbs(a.blue - b.blue) < 0.08 && qAbs(a.white - b.white) < 0.1,
             qPrintable(shares));
    // The blue centres must lie within 6 percent of width and height of each other, so blue drawn
    // in the wrong place fails even in the right amount.
    QVERIFY(qAbs(a.blueCentre.x() - b.blueCentre.x()) < 0.06);
    QVERIFY(qAbs(a.blueCentre.y() - b.blueCentre.y()) < 0.06);
}

void TestRtfPictures::undrawableMetafileShowsLabelledBox()
{
    // A WMF that draws nothing: a header and the end record.
    QByteArray wmf = fileBytes(Data + "shapes.wmf").mid(PlaceableSize, 18);
    wmf += QByteArray::fromHex("030000000000");
    // The WMF header holds the file size in 16-bit words at byte 6. The 18 header bytes plus 6
    // give 24 bytes, so 12 is written.
    qToLittleEndian<quint32>(quint32(wmf.size() / 2), wmf.data() + 6);
    // wellFormed must accept it, so the box below belongs to a metafile that reads fine but draws
    // nothing, not to a damaged one.
    QVERIFY(MetafileRenderer::wellFormed(wmf, MetafileRenderer::Wmf));
    const auto doc = readRtf(metafileRtf(wmf, false));
    const QTextImageFormat fmt = picturesOf(*doc).value(0);
    const QImage shown = imageOf(*doc, fmt);
    QVERIFY(shown.width() > 16 && shown.height() > 12);
    // Grey with dark writing on it (kind and size), not a blank.
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 0x80;
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
    QCOMPARE(keptBytes(fmt), wmf);
    // The width is the goal size of 2268 twips, which is 4.0 cm, compared in tenths as 40.
    QCOMPARE(qRound(cm(fmt.width()) * 10), 40);
}

// Cut short, bytes changed at random, records filled with noise, plain garbage: each is read,
// shown as something and written back unchanged, and nothing crashes.
void TestRtfPictures::damagedMetafilesAreKeptAndNeverCrash()
{
    const QByteArray wmf = fileBytes(Data + "shapes.wmf").mid(PlaceableSize);
    const QByteArray emf = fileBytes(Data + "shapes.emf");
    QList<std::pair<QByteArray, bool>> cases; // data, is EMF
    // Every prefix of the WMF, from empty up to one byte short, and every even-length prefix of
    // the EMF.
    for (qsizetype n = 0; n < wmf.size(); ++n)
        cases.append({wmf.left(n), false});
    for (qsizetype n = 0; n < emf.size(); n += 2)
        cases.append({emf.left(n), true});
    // A fixed seed makes every run build the same cases, so a failure can be repeated.
    QRandomGenerator random(2026);
    // Each of the 300 rounds adds five cases: a WMF and an EMF with 1 to 8 bytes replaced, a WMF
    // and an EMF with noise in record parameters, and up to 599 bytes of garbage.
    for (int i = 0; i < 300; ++i) {
        for (bool isEmf : {false, true}) {
            QByteArray d = isEmf ? emf : wmf;
            for (int k = 1 + int(random.bounded(8)); k > 0; --k)
                d[random.bounded(int(d.size()))] = char(random.bounded(256));
            cases.append({d, isEmf});
        }
        // The record structure kept, the parameters noise: this reaches the libraries.
        QByteArray w = wmf;
        // WMF records follow the 18-byte header. Each starts with a 32-bit size in 16-bit words,
        // then a 16-bit function. The walk stops at a size below 3 or a zero function. Only bytes
        // after a record's first six change, each with a one in three chance. For example, a
        // 5-word record spans 10 bytes, so bytes 6 to 9 may change.
        for (qsizetype at = 18; at + 6 <= w.size();) {
            const quint32 words = qFromLittleEndian<quint32>(w.constData() + at);
            if (words < 3 || qFromLittleEndian<quint16>(w.constData() + at + 4) == 0)
                break;
            for (qsizetype j = at + 6; j < at + qsizetype(words) * 2; ++j)
                if (random.bounded(3) == 0)
                    w[j] = char(random.bounded(256));
            at += qsizetype(words) * 2;
        }
        cases.append({w, false});
        QByteArray e = emf;
        // The walk starts after the header record, whose size in bytes sits at byte 4. Each record
        // holds a 32-bit type, then a 32-bit size in bytes. The walk stops at type 14 or at a size
        // under 8, so it always moves forward.
        for (qsizetype at = qFromLittleEndian<quint32>(e.constData() + 4); at + 8 <= e.size();) {
            const quint32 size = qFromLittleEndian<quint32>(e.constData() + at + 4);
            if (qFromLittleEndian<quint32>(e.constData() + at) == 14 || size < 8)
                break;
            for (qsizetype j = at + 8; j < at + qsizetype(size); ++j)
                if (random.bounded(3) == 0)
                    e[j] = char(random.bounded(256));
            at += size;
        }
        cases.append({e, true});
        // Garbage of 0 to 599 random bytes, labelled EMF in odd rounds and WMF in even ones.
        QByteArray garbage(int(random.bounded(600)), Qt::Uninitialized);
        for (char &c : garbage)
            c = char(random.bounded(256));
        cases.append({garbage, i % 2 == 1});
    }
    for (const auto &[data, isEmf] : cases) {
        // Each case gets its own one-picture RTF. It must give exactly one picture with a drawable
        // image, and be written back unchanged under the same blip.
        const auto doc = readRtf(metafileRtf(data, isEmf));
        const QList<QTextImageFormat> pics = picturesOf(*doc);
        QCOMPARE(pics.size(), 1);
        QVERIFY(!imageOf(*doc, pics[0]).isNull());
        const QList<QByteArray> back = pictData(RtfWriter::write(doc.get()), isEmf ? "\\emfblip" : "\\wmetafile8");
        QCOMPARE(back.value(0), data);
    }
}

// Corvina's RTF with a JPEG or a GIF the user inserted, or with the EMF or WMF read from
// LibreOffice's file, read by each of the other programs.
void TestRtfPictures::otherReadersFindOurPictures_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("picture");
    // Twelve combinations, less the two skipped, give ten rows, each named like "pandoc JPEG".
    for (const QString reader : {"LibreOffice", "AbiWord", "pandoc"})
        for (const QString picture : {"JPEG", "GIF", "EMF", "WMF"}) {
            // Neither reads these from anyone's RTF, LibreOffice's own included.
            if ((reader == "pandoc" && picture == "WMF") || (reader == "AbiWord" && picture == "EMF"))
                continue;
            QTest::newRow(qPrintable(reader + ' ' + picture)) << reader << picture;
        }
}

void TestRtfPictures::otherReadersFindOurPictures()
{
    QFETCH(QString, reader);
    QFETCH(QString, picture);
    const ExternalReaders::Reader r = ExternalReaders::byName(reader);
    // A reader that cannot be found skips its rows instead of failing, and the message names the
    // program and its package.
    if (ExternalReaders::find(r).isEmpty())
        QSKIP(qPrintable(r.program + " is not installed (Debian package " + r.package + ")"));
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());

    QByteArray expected; // the bytes the reader must find (the PNG's pixels for the GIF)
    QTextImageFormat shown;
    QByteArray rtf;
    // Metafiles reach the writer as pictures read from the fixture, while JPEG and GIF go through
    // insertion into a box.
    if (picture == "WMF" || picture == "EMF") {
        const bool wmf = picture == "WMF";
        const auto source = readRtf(fileBytes(Data + "libreoffice-pictures.rtf"));
        shown = picturesOf(*source).value(wmf ? 3 : 2);
        expected = wmf ? fileBytes(Data + "shapes.wmf").mid(PlaceableSize) : fileBytes(Data + "shapes.emf");
        // The new document holds only the copied format, not the source document's image
        // resources. The text before the picture places it inside a paragraph.
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText("Picture: ");
        c.insertImage(shown);
        rtf = RtfWriter::write(&doc);
    } else {
        const QString file = Data + (picture == "JPEG" ? "photo.jpg" : "flag.gif");
        RichTextBox box;
        box.setText("Picture: ");
        // The cursor moves past the text, so the picture goes after "Picture: ".
        box.moveCursor(QTextCursor::End);
        QVERIFY(ObjectInsert::insertFile(box, file));
        shown = picturesOf(*box.document()).value(0);
        expected = fileBytes(file);
        rtf = RtfWriter::write(box.document());
    }
    const QString input = tmp.filePath("ours.rtf");
    QFile f(input);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(rtf);
    f.close();

    // What the reader found: the picture's bytes, type and shown size in inches.
    QByteArray found, mime;
    double widthIn = 0, heightIn = 0;
    QString error;
    if (reader == "LibreOffice" || reader == "AbiWord") {
        const bool lo = reader == "LibreOffice";
        // Converts to fodt or abw, XML formats whose picture data sits inline in the output file.
        const QString out = ExternalReaders::convert(r, input, lo ? "fodt" : "abw", tmp, &error);
        QVERIFY2(!out.isEmpty(), qPrintable(error));
        const QString xml = QString::fromUtf8(fileBytes(out));
        // Metafiles LibreOffice or AbiWord keep are found by their records, the rest by type.
        const QRegularExpression frame(
            lo ? QStringLiteral("<draw:frame[^>]*svg:width=\"([0-9.]+)in\" svg:height=\"([0-9.]+)in\"[^>]*>.*?"
                                "<office:binary-data>([^<]*)</office:binary-data>")
               : QStringLiteral("<image dataid=\"([^\"]*)\"[^>]*height:([0-9.]+)in;[^>]*width:([0-9.]+)in;"),
            QRegularExpression::DotMatchesEverythingOption);
        const auto m = frame.match(xml);
        QVERIFY2(m.hasMatch(), qPrintable(xml.left(2000)));
        if (lo) {
            widthIn = m.captured(1).toDouble();
            heightIn = m.captured(2).toDouble();
            found = QByteArray::fromBase64(m.captured(3).toLatin1());
        } else {
            heightIn = m.captured(2).toDouble();
            widthIn = m.captured(3).toDouble();
            // The data id leads to the element holding the type and the bytes, which are base64 or
            // plain text as its flag says.
            const QRegularExpression data("<d name=\"" + QRegularExpression::escape(m.captured(1))
                                              + "\" mime-type=\"([^\"]*)\" base64=\"(yes|no)\">\\s*(.*?)\\s*</d>",
                                          QRegularExpression::DotMatchesEverythingOption);
            const auto d = data.match(xml);
            QVERIFY(d.hasMatch());
            mime = d.captured(1).toLatin1();
            found = d.captured(2) == "yes" ? QByteArray::fromBase64(d.captured(3).toLatin1()) : d.captured(3).toUtf8();
        }
    } else {
        // Native output gives only the size and a file name. The type comes from the name's
        // extension, so "3f2a.jpeg" gives "image/jpeg", and no bytes are read, leaving found
        // empty.
        const QString out = ExternalReaders::convert(r, input, "native", tmp, &error);
        QVERIFY2(!out.isEmpty(), qPrintable(error));
        const QString native = QString::fromUtf8(fileBytes(out));
        const QRegularExpression image(
            "Image\\s*\\(\\s*\"\"\\s*,\\s*\\[\\]\\s*,\\s*\\[\\s*\\(\\s*\"width\"\\s*,\\s*\"([0-9.]+)in\"\\s*\\)\\s*,"
            "\\s*\\(\\s*\"height\"\\s*,\\s*\"([0-9.]+)in\"\\s*\\).*?\\(\\s*\"[0-9a-f]+\\.([a-z]+)\"",
            QRegularExpression::DotMatchesEverythingOption);
        const auto m = image.match(native);
        QVERIFY2(m.hasMatch(), qPrintable(native.left(2000)));
        widthIn = m.captured(1).toDouble();
        heightIn = m.captured(2).toDouble();
        mime = "image/" + m.captured(3).toLatin1();
    }

    // Our size is in document units at 96 per inch, and each side may differ by 0.02 in. For
    // example, 4 cm is 151.18 units, or 1.575 in.
    QVERIFY2(qAbs(widthIn - shown.width() / 96.0) < 0.02 && qAbs(heightIn - shown.height() / 96.0) < 0.02,
             qPrintable(QStringLiteral("%1 x %2 in, ours %3 x %4 in")
                            .arg(widthIn).arg(heightIn).arg(shown.width() / 96.0).arg(shown.height() / 96.0)));
    if (picture == "JPEG") {
        // Checks run only on what the reader reported: LibreOffice gives bytes but no type,
        // AbiWord gives both, and pandoc gives only a type.
        if (!mime.isEmpty())
            QVERIFY2(mime == "image/jpeg" || mime == "image/jpg", mime.constData());
        if (!found.isEmpty())
            QCOMPARE(found, expected);
    } else if (picture == "GIF") {
        if (!mime.isEmpty())
            QCOMPARE(mime, QByteArray("image/png"));
        if (!found.isEmpty())
            QCOMPARE(QImage::fromData(found).convertToFormat(QImage::Format_ARGB32),
                     QImage::fromData(expected).convertToFormat(QImage::Format_ARGB32));
    } else if (reader == "LibreOffice") {
        // LibreOffice keeps the metafile (a WMF with a placeable header of its own in front).
        QVERIFY(found.endsWith(expected));
    } else if (reader == "pandoc") {
        // Only the EMF reaches this branch for pandoc, since its WMF row is never added.
        QCOMPARE(mime, QByteArray("image/emf"));
    } else {
        // AbiWord turns a WMF into SVG: the drawing's background, rectangle and ellipse.
        QCOMPARE(mime, QByteArray("image/svg+xml"));
        QCOMPARE(found.count("<rect"), 2);
        QCOMPARE(found.count("<ellipse"), 1);
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestRtfPictures t;
    // qExec runs the private slots, feeding each test the rows of its _data slot, and returns the
    // number of failures as the exit code.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_rtfpictures.moc"
