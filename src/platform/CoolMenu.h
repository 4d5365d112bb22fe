#pragma once
#include "platform/CoolMenuStyle.h"

#include <QObject>
#include <QPointer>

class QWidget;

// Decorates the menus of one top-level window with CoolMenuStyle: its menu bars and every pop-up
// menu that belongs to it, including menus created after Install (the document windows'). A
// window is decorated from Install until Uninstall.
class CoolMenu : public QObject {
    Q_OBJECT
public:
    // Replaces an earlier decoration of the same window. Nothing for nullptr.
    static CoolMenu *Install(QWidget *window, QList<CoolMenuStyle::Image> images);
    static void Uninstall(QWidget *window);
    static CoolMenu *of(const QWidget *window);
    static void MenuFontName(QWidget *window, const QString &name);
    static void MenuFontSize(QWidget *window, int points);

    CoolMenuStyle *style() const { return m_style; }
    // Menus and menu bars carrying the style now.
    int decoratedCount() const;

    ~CoolMenu() override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    CoolMenu(QWidget *window, QList<CoolMenuStyle::Image> images);
    bool belongs(const QWidget *w) const;
    void decorate(QWidget *w);
    void applyFont();

    QPointer<QWidget> m_window;
    CoolMenuStyle *m_style;
    QList<QPointer<QWidget>> m_decorated;
};
