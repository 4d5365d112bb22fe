#pragma once
#include <QByteArray>
#include <QTextCharFormat>

// The underline kinds of RTF and how the document keeps them: as Qt's underline style where
// Qt has one, and as the RTF word in TextFormats::UnderlineKindProperty where it has none
// (double, thick, word-only), so that saving writes the same kind back.
class RtfUnderlines {
public:
    // The kind of an underline keyword (RtfKeywords::Kw), 0 when `kw` is none.
    static int kindOf(int kw);
    // Sets the underline of kind `kind` on `f`.
    static void apply(int kind, QTextCharFormat &f);
    // The control word for the underline of `f`, without the backslash; empty when none.
    static QByteArray wordFor(const QTextCharFormat &f);
};
