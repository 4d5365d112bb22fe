// Footnotes, endnotes, headers and footers, comments, text boxes and hidden text: read from
// files LibreOffice, AbiWord and pandoc wrote (tests/data/rtf/notes/README.md), shown, written
// back whole, and found again by those programs in Corvina's file.
#include "core/KeptPicture.h"
#include "core/RtfCommentTip.h"
#include "core/RtfKeptPart.h"
#include "core/RtfNotesArea.h"
#include "core/RtfParts.h"
#include "core/RtfReader.h"
#include "core/RtfWriter.h"
#include "support/ExternalReaders.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using Kind = RtfKeptPart::Kind;

// What a document holds of the parts, as text.
struct Parts {
    QString body;            // the text outside the notes area, anchors left out
    QStringList footnotes, endnotes;
    QStringList comments;    // "author|text"
    QStringList ranges;      // text of comment ranges
    QStringList textBoxes;   // their text
    QStringList hidden;
    QStringList pages;       // "kind:text"
    QList<QByteArray> raws;  // text boxes' and page parts' bytes, as kept
};

QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(CORVINA_TEST_DATA "/rtf/notes/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString pageKindName(Kind k)
{
    static const char *const names[] = {"header", "headerl", "headerr", "headerf",
                                        "footer", "footerl", "footerr", "footerf"};
    return QString::fromLatin1(names[k - RtfKeptPart::Header]);
}

Parts partsOf(const QTextDocument &doc)
{
    Parts p;
    struct Anchor { Kind kind; int key; QString author; };
    QList<Anchor> anchors;
    QHash<int, QStringList> notes;
    QString range, hidden;
    auto flush = [](QString &s, QStringList &to) {
        if (!s.isEmpty())
            to.append(s);
        s.clear();
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        const int role = bf.intProperty(RtfParts::NotesAreaProperty);
        if (role == RtfParts::NotesHeading)
            continue;
        QString text;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString t = it.fragment().text();
            if (f.boolProperty(RtfParts::NoteLabelProperty))
                continue;
            if (f.hasProperty(RtfParts::PartKindProperty)) {
                const Kind kind = Kind(f.intProperty(RtfParts::PartKindProperty));
                if (kind == RtfKeptPart::TextBox) {
                    p.textBoxes.append(f.toolTip());
                    p.raws.append(f.property(RtfParts::PartRawProperty).toByteArray());
                } else {
                    anchors.append({kind, f.intProperty(RtfParts::PartKeyProperty),
                                    f.stringProperty(RtfParts::PartAuthorProperty)});
                }
                continue;
            }
            if (f.hasProperty(RtfParts::CommentRangeProperty))
                range += t;
            else
                flush(range, p.ranges);
            if (f.boolProperty(RtfParts::HiddenTextProperty))
                hidden += t;
            else
                flush(hidden, p.hidden);
            text += t;
        }
        if (role == RtfParts::NotesContent) {
            notes[bf.intProperty(RtfParts::PartKeyProperty)].append(text.trimmed());
        } else {
            if (b != doc.begin())
                p.body += '\n';
            p.body += text;
        }
    }
    flush(range, p.ranges);
    flush(hidden, p.hidden);
    for (const Anchor &a : anchors) {
        const QString text = notes.value(a.key).join('\n');
        if (a.kind == RtfKeptPart::Footnote)
            p.footnotes.append(text);
        else if (a.kind == RtfKeptPart::Endnote)
            p.endnotes.append(text);
        else
            p.comments.append(a.author + '|' + text);
    }
    for (const RtfKeptPart &part : RtfParts::pageParts(&doc)) {
        p.pages.append(pageKindName(part.kind) + ':' + part.text.trimmed());
        p.raws.append(part.raw);
    }
    return p;
}

void compareParts(const Parts &got, const Parts &want)
{
    QCOMPARE(got.footnotes, want.footnotes);
    QCOMPARE(got.endnotes, want.endnotes);
    QCOMPARE(got.comments, want.comments);
    QCOMPARE(got.ranges, want.ranges);
    QCOMPARE(got.textBoxes, want.textBoxes);
    QCOMPARE(got.hidden, want.hidden);
    QCOMPARE(got.pages, want.pages);
}

Parts expected(const QString &file)
{
    Parts p;
    if (file.startsWith("pandoc")) {
        p.footnotes = QStringList{"First note words.", "Second note words."};
        p.body = "Body before note and after.\nSecond paragraph here.";
        return p;
    }
    const bool lo = file.startsWith("libreoffice");
    p.footnotes = QStringList{"Footnote text words"};
    p.endnotes = QStringList{"Endnote text words"};
    // AbiWord writes the author so that no reader finds it (see the README).
    p.comments = QStringList{(lo ? "Ann Author" : "") + QStringLiteral("|Comment text words")};
    p.ranges = QStringList{"range words"};
    p.textBoxes = QStringList{"Frame text words"};
    p.hidden = QStringList{"hidden words"};
    p.pages = lo ? QStringList{"header:Header right words", "footer:Footer right words"}
                 : QStringList{"headerl:Header left words", "headerr:Header right words", "footerl:Footer left words",
                               "footerr:Footer right words"};
    p.body = "Body before footnote and after.\nBody before endnote and after.\nParagraph holding a frame.\n"
             "Commented range words after comment.\nVisible hidden words visible again.";
    return p;
}

void fixtureRows()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("LibreOffice") << "libreoffice-parts.rtf";
    QTest::newRow("AbiWord") << "abiword-parts.rtf";
    QTest::newRow("pandoc") << "pandoc-notes.rtf";
}

// The anchor of the first part of `kind` in `doc`: its start and length.
std::pair<int, int> anchorOf(const QTextDocument &doc, Kind kind)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.hasProperty(RtfParts::PartKindProperty) && !f.boolProperty(RtfParts::NoteLabelProperty)
                && f.intProperty(RtfParts::PartKindProperty) == kind)
                return {it.fragment().position(), it.fragment().length()};
        }
    return {-1, 0};
}

// Words of what an external program read, by part, from the document it converted to.
struct Seen {
    QStringList notes;      // footnotes and endnotes, in order
    QStringList endnotes;   // those it took for endnotes
    QStringList comments;
    QStringList authors;    // of the comments
    QStringList textBoxes;
    QStringList headers;    // header and footer texts
    bool hidden = false;    // "hidden words" read as hidden text
};

QString words(QString xml)
{
    xml.remove(QRegularExpression("<[^>]*>"));
    xml.replace("&apos;", "'");
    return xml.simplified();
}

Seen seenByLibreOffice(const QString &fodt)
{
    Seen s;
    const QRegularExpression note("<text:note [^>]*text:note-class=\"(\\w+)\"[^>]*>.*?<text:note-body>(.*?)</text:note-body>",
                                  QRegularExpression::DotMatchesEverythingOption);
    for (auto m = note.globalMatch(fodt); m.hasNext();) {
        const auto n = m.next();
        s.notes.append(words(n.captured(2)));
        if (n.captured(1) == "endnote")
            s.endnotes.append(words(n.captured(2)));
    }
    const QRegularExpression ann("<office:annotation(?: [^>]*)?>(.*?)</office:annotation>",
                                 QRegularExpression::DotMatchesEverythingOption);
    for (auto m = ann.globalMatch(fodt); m.hasNext();) {
        QString body = m.next().captured(1);
        s.authors.append(words(QRegularExpression("<dc:creator>(.*?)</dc:creator>").match(body).captured(1)));
        body.remove(QRegularExpression("<dc:(creator|date)>.*?</dc:\\1>"));
        s.comments.append(words(body));
    }
    const QRegularExpression box("<draw:text-box[^>]*>(.*?)</draw:text-box>", QRegularExpression::DotMatchesEverythingOption);
    for (auto m = box.globalMatch(fodt); m.hasNext();)
        s.textBoxes.append(words(m.next().captured(1)));
    const QRegularExpression page("<style:(header|footer)(-left|-first|)>(.*?)</style:\\1\\2>",
                                  QRegularExpression::DotMatchesEverythingOption);
    for (auto m = page.globalMatch(fodt); m.hasNext();)
        if (const QString w = words(m.next().captured(3)); !w.isEmpty())
            s.headers.append(w);
    // The hidden run's style hides it.
    const auto span = QRegularExpression("<text:span text:style-name=\"(\\w+)\">hidden words</text:span>").match(fodt);
    s.hidden = span.hasMatch()
               && QRegularExpression("<style:style style:name=\"" + span.captured(1) + "\"[^>]*>\\s*<style:text-properties[^>]*text:display=\"none\"")
                      .match(fodt).hasMatch();
    return s;
}

Seen seenByAbiWord(const QString &abw)
{
    Seen s;
    const QRegularExpression note("<(foot|endnote) [^>]*>(.*?)</\\1>", QRegularExpression::DotMatchesEverythingOption);
    for (auto m = note.globalMatch(abw); m.hasNext();) {
        const auto n = m.next();
        QString body = n.captured(2);
        body.remove(QRegularExpression("<field [^>]*/>"));
        s.notes.append(words(body));
        if (n.captured(1) == "endnote")
            s.endnotes.append(words(body));
    }
    const QRegularExpression ann("<annotate(?: [^>]*)?>(.*?)</annotate>", QRegularExpression::DotMatchesEverythingOption);
    for (auto m = ann.globalMatch(abw); m.hasNext();) {
        const auto a = m.next();
        s.authors.append(QRegularExpression("annotation-author:([^;\"]*)").match(a.captured(0)).captured(1).trimmed());
        s.comments.append(words(a.captured(1)));
    }
    const QRegularExpression box("<frame [^>]*>(.*?)</frame>", QRegularExpression::DotMatchesEverythingOption);
    for (auto m = box.globalMatch(abw); m.hasNext();)
        s.textBoxes.append(words(m.next().captured(1)));
    const QRegularExpression page("<section [^>]*type=\"(header|footer)[^\"]*\"[^>]*>(.*?)</section>",
                                  QRegularExpression::DotMatchesEverythingOption);
    for (auto m = page.globalMatch(abw); m.hasNext();)
        s.headers.append(words(m.next().captured(2)));
    s.hidden = QRegularExpression("<c [^>]*display:none[^>]*>hidden words</c>").match(abw).hasMatch();
    return s;
}

Seen seenByPandoc(const QString &output)
{
    Seen s;
    const QString native = output.simplified();
    // Note [ Para [ Str "First" , Space , Str "note" ] ]: the words of each note.
    for (qsizetype at = native.indexOf("Note ["); at >= 0; at = native.indexOf("Note [", at + 1)) {
        int depth = 0;
        qsizetype end = at + 5;
        for (; end < native.size(); ++end) {
            if (native[end] == '[')
                ++depth;
            else if (native[end] == ']' && --depth == 0)
                break;
        }
        QStringList w;
        const QRegularExpression str("Str \"([^\"]*)\"");
        for (auto m = str.globalMatch(native.mid(at, end - at)); m.hasNext();)
            w.append(m.next().captured(1));
        s.notes.append(w.join(' '));
    }
    return s;
}

QByteArray framed()
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\pard before\\par"
           "\\pard\\posx1440\\posy720\\absw2880\\dxfrtext180 Framed words\\par\\pard after\\par}";
}

// Where the pictures of a document are: "body" or "note <text of the note's first line>", with
// the picture's kept bytes and whether the document can draw it.
struct PictureAt {
    QString where;
    QByteArray bytes;
    bool drawn = false;
};

QList<PictureAt> picturesOf(const QTextDocument &doc)
{
    QList<PictureAt> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const bool note = b.blockFormat().intProperty(RtfParts::NotesAreaProperty) == RtfParts::NotesContent;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QVariant image = doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
            out.append({note ? "note" : "body", KeptPicture::bytes(f),
                        image.isValid() && !image.value<QImage>().isNull()});
        }
    }
    return out;
}

// A note holding a picture, as Word writes one: the picture with its metafile stand-in.
QByteArray shapePictureInNote(const QByteArray &png)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\pard Body before note.{\\super\\chftn}{\\footnote\\pard\\plain "
           "{\\super\\chftn} Note words before {\\*\\shppict{\\pict\\pngblip\\picw12\\pich8 "
           + png.toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0100}} note words after.} Body after note.\\par"
           "\\pard Second body paragraph.\\par}";
}

// The comment's paragraph in the notes area rewritten.
void rewriteComment(QTextDocument &doc, const QString &from, const QString &to)
{
    QTextCursor c = doc.find(from);
    QVERIFY(!c.isNull());
    QCOMPARE(c.block().blockFormat().intProperty(RtfParts::NotesAreaProperty), int(RtfParts::NotesContent));
    c.insertText(to);
}

// The {\*\atndate} of the first comment mark.
QString commentDate(const QTextDocument &doc)
{
    const auto [at, length] = anchorOf(doc, RtfKeptPart::Comment);
    if (at < 0)
        return "no comment";
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(at + 1);
    return c.charFormat().stringProperty(RtfParts::PartDateProperty);
}

QString plainTip(const QString &html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

} // namespace

class TestRtfNotes : public QObject {
    Q_OBJECT
private slots:
    // What the programs wrote is read: the notes' text in the notes area with a mark in the
    // text, the comment with its range, text boxes kept with their text shown, hidden text
    // marked, headers and footers kept as the document's.
    void reads_data() { fixtureRows(); }
    void reads()
    {
        QFETCH(QString, file);
        const QByteArray bytes = fixture(file);
        QVERIFY(!bytes.isEmpty());
        QTextDocument doc;
        QVERIFY(RtfReader::read(bytes, &doc));
        const Parts got = partsOf(doc);
        const Parts want = expected(file);
        compareParts(got, want);
        QCOMPARE(got.body, want.body);
        // Kept as the file held them, byte for byte.
        for (const QByteArray &raw : got.raws)
            QVERIFY2(bytes.contains(raw), raw.constData());
        // The notes area is set apart under its heading, after the text.
        if (!want.footnotes.isEmpty())
            QVERIFY(doc.toPlainText().contains("\n" + RtfNotesArea::NotesHeading + "\n1 " + want.footnotes.first()));
        if (!want.comments.isEmpty())
            QVERIFY(doc.toPlainText().contains("\n" + RtfNotesArea::CommentsHeading + "\n[1] Comment text words"));
    }

    // Hand-made groups of each header kind and of notes inside odd places.
    void readsEveryPageKind()
    {
        QTextDocument doc;
        QVERIFY(RtfReader::read("{\\rtf1{\\headerf F1}{\\headerl L1}{\\headerr R1}{\\header H1}"
                                "{\\footerf F2}{\\footerl L2}{\\footerr R2}{\\footer H2}x}",
                                &doc));
        QCOMPARE(partsOf(doc).pages, QStringList({"headerf:F1", "headerl:L1", "headerr:R1", "header:H1", "footerf:F2",
                                                  "footerl:L2", "footerr:R2", "footer:H2"}));
        QCOMPARE(doc.toPlainText(), QString("x"));
        // Printing: the first page's header, the footer of the other pages.
        QCOMPARE(RtfParts::withPageText(QString(), &doc, true), QString("F1"));
        QCOMPARE(RtfParts::withPageText("^N set", &doc, false), QString("H2\r\n^N set"));
    }

    // Parts inside parts: a note in a header stays in the header's bytes; a comment in a
    // footnote goes with the footnote. Saving twice adds nothing.
    void nestedPartsAreWrittenOnce()
    {
        QTextDocument doc;
        QVERIFY(RtfReader::read("{\\rtf1{\\header Head{\\footnote In header.}}Body{\\footnote Note "
                                "{\\*\\atrfstart 7}on{\\*\\atrfend 7}\\chatn{\\*\\annotation{\\*\\atnref 7}Remark}.}\\par}",
                                &doc));
        const Parts first = partsOf(doc);
        QCOMPARE(first.footnotes.size(), 1);
        QCOMPARE(first.body, QString("Body"));
        QCOMPARE(first.pages.size(), 1);
        QVERIFY(first.pages.first().startsWith("header:Head"));
        QByteArray written = RtfWriter::write(&doc);
        for (int i = 0; i < 2; ++i) {
            QTextDocument again;
            QVERIFY(RtfReader::read(written, &again));
            QCOMPARE(partsOf(again).body, first.body);
            QCOMPARE(partsOf(again).footnotes, first.footnotes);
            QCOMPARE(again.toPlainText(), doc.toPlainText());
            written = RtfWriter::write(&again);
        }
        QCOMPARE(written.count("Remark"), 1);
        QCOMPARE(written.count("In header."), 1);
    }

    // Damaged and hostile files: no crash, and the text is kept somewhere.
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("kept");
        QByteArray many = "{\\rtf1 ";
        for (int i = 0; i < 6000; ++i)
            many += "w{\\footnote N" + QByteArray::number(i) + "}";
        many += "}";
        QTest::newRow("more notes than are kept apart") << many << "N5999";
        QTest::newRow("unclosed text box") << QByteArray("{\\rtf1 a{\\shp{\\*\\shpinst{\\shptxt box") << "a";
        QTest::newRow("range never ended") << QByteArray("{\\rtf1 a{\\*\\atrfstart 1}ranged\\par more}") << "more";
        QTest::newRow("range end alone") << QByteArray("{\\rtf1 a{\\*\\atrfend 9}b}") << "ab";
        QTest::newRow("note past the nesting cap")
            << "{\\rtf1 " + QByteArray(300, '{') + "x{\\footnote deep note}y" + QByteArray(300, '}') + "}"
            << "deep note";
        QTest::newRow("note in the font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 A{\\footnote z};}}b}") << "b";
        QTest::newRow("header in a note") << QByteArray("{\\rtf1 a{\\footnote n{\\header h}}}") << "n";
    }
    void hostile()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, kept);
        QTextDocument doc;
        QVERIFY(RtfReader::read(rtf, &doc));
        QVERIFY2(doc.toPlainText().contains(kept), qPrintable(doc.toPlainText().right(200)));
        QTextDocument again;
        QVERIFY(RtfReader::read(RtfWriter::write(&doc), &again));
        QCOMPARE(again.toPlainText(), doc.toPlainText());
    }

    void unclosedNoteKeepsItsText()
    {
        QTextDocument doc;
        QVERIFY(RtfReader::read("{\\rtf1 before{\\footnote note text", &doc));
        QCOMPARE(partsOf(doc).footnotes, QStringList{"note text"});
        QCOMPARE(partsOf(doc).body, QString("before"));
    }

    // Headers and footers of every kind (first, left, right) come back as headers and footers.
    void everyPageKindInterop_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("LibreOffice") << "LibreOffice";
        QTest::newRow("AbiWord") << "AbiWord";
    }
    void everyPageKindInterop()
    {
        QFETCH(QString, reader);
        const ExternalReaders::Reader r = ExternalReaders::byName(reader);
        if (ExternalReaders::find(r).isEmpty())
            QSKIP(qPrintable(reader + " is not installed (package " + r.package + ")"));
        QTextDocument doc;
        QVERIFY(RtfReader::read("{\\rtf1{\\headerf Hfirst}{\\headerl Hleft}{\\headerr Hright}{\\footerf Ffirst}"
                                "{\\footerl Fleft}{\\footerr Fright}x\\page y\\page z}",
                                &doc));
        QTemporaryDir tmp;
        QFile out(tmp.filePath("pages.rtf"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(RtfWriter::write(&doc));
        out.close();
        QString error;
        const QString converted =
            ExternalReaders::convert(r, out.fileName(), reader == "LibreOffice" ? "fodt" : "abw", tmp, &error);
        QVERIFY2(!converted.isEmpty(), qPrintable(error));
        QFile in(converted);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(in.readAll());
        QStringList headers = (reader == "LibreOffice" ? seenByLibreOffice(text) : seenByAbiWord(text)).headers;
        headers.sort();
        QCOMPARE(headers, QStringList({"Ffirst", "Fleft", "Fright", "Hfirst", "Hleft", "Hright"}));
    }

    // A frame paragraph (\posx \absw ...) shows as a paragraph and keeps its place in the file.
    void frameParagraphKeepsItsPlace()
    {
        QTextDocument doc;
        QVERIFY(RtfReader::read(framed(), &doc));
        QCOMPARE(doc.toPlainText(), QString("before\nFramed words\nafter"));
        const QByteArray words = "\\posx1440\\posy720\\absw2880\\dxfrtext180";
        QCOMPARE(doc.findBlockByNumber(1).blockFormat().property(RtfParts::FrameWordsProperty).toByteArray(), words);
        QVERIFY(!doc.findBlockByNumber(2).blockFormat().hasProperty(RtfParts::FrameWordsProperty));
        QCOMPARE(RtfParts::keptKinds(&doc), QStringList{"frame positions"});
        const QByteArray written = RtfWriter::write(&doc);
        QCOMPARE(written.count(words), 1);
        QTextDocument again;
        QVERIFY(RtfReader::read(written, &again));
        QCOMPARE(again.findBlockByNumber(1).blockFormat().property(RtfParts::FrameWordsProperty).toByteArray(), words);
        // Words inside a group stay there.
        QVERIFY(RtfReader::read("{\\rtf1 {\\posx10 a}b\\par}", &again));
        QVERIFY(!again.begin().blockFormat().hasProperty(RtfParts::FrameWordsProperty));
    }

    void framedInterop_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("LibreOffice") << "LibreOffice";
        QTest::newRow("AbiWord") << "AbiWord";
        QTest::newRow("pandoc") << "pandoc";
    }
    // LibreOffice makes a frame of the paragraph again; AbiWord and pandoc keep its text.
    void framedInterop()
    {
        QFETCH(QString, reader);
        const ExternalReaders::Reader r = ExternalReaders::byName(reader);
        if (ExternalReaders::find(r).isEmpty())
            QSKIP(qPrintable(reader + " is not installed (package " + r.package + ")"));
        QTextDocument doc;
        QVERIFY(RtfReader::read(framed(), &doc));
        QTemporaryDir tmp;
        QFile out(tmp.filePath("framed.rtf"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(RtfWriter::write(&doc));
        out.close();
        QString error;
        const QString converted = ExternalReaders::convert(r, out.fileName(), reader == "LibreOffice" ? "fodt" : "html",
                                                           tmp, &error);
        QVERIFY2(!converted.isEmpty(), qPrintable(error));
        QFile in(converted);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(in.readAll());
        if (reader == "LibreOffice")
            QVERIFY(QRegularExpression("<draw:frame [^>]*svg:x=\"1in\"[^>]*svg:width=\"2in\".*Framed words.*</draw:frame>",
                                       QRegularExpression::DotMatchesEverythingOption)
                        .match(text)
                        .hasMatch());
        else
            QVERIFY(text.contains("Framed words"));
    }

    // Read, written, read again: nothing lost, kept parts byte for byte, and a second write
    // gives the same file.
    void roundTrip_data() { fixtureRows(); }
    void roundTrip()
    {
        QFETCH(QString, file);
        QTextDocument first;
        QVERIFY(RtfReader::read(fixture(file), &first));
        const QByteArray written = RtfWriter::write(&first);
        QTextDocument second;
        QVERIFY(RtfReader::read(written, &second));
        const Parts a = partsOf(first), b = partsOf(second);
        compareParts(b, a);
        QCOMPARE(b.body, a.body);
        QCOMPARE(b.raws, a.raws);
        QCOMPARE(second.toPlainText(), first.toPlainText());
        QCOMPARE(RtfWriter::write(&second), written);
    }

    // Editing around the parts: what the user types stays, a copy of a mark does not make a
    // second note, a deleted mark leaves its note's text as text, an edited note is saved.
    void edits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("footnotes");
        QTest::addColumn<QString>("bodyHas");
        QTest::addColumn<int>("textBoxes");
        QTest::newRow("typing after the mark") << "type" << QStringList{"Footnote text words"} << "footnoteXY and" << 1;
        QTest::newRow("copy of the mark") << "copy" << QStringList{"Footnote text words"} << "after.\n" << 1;
        QTest::newRow("mark deleted") << "delete" << QStringList() << "Footnote text words" << 1;
        QTest::newRow("note edited") << "editnote" << QStringList{"Footnote changed words"} << "footnote and" << 1;
        QTest::newRow("note gets a paragraph") << "notepara" << QStringList{"Footnote text words\nMore"} << "footnote and" << 1;
        QTest::newRow("text box deleted") << "deletebox" << QStringList{"Footnote text words"} << "\nParagraph holding" << 0;
    }
    void edits()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, footnotes);
        QFETCH(QString, bodyHas);
        QFETCH(int, textBoxes);
        QTextDocument doc;
        QVERIFY(RtfReader::read(fixture("libreoffice-parts.rtf"), &doc));
        const auto [at, length] = anchorOf(doc, RtfKeptPart::Footnote);
        QVERIFY(at > 0);
        QTextCursor c(&doc);
        if (edit == "type") {
            c.setPosition(at + length);
            c.insertText("XY"); // takes the mark's format, as typing does
        } else if (edit == "copy") {
            c.setPosition(at);
            c.setPosition(at + length, QTextCursor::KeepAnchor);
            const QTextCharFormat mark = c.charFormat();
            c.movePosition(QTextCursor::EndOfBlock);
            c.insertText("1", mark);
        } else if (edit == "delete") {
            c.setPosition(at);
            c.setPosition(at + length, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        } else if (edit == "editnote" || edit == "notepara") {
            const int from = doc.toPlainText().indexOf("Footnote text words");
            c.setPosition(from + 9);
            if (edit == "editnote") {
                c.setPosition(from + 13, QTextCursor::KeepAnchor);
                c.insertText("changed");
            } else {
                c.movePosition(QTextCursor::EndOfBlock);
                c.insertBlock();
                c.insertText("More");
            }
        } else if (edit == "deletebox") {
            const auto [box, boxLength] = anchorOf(doc, RtfKeptPart::TextBox);
            c.setPosition(box);
            c.setPosition(box + boxLength, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        QCOMPARE(RtfParts::keptKinds(&doc).size(), textBoxes);
        QTextDocument again;
        QVERIFY(RtfReader::read(RtfWriter::write(&doc), &again));
        const Parts p = partsOf(again);
        QCOMPARE(p.footnotes, footnotes);
        QVERIFY2(p.body.contains(bodyHas), qPrintable(p.body));
        QCOMPARE(p.textBoxes.size(), textBoxes);
        QCOMPARE(p.endnotes, QStringList{"Endnote text words"});
        QCOMPARE(p.comments, QStringList{"Ann Author|Comment text words"});
    }

    // A picture in a note stays in the note: shown in the notes area (not in the text), and
    // written back inside the note's group.
    void pictureInNoteStaysInIt_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("pandoc") << fixture("pandoc-notes-picture.rtf");
        QTest::newRow("shape picture") << shapePictureInNote(fixture("dot.png"));
    }
    void pictureInNoteStaysInIt()
    {
        QFETCH(QByteArray, rtf);
        const QByteArray png = fixture("dot.png");
        QVERIFY(!png.isEmpty());
        QTextDocument doc;
        QVERIFY(RtfReader::read(rtf, &doc));
        const QList<PictureAt> pictures = picturesOf(doc);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first().where, QString("note"));
        QCOMPARE(pictures.first().bytes, png);
        QVERIFY(pictures.first().drawn);
        QCOMPARE(partsOf(doc).body, QString("Body before note. Body after note.\nSecond body paragraph."));
        QStringList notes = partsOf(doc).footnotes;
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().startsWith("Note words before"), qPrintable(notes.first()));
        QVERIFY2(notes.first().endsWith("note words after."), qPrintable(notes.first()));
        // Written inside the note, once; read back the same.
        const QByteArray written = RtfWriter::write(&doc);
        const qsizetype note = written.indexOf("{\\footnote");
        const qsizetype picture = written.indexOf("\\pict");
        QVERIFY(note > 0);
        QVERIFY2(picture > note, written.constData());
        QCOMPARE(written.count("\\pict"), 1);
        QTextDocument again;
        QVERIFY(RtfReader::read(written, &again));
        const QList<PictureAt> back = picturesOf(again);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().where, QString("note"));
        QCOMPARE(back.first().bytes, png);
        QCOMPARE(partsOf(again).footnotes, partsOf(doc).footnotes);
        QCOMPARE(RtfWriter::write(&again), written);
    }

    // LibreOffice, AbiWord and pandoc find the picture in the note of Corvina's file, and none
    // in the text.
    void pictureInNoteInterop_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("LibreOffice") << "LibreOffice";
        QTest::newRow("AbiWord") << "AbiWord";
        QTest::newRow("pandoc") << "pandoc";
    }
    void pictureInNoteInterop()
    {
        QFETCH(QString, reader);
        const ExternalReaders::Reader r = ExternalReaders::byName(reader);
        if (ExternalReaders::find(r).isEmpty())
            QSKIP(qPrintable(reader + " is not installed (package " + r.package + ")"));
        QTextDocument doc;
        QVERIFY(RtfReader::read(fixture("pandoc-notes-picture.rtf"), &doc));
        QTemporaryDir tmp;
        QFile out(tmp.filePath("ours.rtf"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(RtfWriter::write(&doc));
        out.close();
        QString error;
        const QString format = reader == "LibreOffice" ? "fodt" : reader == "AbiWord" ? "abw" : "native";
        const QString converted = ExternalReaders::convert(r, out.fileName(), format, tmp, &error);
        QVERIFY2(!converted.isEmpty(), qPrintable(error));
        QFile in(converted);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        // The notes taken out of the text, each reader's way.
        QString notes;
        QRegularExpression note;
        QString picture;
        if (reader == "LibreOffice") {
            note.setPattern("<text:note [^>]*>.*?</text:note>");
            picture = "<draw:image";
        } else if (reader == "AbiWord") {
            note.setPattern("<foot [^>]*>.*?</foot>");
            picture = "<image ";
        } else {
            text = text.simplified();
            note.setPattern("Note \\[.*?Str \"after\\.\" \\]");
            picture = "Image (";
        }
        note.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
        for (auto m = note.globalMatch(text); m.hasNext();)
            notes += m.next().captured(0);
        text.remove(note);
        QVERIFY2(notes.contains("Note words before") || notes.contains("\"Note\""), qPrintable(notes.left(400)));
        QCOMPARE(notes.count(picture), 1);
        QCOMPARE(text.count(picture), 0);
    }

    // A comment keeps its date and author when its text is rewritten, and LibreOffice reads
    // them from Corvina's file as it read them from its own.
    void commentKeepsItsDate_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("date");
        QTest::newRow("LibreOffice") << "libreoffice-parts.rtf" << "1203835076";
        QTest::newRow("AbiWord") << "abiword-parts.rtf" << "00-02-2024";
    }
    void commentKeepsItsDate()
    {
        QFETCH(QString, file);
        QFETCH(QString, date);
        QTextDocument doc;
        QVERIFY(RtfReader::read(fixture(file), &doc));
        QCOMPARE(commentDate(doc), date);
        rewriteComment(doc, "Comment text", "Rewritten remark");
        const QByteArray written = RtfWriter::write(&doc);
        QTextDocument again;
        QVERIFY(RtfReader::read(written, &again));
        QCOMPARE(commentDate(again), date);
        const Parts p = partsOf(again);
        QCOMPARE(p.comments, partsOf(doc).comments);
        QVERIFY2(p.comments.first().endsWith("|Rewritten remark words"), qPrintable(p.comments.first()));
        QCOMPARE(RtfWriter::write(&again), written);

        const ExternalReaders::Reader lo = ExternalReaders::byName("LibreOffice");
        if (file != "libreoffice-parts.rtf" || ExternalReaders::find(lo).isEmpty())
            return;
        QTemporaryDir tmp;
        QFile out(tmp.filePath("ours.rtf"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(written);
        out.close();
        QString error;
        const QString converted = ExternalReaders::convert(lo, out.fileName(), "fodt", tmp, &error);
        QVERIFY2(!converted.isEmpty(), qPrintable(error));
        QFile in(converted);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString fodt = QString::fromUtf8(in.readAll());
        const QString ownDate = QRegularExpression("<dc:date>([^<]*)</dc:date>")
                                    .match(QString::fromUtf8(fixture("parts.fodt"))).captured(1);
        QVERIFY(ownDate.startsWith("2024-01-02T03:04"));
        const Seen seen = seenByLibreOffice(fodt);
        QCOMPARE(seen.comments, QStringList{"Rewritten remark words"});
        QCOMPARE(seen.authors, QStringList{"Ann Author"});
        // Word's packed date holds minutes, not seconds.
        QCOMPARE(QRegularExpression("<dc:date>([^<]*)</dc:date>").match(fodt).captured(1), ownDate.left(16) + ":00");
    }

    // The tip over a comment's range or mark: author, date and the comment's text as it is now.
    void commentTip_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("head");
        QTest::newRow("LibreOffice") << "libreoffice-parts.rtf"
                                     << "Ann Author, " + QLocale().toString(QDateTime(QDate(2024, 1, 2), QTime(3, 4)),
                                                                            QLocale::ShortFormat);
        QTest::newRow("AbiWord") << "abiword-parts.rtf" << "00-02-2024";
    }
    void commentTip()
    {
        QFETCH(QString, file);
        QFETCH(QString, head);
        QTextDocument doc;
        QVERIFY(RtfReader::read(fixture(file), &doc));
        const int range = doc.toPlainText().indexOf("range words");
        const auto [mark, length] = anchorOf(doc, RtfKeptPart::Comment);
        QVERIFY(range > 0 && mark > 0);
        for (const int at : {range, range + 10, mark})
            QCOMPARE(plainTip(RtfCommentTip::at(&doc, at)), head + "\nComment text words");
        // Outside the range, and in a note that is no comment: none.
        QCOMPARE(RtfCommentTip::at(&doc, range - 2), QString());
        QCOMPARE(RtfCommentTip::at(&doc, mark + length + 1), QString());
        QCOMPARE(RtfCommentTip::at(&doc, anchorOf(doc, RtfKeptPart::Footnote).first), QString());
        rewriteComment(doc, "Comment text", "Rewritten remark");
        QCOMPARE(plainTip(RtfCommentTip::at(&doc, range + 3)), head + "\nRewritten remark words");
        // Markup in a comment is shown as written.
        rewriteComment(doc, "Rewritten", "<b>bold</b>");
        QCOMPARE(plainTip(RtfCommentTip::at(&doc, range + 3)), head + "\n<b>bold</b> remark words");
    }

    // Corvina's file of each fixture, read by LibreOffice, AbiWord and pandoc: each part is
    // where it was (a footnote a footnote, a header a header ...). pandoc reads notes only: it
    // drops comments, text boxes, headers and hidden text from every RTF file.
    void interop_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reader");
        for (const char *reader : {"LibreOffice", "AbiWord", "pandoc"}) {
            QTest::addRow("LibreOffice's file, %s", reader) << "libreoffice-parts.rtf" << reader;
            QTest::addRow("AbiWord's file, %s", reader) << "abiword-parts.rtf" << reader;
            QTest::addRow("pandoc's file, %s", reader) << "pandoc-notes.rtf" << reader;
        }
    }
    void interop()
    {
        QFETCH(QString, file);
        QFETCH(QString, reader);
        const ExternalReaders::Reader r = ExternalReaders::byName(reader);
        if (ExternalReaders::find(r).isEmpty())
            QSKIP(qPrintable(reader + " is not installed (package " + r.package + ")"));
        QTextDocument doc;
        QVERIFY(RtfReader::read(fixture(file), &doc));
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString ours = tmp.filePath("ours.rtf");
        QFile out(ours);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(RtfWriter::write(&doc));
        out.close();
        const QString format = reader == "LibreOffice" ? "fodt" : reader == "AbiWord" ? "abw" : "native";
        QString error;
        const QString converted = ExternalReaders::convert(r, ours, format, tmp, &error);
        QVERIFY2(!converted.isEmpty(), qPrintable(error));
        QFile in(converted);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(in.readAll());
        const Seen seen = reader == "LibreOffice" ? seenByLibreOffice(text)
                          : reader == "AbiWord"   ? seenByAbiWord(text)
                                                  : seenByPandoc(text);
        const Parts want = expected(file);
        QCOMPARE(seen.notes, want.footnotes + want.endnotes);
        if (reader == "pandoc")
            return;
        QCOMPARE(seen.endnotes, want.endnotes);
        QStringList comments, authors;
        for (const QString &c : want.comments) {
            authors.append(c.section('|', 0, 0));
            comments.append(c.section('|', 1));
        }
        QCOMPARE(seen.comments, comments);
        QCOMPARE(seen.authors, authors);
        QCOMPARE(seen.textBoxes, want.textBoxes);
        QStringList headers;
        for (const QString &p : want.pages)
            headers.append(p.section(':', 1));
        QStringList seenHeaders = seen.headers;
        seenHeaders.sort();
        headers.sort();
        QCOMPARE(seenHeaders, headers);
        QCOMPARE(seen.hidden, !want.hidden.isEmpty());
    }
};

QTEST_MAIN(TestRtfNotes)
#include "tst_rtfnotes.moc"
