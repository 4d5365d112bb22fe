#pragma once
#include "core/RtfDocBuilder.h"
#include "core/RtfTokenizer.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <map>
#include <memory>
#include <vector>

class QTextDocument;

// Reads the tokens of an RTF file into a document through RtfDocBuilder. Keeps a bounded
// stack of group states; what it does not understand it skips.
class RtfParser {
public:
    RtfParser(const QByteArray &rtf, QTextDocument *doc);
    void run();

    enum class Dest : quint8 {
        Normal, Skip, FontTable, ColorTable, ListTable, ListOverride, ListText, Pn,
        FieldInst, Pict, Shape, ShapeName, ShapeValue, ObjectFile
    };

private:
    struct State {
        RtfCharState chr;
        RtfParaState para;
        Dest dest = Dest::Normal;
        qint8 uc = 1;
        int field = -1;
    };
    struct Field { QString instruction; int link = -1; };
    struct Picture {
        enum Kind { Unknown, Png, Jpeg, Wmf, Emf } kind = Unknown;
        int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
        QByteArray data;
        int nibble = -1;
        QString objectFile;
        bool inShape = false;
    };

    State &top() { return m_stack.back(); }
    void groupOpen();
    void groupClose();
    void onWord(const RtfToken &t);
    void onSymbol(char c);
    void onText(const char *p, qsizetype n);
    void onHexByte(unsigned char b);
    void onBinary(const char *p, qsizetype n);
    bool destinationWord(int kw, const RtfToken &t);
    bool characterWord(int kw, const RtfToken &t);
    bool paragraphWord(int kw, const RtfToken &t);
    void tableWord(int kw, const RtfToken &t);
    void pictWord(int kw, const RtfToken &t);
    void pnWord(int kw, const RtfToken &t);

    void output(const QChar *chars, qsizetype n);
    void outputChar(char16_t c) { const QChar q(c); output(&q, 1); }
    void flushBytes();
    int currentCodePage() const;
    QStringDecoder *decoderFor(int codePage);
    void endFontEntry();
    void finishField(const State &closed);
    void finishPicture();
    bool bodyDest() const;

    RtfTokenizer m_tok;
    QTextDocument *m_doc;
    RtfTables m_tables;
    RtfDocBuilder m_builder;
    std::vector<State> m_stack;
    int m_skipDepth = 0;         // groups inside a skipped group, or beyond the nesting cap
    bool m_groupStart = false;
    bool m_ignorable = false;
    int m_ucSkip = 0;
    int m_ansiCodePage = 1252;

    QByteArray m_bytes;          // \'hh bytes waiting to be decoded together
    int m_bytesCodePage = 1252;
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
    QString m_buffer;

    int m_fontId = -1;
    int m_fontCodePage = 0;
    QString m_fontName;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;
    struct ListEntry { int id = -1; QList<int> nfc; };
    std::vector<ListEntry> m_listEntries;
    std::vector<std::pair<int, int>> m_overrideEntries; // listid, ls
    RtfParaState m_pn;

    std::vector<Field> m_fields;
    Picture m_pict;
    QString m_shapeProperty;
    bool m_shapeHasPicture = false;
    int m_shapeWidth = 0, m_shapeHeight = 0, m_shapeLeft = 0, m_shapeTop = 0;
    QString m_objectFile;
    QHash<QByteArray, QString> m_imageNames; // picture bytes already added, by digest
};
