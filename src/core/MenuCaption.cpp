#include "core/MenuCaption.h"

MenuCaption MenuCaption::parse(const QString &caption)
{
    MenuCaption c;
    QString rest = caption;
    const QChar first = rest.isEmpty() ? QChar() : rest.front();
    if (first == '#') {
        c.mark = Mark::Check;
        rest.remove(0, 1);
    } else if (first == '*') {
        c.mark = Mark::Radio;
        rest.remove(0, 1);
    } else if (first == '-') {
        c.separator = true;
        rest.remove(0, 1);
    } else if (rest.size() >= 3 && first == '&' && rest[1] >= '1' && rest[1] <= '9' && rest[2] == ' ') {
        c.mark = Mark::Radio;
    }
    const int bar1 = rest.indexOf('|');
    const int bar2 = bar1 < 0 ? -1 : rest.indexOf('|', bar1 + 1);
    if (bar2 >= 0) {
        c.help = rest.mid(bar1 + 1, bar2 - bar1 - 1);
        rest = rest.mid(bar2 + 1);
    }
    c.text = rest;
    return c;
}

QString MenuCaption::compose() const
{
    QString out;
    if (separator)
        out = "-";
    else if (mark == Mark::Check)
        out = "#";
    else if (mark == Mark::Radio && !(text.size() >= 3 && text[0] == '&' && text[1] >= '1' && text[1] <= '9' && text[2] == ' '))
        out = "*";
    if (!help.isEmpty())
        out += "|" + help + "|";
    return out + text;
}

int MenuCaption::iconIndex(const QStringList &tags, const QString &text)
{
    for (int i = 0; i < tags.size(); ++i) {
        const QString &tag = tags[i];
        if (tag.isEmpty())
            continue;
        const int n = std::min(tag.size(), text.size());
        if (QStringView(tag).left(n).compare(QStringView(text).left(n), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QChar MenuCaption::accessKeyOf(const QString &text)
{
    const int amp = text.indexOf('&');
    return amp >= 0 && amp + 1 < text.size() ? text[amp + 1] : QChar();
}

MenuCaption::KeyChoice MenuCaption::accessKey(const QStringList &texts, QChar key, int current)
{
    QList<int> hits;
    for (int i = 0; i < texts.size(); ++i) {
        const QChar k = accessKeyOf(texts[i]);
        if (!k.isNull() && k.toCaseFolded() == key.toCaseFolded())
            hits << i;
    }
    if (hits.isEmpty())
        return {};
    if (hits.size() == 1)
        return {hits.first(), true};
    return {hits.contains(current) ? current : hits.first(), false};
}
