#pragma once
#include <QDebug>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

// Finding text in a document by content, for tests that check formatting.
namespace DocQueries {

inline QTextBlock blockWith(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(text))
            return b;
    return QTextBlock();
}

inline QTextCharFormat formatOf(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    return QTextCharFormat();
}

// Text, paragraphs, bullets and formats of a document as one text, adjacent runs of one format
// taken together: equal for documents that look and behave alike.
inline QString fingerprint(const QTextDocument &doc)
{
    QString out;
    QDebug d(&out);
    auto props = [](const QTextFormat &f) {
        QMap<int, QVariant> p = f.properties();
        p.remove(QTextFormat::ObjectIndex);
        return p;
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextList *list = b.textList();
        d << "\n[" << props(b.blockFormat()) << (list ? int(list->format().style()) : 0)
          << (list && b.previous().isValid() && b.previous().textList() == list) << props(b.charFormat()) << "]";
        QString text;
        QMap<int, QVariant> format;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const auto p = props(it.fragment().charFormat());
            if (!text.isEmpty() && p != format) {
                d << text << format;
                text.clear();
            }
            text += it.fragment().text();
            format = p;
        }
        if (!text.isEmpty())
            d << text << format;
    }
    return out;
}

} // namespace DocQueries
