#pragma once
#include "core/RtfImages.h"
#include "core/RtfSink.h"
#include "core/RtfTableBuilder.h"
#include "core/RtfTables.h"

#include <QHash>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <memory>
#include <utility>
#include <vector>

class QTextDocument;
class QTextList;

// Builds the document with one cursor, inserting whole runs of text.
class RtfDocBuilder : public RtfSink {
public:
    RtfDocBuilder(QTextDocument *doc, const RtfTables *tables);

    void text(const QChar *chars, qsizetype n, const RtfCharState &cs, const RtfParaState &ps) override;
    void listText(const QChar *chars, qsizetype n, const RtfCharState &cs) override;
    void picture(const RtfPicture &pic, const RtfParaState &ps) override;
    void paragraphEnd(const RtfParaState &ps) override;
    void softParagraphEnd(const RtfParaState &ps) override;
    void finish(const RtfParaState &ps) override;
    void pageBreak(bool section) override;
    void bookmark(const QString &name, bool start) override;
    void cellEnd(const RtfParaState &ps, int depth) override;
    void rowEnd(const RtfParaState &ps, const RtfRowDef &row, int depth) override;
    void rowStart() override { m_rowOpen = true; }

private:
    void startContent(const RtfParaState &ps);
    void resolveListText(const RtfParaState &ps);
    void flushRun();
    QTextCharFormat charFormat(const RtfCharState &cs);
    void applyParagraph(const RtfParaState &ps);
    void applyParagraphExtras(const RtfParaState &ps, QTextBlockFormat &bf);
    void applyBookmarks();
    // Bookmarks of the table level being closed: those that ended in it name their text in the
    // cells' document, which the table takes over; the others are dropped.
    void applyTableBookmarks();
    // Opens or closes tables until `depth` are open. The cells of an open table are read into
    // its scratch document; a table closed is laid into the document around it.
    void enterTables(int depth);
    void openTable();
    void closeTable();

    const RtfTables *m_tables;
    QTextCursor m_cursor;
    RtfImages m_images;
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
    bool m_breakNext = false;            // \page or \sect: the next paragraph starts a page
    bool m_sectionNext = false;          // \sect: ... and a section
    bool m_sectionPage = true;           // the next paragraph is the first of its section
    // `depth`: the table nesting it started in; positions are in that level's document.
    struct Bookmark { QString name; int from = -1, to = -1; size_t depth = 0; };
    std::vector<Bookmark> m_bookmarks;
    std::vector<size_t> m_bookmarksAtNext; // started before the next paragraph's first content
    static void applyBookmark(QTextDocument *doc, const Bookmark &b, int openEnd);
    struct TableLevel {
        std::unique_ptr<RtfTableBuilder> table;
        QTextCursor outer; // and the reading state of the document around the table
        bool pendingBreak, paraHasContent, listTextDecided;
        QHash<qint64, QTextList *> openLists;
    };
    std::vector<TableLevel> m_tableLevels; // the tables open, outermost first
    bool m_rowOpen = false; // between \trowd and \row: in a table, \intbl or not
};
