#include "app/FrameImageList.h"

namespace FrameImageList {

QIcon trayIcon() { return QIcon(":/icons/corvina.svg"); }

QList<CoolMenuStyle::Image> images()
{
    static const struct {
        const char *tag, *icon;
    } rows[] = {
        {"&Open ...", "open"}, {"&Bold", "bold"}, {"&Calculator", "calculator"}, {"&Exit", "exit"},
        {"&Time && Date", "timedate"}, {"C&opy", "copy"}, {"&Cut", "cut"}, {"&Find ...", "find"},
        {"F&ont", "fontcolor"}, {"&Italic", "italic"}, {"&New", "new"}, {"Pa&ge Setup ...", "pagesetup"},
        {"&Paste", "paste"}, {"&Print Preview", "printpreview"}, {"P&rint ...", "print"}, {"&Redo", "redo"},
        {"&Save ...", "save"}, {"&Check Spelling ...", "spell"}, {"&Underline", "underline"},
        {"&Undo", "undo"}, {"&HTML Editor", "htmleditor"},
    };
    QList<CoolMenuStyle::Image> out;
    for (const auto &r : rows)
        out.append({QString::fromUtf8(r.tag), QIcon(QString(":/icons/%1.svg").arg(QLatin1String(r.icon)))});
    out.append({"&About", trayIcon()});
    return out;
}

} // namespace FrameImageList
