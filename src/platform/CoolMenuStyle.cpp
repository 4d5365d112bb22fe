#include "platform/CoolMenuStyle.h"
#include "core/MenuCaption.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <qdrawutil.h>

namespace {

QColor menuColour(const QStyleOption *o) { return o->palette.color(QPalette::Button); }
QColor light(const QStyleOption *o) { return o->palette.color(QPalette::Light); }
QColor shadow(const QStyleOption *o) { return o->palette.color(QPalette::Dark); }

void thinFrame(QPainter *p, const QRect &r, const QStyleOption *o, bool raised)
{
    qDrawShadeRect(p, r, o->palette, !raised, 1);
}

// The icon's silhouette, for disabled items.
QPixmap silhouette(const QPixmap &pm, const QColor &c)
{
    QPixmap out(pm.size());
    out.fill(Qt::transparent);
    QPainter q(&out);
    q.drawPixmap(0, 0, pm);
    q.setCompositionMode(QPainter::CompositionMode_SourceIn);
    q.fillRect(out.rect(), c);
    return out;
}

} // namespace

CoolMenuStyle::CoolMenuStyle(QList<Image> images)
    : QProxyStyle(QStyleFactory::create("Fusion")), m_images(std::move(images))
{
    for (const Image &i : m_images)
        m_tags << i.tag;
    m_font = QFont("Tahoma");
    m_font.setPointSize(8);
    m_separatorFont = QFont("Small Fonts");
    m_separatorFont.setPixelSize(11);
    m_selectColor = QApplication::palette().color(QPalette::Highlight);
}

void CoolMenuStyle::setMenuFont(const QFont &font) { m_font = font; }

QIcon CoolMenuStyle::iconFor(const QString &text) const
{
    const int i = MenuCaption::iconIndex(m_tags, text);
    return i >= 0 ? m_images[i].icon : QIcon();
}

void CoolMenuStyle::polish(QWidget *w)
{
    QProxyStyle::polish(w);
    if (qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w))
        w->setFont(m_font);
}

int CoolMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *opt, const QWidget *w) const
{
    switch (metric) {
    case PM_MenuPanelWidth: return 3;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarPanelWidth:
    case PM_MenuBarItemSpacing: return 0;
    case PM_MenuBarHMargin: return 2;
    case PM_MenuBarVMargin: return 1;
    case PM_SmallIconSize: return IconSize;
    // The window buttons of a maximised document in the menu bar, as small as the system's.
    case PM_TitleBarButtonSize: return IconSize;
    default: return QProxyStyle::pixelMetric(metric, opt, w);
    }
}

QSize CoolMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *opt, const QSize &size,
                                      const QWidget *w) const
{
    const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    if (!mi || (type != CT_MenuItem && type != CT_MenuBarItem))
        return QProxyStyle::sizeFromContents(type, opt, size, w);
    const QFontMetrics fm(m_font);
    const int rowHeight = std::max(fm.height(), SystemMenuBarHeight);
    const MenuCaption c = MenuCaption::parse(mi->text);
    const QString shown = c.text.section('\t', 0, 0);
    const int textWidth = fm.size(Qt::TextShowMnemonic | Qt::TextSingleLine, shown).width();
    if (type == CT_MenuBarItem)
        return {textWidth + 12, rowHeight};
    if (mi->menuItemType == QStyleOptionMenuItem::Separator || c.separator)
        return {1, std::max(fm.height() + 1, SystemMenuBarHeight / 2)};
    if (c.text.startsWith('!'))
        return {1, 1};
    // The shortcut column is added by the menu itself; a gap keeps it off the caption.
    const int gap = c.text.contains('\t') ? fm.horizontalAdvance("  ") : 0;
    return {textWidth + 42 + gap, rowHeight};
}

void CoolMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *opt, QPainter *p,
                                  const QWidget *w) const
{
    switch (element) {
    case PE_PanelMenuBar:
        p->fillRect(opt->rect, menuColour(opt));
        return;
    case PE_FrameMenu:
    case PE_PanelMenu:
        p->fillRect(opt->rect, menuColour(opt));
        qDrawWinPanel(p, opt->rect, opt->palette, false);
        return;
    default: QProxyStyle::drawPrimitive(element, opt, p, w);
    }
}

void CoolMenuStyle::drawControl(ControlElement element, const QStyleOption *opt, QPainter *p,
                                const QWidget *w) const
{
    const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
    switch (element) {
    case CE_MenuItem:
        if (mi) {
            p->save();
            if (mi->menuItemType == QStyleOptionMenuItem::Separator || MenuCaption::parse(mi->text).separator)
                drawSeparator(mi, p);
            else
                drawPopupItem(mi, p);
            p->restore();
            return;
        }
        break;
    case CE_MenuBarItem:
        if (mi) {
            p->save();
            drawBarItem(mi, p);
            p->restore();
            return;
        }
        break;
    case CE_MenuBarEmptyArea:
    case CE_MenuEmptyArea:
        p->fillRect(opt->rect, menuColour(opt));
        return;
    default: break;
    }
    QProxyStyle::drawControl(element, opt, p, w);
}

void CoolMenuStyle::drawSeparator(const QStyleOptionMenuItem *mi, QPainter *p) const
{
    const QRect r = mi->rect;
    p->fillRect(r, menuColour(mi));
    const int y = r.top() + r.height() / 2 - 1;
    const int x1 = r.left() + SeparatorInset, x2 = r.right() - SeparatorInset;
    p->setPen(shadow(mi));
    p->drawLine(x1, y, x2, y);
    p->setPen(light(mi));
    p->drawLine(x1, y + 1, x2, y + 1);
    const QString text = MenuCaption::parse(mi->text).text;
    if (text.isEmpty())
        return;
    const QString shown = " " + text + " ";
    p->setFont(m_separatorFont);
    const QRect box = QFontMetrics(m_separatorFont).boundingRect(r, Qt::AlignCenter | Qt::TextSingleLine, shown);
    p->fillRect(box.translated(1, 1), menuColour(mi));
    p->setPen(light(mi));
    p->drawText(r.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, shown);
    p->setPen(shadow(mi));
    p->drawText(r, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

void CoolMenuStyle::drawMark(const QStyleOptionMenuItem *mi, QPainter *p, bool asCheck, bool on) const
{
    QStyleOptionButton box;
    box.palette = mi->palette;
    box.rect = QRect(mi->rect.left() + MarkOffset, mi->rect.top() + MarkOffset, MarkSize, MarkSize);
    box.state = (mi->state & State_Enabled) | (on ? State_On : State_Off);
    baseStyle()->drawPrimitive(asCheck ? PE_IndicatorCheckBox : PE_IndicatorRadioButton, &box, p, nullptr);
}

void CoolMenuStyle::drawPopupItem(const QStyleOptionMenuItem *mi, QPainter *p) const
{
    const QRect r = mi->rect;
    const MenuCaption c = MenuCaption::parse(mi->text);
    const bool enabled = mi->state & State_Enabled;
    const bool selected = mi->state & State_Selected;
    const bool checked = mi->checked;
    const bool asMark = c.mark != MenuCaption::Mark::None || mi->checkType != QStyleOptionMenuItem::NotCheckable;
    const bool asCheck = c.mark == MenuCaption::Mark::Check ||
                         (c.mark == MenuCaption::Mark::None && mi->checkType == QStyleOptionMenuItem::NonExclusive);
    p->fillRect(r, menuColour(mi));
    if (c.text.startsWith('!'))
        return;

    // Icon column.
    const QIcon icon = iconFor(c.text);
    bool column = false;
    const QRect iconColumn(r.left(), r.top(), IconColumn, r.height());
    if (!icon.isNull()) {
        column = true;
        p->fillRect(iconColumn, checked && !selected ? light(mi) : menuColour(mi));
        if (selected && enabled)
            thinFrame(p, iconColumn, mi, true);
        if (checked)
            thinFrame(p, iconColumn, mi, false);
        const QPixmap pm = icon.pixmap(IconSize, IconSize);
        const QPoint at(r.left() + IconX, r.top() + (r.height() - IconSize) / 2);
        if (enabled) {
            p->drawPixmap(at, pm);
        } else {
            p->drawPixmap(at + QPoint(1, 1), silhouette(pm, light(mi)));
            p->drawPixmap(at, silhouette(pm, shadow(mi)));
        }
    } else if (checked || asMark) {
        column = true;
        p->fillRect(iconColumn.adjusted(-1, 0, 1, 0), selected && enabled ? m_selectColor : menuColour(mi));
        drawMark(mi, p, asCheck, checked);
    }

    // Highlight.
    if (selected && enabled) {
        QRect h = r;
        if (column)
            h.setLeft(r.left() + HighlightLeft);
        p->fillRect(h, m_selectColor);
    }

    // Text, and the shortcut right-aligned after a tab.
    const QRect textRect(r.left() + TextLeft, r.top(), r.width() - TextLeft - TextRightGap, r.height());
    const QString left = c.text.section('\t', 0, 0);
    const QString right = c.text.section('\t', 1);
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    p->setFont(m_font);
    auto text = [&](const QRect &at) {
        p->drawText(at, flags | Qt::AlignLeft, left);
        if (!right.isEmpty())
            p->drawText(at, flags | Qt::AlignRight, right);
    };
    if (!enabled) {
        p->setPen(light(mi));
        text(textRect.translated(1, 1));
        p->setPen(mi->palette.color(QPalette::Disabled, QPalette::WindowText));
    } else {
        p->setPen(selected ? mi->palette.color(QPalette::HighlightedText) : mi->palette.color(QPalette::WindowText));
    }
    text(textRect);

    if (mi->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // A right-pointing triangle in a 13-pixel cell at the right edge.
        const QRect cell(r.right() - ArrowGap - ArrowSize + 1, r.top() + ArrowGap, ArrowSize, ArrowSize);
        const QPoint c0 = cell.center();
        const QPolygon tri({QPoint(c0.x() - 2, c0.y() - 4), QPoint(c0.x() + 2, c0.y()), QPoint(c0.x() - 2, c0.y() + 4)});
        p->setBrush(p->pen().color());
        p->setRenderHint(QPainter::Antialiasing, false);
        p->drawPolygon(tri);
    }
}

void CoolMenuStyle::drawBarItem(const QStyleOptionMenuItem *mi, QPainter *p) const
{
    const QRect r = mi->rect;
    p->fillRect(r, menuColour(mi));
    const bool open = (mi->state & State_Selected) && (mi->state & State_Sunken);
    const bool hot = (mi->state & State_Selected) && !open;
    QRect textRect = r;
    if (open) {
        thinFrame(p, r, mi, false);
        textRect.translate(2, 1);
    } else if (hot) {
        thinFrame(p, r, mi, true);
    }
    p->setFont(m_font);
    p->setPen(mi->palette.color(mi->state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p->drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, mi->text);
}
