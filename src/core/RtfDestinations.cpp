#include "core/RtfDestinations.h"

#include "core/RtfKeywords.h"
#include "core/RtfProperties.h"

using enum RtfKeywords::Kw;

RtfDestinations::RtfDestinations(RtfTables *tables, RtfSink *sink)
    : m_tables(tables), m_sink(sink), m_tableReader(tables), m_styles(tables)
{
}

void RtfDestinations::open(int kw, RtfGroupState &s)
{
    const bool body = s.inBody();
    switch (kw) {
    case k_fonttbl:
        s.dest = Dest::FontTable;
        m_tableReader.startFontTable();
        break;
    case k_colortbl:
        s.dest = Dest::ColorTable;
        m_tableReader.startColourTable();
        break;
    case k_listtable: s.dest = Dest::ListTable; break;
    case k_listoverridetable: s.dest = Dest::ListOverride; break;
    case k_listtext:
    case k_pntext: s.dest = s.dest == Dest::Normal ? Dest::ListText : Dest::Skip; break;
    case k_pn:
        s.dest = Dest::Pn;
        m_pn = RtfParaState();
        break;
    case k_field:
        if (const int field = m_fields.open(); field >= 0)
            s.field = field;
        break;
    case k_fldinst: s.dest = s.field >= 0 && body ? Dest::FieldInst : Dest::Skip; break;
    case k_fldrslt:
        if (s.dest == Dest::FieldInst)
            break;
        s.dest = body ? Dest::Normal : s.dest;
        if (s.field >= 0 && m_fields.link(s.field) >= 0)
            s.chr.link = m_fields.link(s.field);
        break;
    case k_pict:
        if (!body || (s.dest != Dest::Normal && m_pictures.shapeHasPicture())) {
            s.dest = Dest::Skip;
        } else {
            const bool inShape = s.dest != Dest::Normal;
            s.dest = Dest::Pict;
            m_pictures.startPicture(inShape);
        }
        break;
    case k_shp:
        if (body) {
            s.dest = Dest::Shape;
            m_pictures.startShape();
        } else {
            s.dest = Dest::Skip;
        }
        break;
    case k_shpinst:
        if (!body)
            s.dest = Dest::Skip;
        else if (s.dest == Dest::Normal) {
            s.dest = Dest::Shape;
            m_pictures.startShapeInstance();
        }
        break;
    case k_nesttableprops: // a nested table's row properties, read as the body's
    case k_shppict:
    case k_object:
    case k_result:
        if (!body)
            s.dest = Dest::Skip;
        break;
    case k_sp:
        if (s.dest != Dest::Shape)
            s.dest = Dest::Skip;
        break;
    case k_sn:
        if (s.dest == Dest::Shape) {
            s.dest = Dest::ShapeName;
            m_pictures.startShapeName();
        } else {
            s.dest = Dest::Skip;
        }
        break;
    case k_sv:
        s.dest = (s.dest == Dest::Shape && !m_pictures.shapeHasPicture() && m_pictures.propertyIsPicture())
                     ? Dest::ShapeValue
                     : Dest::Skip;
        break;
    case k_shprslt:
        s.dest = (s.dest == Dest::Shape && !m_pictures.shapeHasPicture()) ? Dest::Normal : Dest::Skip;
        break;
    case k_stylesheet: s.dest = s.dest == Dest::Normal ? Dest::StyleSheet : Dest::Skip; break;
    case k_info: s.dest = s.dest == Dest::Normal ? Dest::Info : Dest::Skip; break;
    case k_title:
    case k_author:
        // A later group says it again (LibreOffice writes the author twice): the last one counts.
        if (s.dest == Dest::Info)
            (kw == k_title ? m_tables->title : m_tables->author).clear();
        s.dest = s.dest != Dest::Info ? Dest::Skip : kw == k_title ? Dest::InfoTitle : Dest::InfoAuthor;
        break;
    case k_bkmkstart:
    case k_bkmkend:
        // Bookmarks of the body only: those in other destinations have no place to mark.
        s.dest = s.dest != Dest::Normal ? Dest::Skip : kw == k_bkmkstart ? Dest::BookmarkStart : Dest::BookmarkEnd;
        m_bookmarkName.clear();
        break;
    case k_corvinaobjfile:
        // Outside a picture: names the embedded object of the picture that follows.
        s.dest = body ? Dest::ObjectFile : Dest::Skip;
        m_pictures.startObjectFile();
        break;
    case k_corvinapicsrc:
        s.dest = body ? Dest::ObjectFile : Dest::Skip;
        m_pictures.startSource();
        break;
    default:
        s.dest = Dest::Skip;
        break;
    }
}

bool RtfDestinations::word(int kw, bool destination, const RtfToken &t, RtfGroupState &s)
{
    switch (s.dest) {
    case Dest::FontTable:
    case Dest::ColorTable:
    case Dest::ListTable:
    case Dest::ListOverride:
        if (destination)
            s.dest = Dest::Skip;
        else if (s.dest == Dest::FontTable)
            m_tableReader.fontWord(kw, t);
        else if (s.dest == Dest::ColorTable)
            m_tableReader.colourWord(kw, t);
        else if (s.dest == Dest::ListTable)
            m_tableReader.listWord(kw, t);
        else
            m_tableReader.overrideWord(kw, t);
        return true;
    case Dest::StyleSheet:
        if (destination)
            s.dest = Dest::Skip;
        else
            m_styles.word(kw, t);
        return true;
    case Dest::Pn:
        if (destination)
            s.dest = Dest::Skip;
        else
            RtfProperties::pnWord(kw, t, m_pn);
        return true;
    case Dest::Pict:
        if (kw == k_corvinaobjfile || kw == k_corvinapicsrc) {
            s.dest = Dest::ObjectFile;
            if (kw == k_corvinapicsrc)
                m_pictures.startSource();
            else
                m_pictures.startObjectFile();
        } else if (destination)
            s.dest = Dest::Skip;
        else
            m_pictures.pictWord(kw, t);
        return true;
    default:
        return false;
    }
}

void RtfDestinations::text(const QChar *chars, qsizetype n, const RtfGroupState &s, bool inPicture)
{
    switch (s.dest) {
    case Dest::FieldInst:
        m_fields.appendInstruction(s.field, chars, n);
        break;
    case Dest::FontTable:
        m_tableReader.fontText(chars, n);
        break;
    case Dest::ColorTable:
        m_tableReader.colourText(chars, n);
        break;
    case Dest::ShapeName:
        m_pictures.shapeNameText(chars, n);
        break;
    case Dest::ObjectFile:
        m_pictures.objectFileText(inPicture, chars, n);
        break;
    case Dest::StyleSheet:
        m_styles.text(chars, n);
        break;
    case Dest::InfoTitle:
        if (m_tables->title.size() < 4096)
            m_tables->title.append(chars, n);
        break;
    case Dest::InfoAuthor:
        if (m_tables->author.size() < 4096)
            m_tables->author.append(chars, n);
        break;
    case Dest::BookmarkStart:
    case Dest::BookmarkEnd:
        if (m_bookmarkName.size() < 1024)
            m_bookmarkName.append(chars, n);
        break;
    default:
        break;
    }
}

void RtfDestinations::close(const RtfGroupState &closed, RtfGroupState &parent)
{
    switch (closed.dest) {
    case Dest::FontTable:
        m_tableReader.endFontEntry();
        break;
    case Dest::FieldInst:
        if (parent.dest != Dest::FieldInst)
            m_fields.finish(closed.field, m_tables->links);
        break;
    case Dest::Pict:
        if (parent.dest != Dest::Pict)
            m_sink->picture(m_pictures.finish(), parent.para);
        break;
    case Dest::Pn:
        if (parent.dest != Dest::Pn) {
            parent.para.pn = true;
            parent.para.pnStyle = m_pn.pnStyle;
            parent.para.pnLevel = m_pn.pnLevel;
        }
        break;
    case Dest::ListTable:
        if (parent.dest != Dest::ListTable)
            m_tableReader.endListTable();
        break;
    case Dest::ListOverride:
        if (parent.dest != Dest::ListOverride)
            m_tableReader.endOverrideTable();
        break;
    case Dest::StyleSheet:
        if (parent.dest == Dest::StyleSheet)
            m_styles.endEntry();
        break;
    case Dest::BookmarkStart:
    case Dest::BookmarkEnd:
        if (parent.dest == Dest::Normal) {
            if (!m_bookmarkName.trimmed().isEmpty())
                m_sink->bookmark(m_bookmarkName.trimmed(), closed.dest == Dest::BookmarkStart);
            m_bookmarkName.clear();
        }
        break;
    default:
        break;
    }
}
