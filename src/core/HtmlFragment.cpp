#include "core/HtmlFragment.h"

QString HtmlFragment::insert(const QString &selection) const
{
    switch (shape) {
    case Wrap:
        return pieces.value(0) + selection + pieces.value(1);
    case Lead:
        return pieces.join(QString()) + selection;
    case Block:
        return "\r\n" + selection + pieces.join("\r\n");
    case Lines:
        return selection + pieces.join("\r\n");
    case None:
        break;
    }
    return selection;
}
