#pragma once
#include <QFont>
#include <QIcon>
#include <QList>
#include <QProxyStyle>

// The drawn look of a window's menus and menu bar: a 16-pixel icon column found by the
// images' tags, check boxes and radio buttons, embossed disabled items, etched separators,
// a drawn submenu arrow and a flat menu bar whose hot item is raised. Captions, check and
// enabled states stay the actions' own; the style only reads them.
class CoolMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    struct Image {
        QString tag;  // the caption of the item the image decorates
        QIcon icon;
    };

    // Pixels.
    static constexpr int IconSize = 16;
    static constexpr int IconColumn = IconSize + 2;
    static constexpr int IconX = 1;
    static constexpr int TextLeft = IconSize + 5;
    static constexpr int TextRightGap = 18;
    static constexpr int HighlightLeft = 19;
    static constexpr int MarkSize = 13;
    static constexpr int MarkOffset = 3;
    static constexpr int SeparatorInset = 15;
    static constexpr int SystemMenuBarHeight = 19;
    static constexpr int ArrowSize = 13;
    static constexpr int ArrowGap = 2;

    explicit CoolMenuStyle(QList<Image> images);

    void setMenuFont(const QFont &font);
    QFont menuFont() const { return m_font; }
    // The highlight of a selected item; the palette's highlight when the style was made.
    QColor selectColor() const { return m_selectColor; }
    // The image for a caption, or a null icon.
    QIcon iconFor(const QString &text) const;

    void drawControl(ControlElement element, const QStyleOption *opt, QPainter *p,
                     const QWidget *w = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *opt, const QSize &size,
                           const QWidget *w = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *opt = nullptr,
                    const QWidget *w = nullptr) const override;
    void polish(QWidget *w) override;
    using QProxyStyle::polish;

private:
    void drawPopupItem(const class QStyleOptionMenuItem *mi, QPainter *p) const;
    void drawSeparator(const QStyleOptionMenuItem *mi, QPainter *p) const;
    void drawBarItem(const QStyleOptionMenuItem *mi, QPainter *p) const;
    void drawMark(const QStyleOptionMenuItem *mi, QPainter *p, bool asCheck, bool on) const;

    QList<Image> m_images;
    QStringList m_tags;
    QFont m_font;
    QFont m_separatorFont;
    QColor m_selectColor;
};
