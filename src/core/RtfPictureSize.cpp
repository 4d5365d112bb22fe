#include "core/RtfPictureSize.h"

#include <QtMath>
#include <utility>

namespace {

// In the order words() writes them.
constexpr std::pair<const char *, int RtfPictureSize::*> Words[] = {
    {"picw", &RtfPictureSize::picw},         {"pich", &RtfPictureSize::pich},
    {"picwgoal", &RtfPictureSize::goalw},    {"pichgoal", &RtfPictureSize::goalh},
    {"picscalex", &RtfPictureSize::scalex},  {"picscaley", &RtfPictureSize::scaley},
};

} // namespace

QByteArray RtfPictureSize::words() const
{
    QByteArray out;
    for (const auto &[name, member] : Words) {
        if (this->*member == 100 && (member == &RtfPictureSize::scalex || member == &RtfPictureSize::scaley))
            continue; // the default
        out += '\\';
        out += name;
        out += QByteArray::number(this->*member);
    }
    return out;
}

RtfPictureSize RtfPictureSize::fromWords(QByteArrayView words)
{
    RtfPictureSize size;
    qsizetype i = 0;
    while ((i = words.indexOf('\\', i)) >= 0) {
        qsizetype j = ++i;
        while (j < words.size() && words[j] >= 'a' && words[j] <= 'z')
            ++j;
        const QByteArrayView name = words.sliced(i, j - i);
        qsizetype k = j;
        if (k < words.size() && words[k] == '-')
            ++k;
        while (k < words.size() && words[k] >= '0' && words[k] <= '9' && k - j < 9)
            ++k;
        bool ok = false;
        const int value = words.sliced(j, k - j).toInt(&ok);
        if (ok)
            for (const auto &[known, member] : Words)
                if (name == QByteArrayView(known))
                    size.*member = value;
        i = k;
    }
    return size;
}

QSize RtfPictureSize::shownTwips() const
{
    return {qRound(goalw * scalex / 100.0), qRound(goalh * scaley / 100.0)};
}
