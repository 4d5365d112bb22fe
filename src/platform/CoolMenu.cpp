#include "platform/CoolMenu.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace {
QHash<const QWidget *, CoolMenu *> &registry()
{
    static QHash<const QWidget *, CoolMenu *> r;
    return r;
}
}

CoolMenu::CoolMenu(QWidget *window, QList<CoolMenuStyle::Image> images)
    : m_window(window), m_style(new CoolMenuStyle(std::move(images)))
{
    m_style->setParent(this);
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        decorate(bar);
    for (QMenu *menu : window->findChildren<QMenu *>())
        decorate(menu);
    // Menus made later (a new document's) are decorated when first polished.
    qApp->installEventFilter(this);
}

CoolMenu::~CoolMenu()
{
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget> &w : m_decorated)
        if (w && w->style() == m_style)
            w->setStyle(nullptr);
}

CoolMenu *CoolMenu::Install(QWidget *window, QList<CoolMenuStyle::Image> images)
{
    if (!window)
        return nullptr;
    Uninstall(window);
    auto *cool = new CoolMenu(window, std::move(images));
    registry().insert(window, cool);
    // A window that goes away takes its decoration with it.
    connect(window, &QObject::destroyed, cool, [window] { delete registry().take(window); });
    return cool;
}

void CoolMenu::Uninstall(QWidget *window)
{
    if (CoolMenu *cool = registry().take(window))
        delete cool;
}

CoolMenu *CoolMenu::of(const QWidget *window) { return registry().value(window); }

void CoolMenu::MenuFontName(QWidget *window, const QString &name)
{
    if (CoolMenu *cool = of(window)) {
        QFont f = cool->m_style->menuFont();
        f.setFamily(name);
        cool->m_style->setMenuFont(f);
        cool->applyFont();
    }
}

void CoolMenu::MenuFontSize(QWidget *window, int points)
{
    if (CoolMenu *cool = of(window); cool && points > 0) {
        QFont f = cool->m_style->menuFont();
        f.setPointSize(points);
        cool->m_style->setMenuFont(f);
        cool->applyFont();
    }
}

int CoolMenu::decoratedCount() const
{
    return int(std::count_if(m_decorated.begin(), m_decorated.end(), [](const QPointer<QWidget> &w) { return w; }));
}

void CoolMenu::applyFont()
{
    for (const QPointer<QWidget> &w : m_decorated)
        if (w)
            w->setFont(m_style->menuFont());
}

bool CoolMenu::belongs(const QWidget *w) const
{
    // The nearest decorated window above the menu owns it (the HTML editor lies inside the frame).
    for (const QObject *o = w; o; o = o->parent())
        if (o->isWidgetType() && registry().contains(static_cast<const QWidget *>(o)))
            return o == m_window;
    return false;
}

void CoolMenu::decorate(QWidget *w)
{
    if (w->style() == m_style)
        return;
    m_decorated.removeAll(nullptr);
    w->setStyle(m_style);
    w->setFont(m_style->menuFont());
    m_decorated.append(w);
}

bool CoolMenu::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::Polish || !watched->isWidgetType())
        return QObject::eventFilter(watched, e);
    auto *w = static_cast<QWidget *>(watched);
    // The menu bar's corner widgets (a maximised document's window buttons) are sized by the
    // bar's style too, so they keep clear of the send-to-tray button.
    const auto *bar = qobject_cast<QMenuBar *>(w->parent());
    if (qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w) || (bar && bar->style() == m_style)) {
        if (belongs(w))
            decorate(w);
    }
    return QObject::eventFilter(watched, e);
}
