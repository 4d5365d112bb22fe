#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextListFormat>
#include <optional>
#include <utility>
#include <vector>

class QTextDocument;
class QTextList;

// Character properties of an RTF group, as the reader tracks them.
struct RtfCharState {
    int font = -1;        // font table number; -1 = the document's default font
    int halfPoints = 24;  // \fs
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    qint8 vertical = 0;   // 1 superscript, 2 subscript
    int offsetTwips = 0;  // \up / \dn, exact through \corvinaup
    int foreground = -1;  // colour table index; -1 or an "auto" entry = none
    int background = -1;
    int link = -1;        // index into the link addresses
    bool operator==(const RtfCharState &) const = default;
};

// Twips beyond this are nonsense from a damaged file; keep the layout sane.
constexpr int RtfMaxIndentTwips = 31680 * 2;

// Paragraph properties of an RTF group.
struct RtfParaState {
    qint8 align = 0; // 0 left, 1 right, 2 centre, 3 justify
    int left = 0, right = 0, first = 0; // twips
    int ls = 0, level = 0;              // \ls \ilvl
    bool pn = false;                    // old-style \pn numbering present
    int pnStyle = 0;                    // QTextListFormat::Style, 0 = no number
    int pnLevel = 0;
    bool operator==(const RtfParaState &) const = default;
};

// What the header tables of the file define, shared by the parser and the builder.
struct RtfTables {
    struct Font { QString name; int codePage = 0; };
    QHash<int, Font> fonts;
    int defaultFont = 0;
    QList<QColor> colours;          // invalid = "auto"
    QStringList links;
    QHash<int, QList<int>> lists;   // \listid -> \levelnfc of each level
    QHash<int, int> overrides;      // \ls -> \listid

    // Style of a paragraph's list, or nullopt when it is no list item. A list item without a
    // number yields ListStyleUndefined.
    std::optional<QTextListFormat::Style> listStyle(const RtfParaState &p, qint64 *key) const;
};

// Builds the document with one cursor, inserting whole runs of text.
class RtfDocBuilder {
public:
    RtfDocBuilder(QTextDocument *doc, const RtfTables *tables);

    void text(const QChar *chars, qsizetype n, const RtfCharState &cs, const RtfParaState &ps);
    // Text of {\listtext}/{\pntext}: kept only if the paragraph turns out not to be a list item.
    void listText(const QChar *chars, qsizetype n, const RtfCharState &cs);
    void image(const QTextImageFormat &fmt, const RtfParaState &ps);
    void paragraphEnd(const RtfParaState &ps);
    // \sect, \page: end the paragraph unless it is still empty.
    void softParagraphEnd(const RtfParaState &ps);
    void finish(const RtfParaState &ps);

private:
    void startContent(const RtfParaState &ps);
    void resolveListText(const RtfParaState &ps);
    void flushRun();
    QTextCharFormat charFormat(const RtfCharState &cs);
    void applyParagraph(const RtfParaState &ps);

    QTextDocument *m_doc;
    const RtfTables *m_tables;
    QTextCursor m_cursor;
    QString m_run;
    RtfCharState m_runState;
    bool m_pendingBreak = false;   // a \par seen; the next content opens a new block
    bool m_paraHasContent = false;
    bool m_listTextDecided = false;
    std::vector<std::pair<QString, RtfCharState>> m_listText;
    std::vector<std::pair<RtfCharState, QTextCharFormat>> m_formatCache;
    size_t m_formatCacheNext = 0;
    QHash<qint64, QTextList *> m_openLists; // lists continuing from the paragraph above
    RtfParaState m_lastPara;             // for a last paragraph without \par
};
