#pragma once
#include "core/RtfImages.h"
#include "core/RtfSink.h"
#include "core/RtfTables.h"

#include <QHash>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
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

private:
    void startContent(const RtfParaState &ps);
    void resolveListText(const RtfParaState &ps);
    void flushRun();
    QTextCharFormat charFormat(const RtfCharState &cs);
    void applyParagraph(const RtfParaState &ps);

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
};
