#include "html/Browser.h"
#include "core/BrowserProgress.h"
#include "platform/PlatformMap.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineView>

QPointer<Browser> Browser::s_instance;

namespace {
int tx(double twips) { return PlatformMap::twipsToPixelsX(twips); }
int ty(double twips) { return PlatformMap::twipsToPixelsY(twips); }
} // namespace

Browser *Browser::instance() { return s_instance; }

Browser *Browser::create(QWidget *frame)
{
    if (!s_instance)
        s_instance = new Browser(frame);
    return s_instance;
}

QString Browser::homeAddress()
{
    const QString start = QUrl::fromLocalFile(PlatformMap::dataFile("Others/start.html")).toString();
    return Services::settings().get("Browser", "Home", start);
}

QString Browser::searchAddress()
{
    return Services::settings().get("Browser", "Search", "https://duckduckgo.com/");
}

Browser::Browser(QWidget *frame) : QMainWindow(frame, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption);
    const QFont tahoma("Tahoma", 9);
    auto *central = new QWidget(this);
    setCentralWidget(central);
    central->installEventFilter(this);

    CoolBar1 = new QWidget(central);
    auto *bands = new QVBoxLayout(CoolBar1);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    Toolbar2 = new QToolBar("Toolbar2", CoolBar1);
    Toolbar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar2->setIconSize(QSize(16, 16));
    const std::pair<const char *, QStyle::StandardPixmap> buttons[] = {
        {"Back", QStyle::SP_ArrowBack},       {"Forward", QStyle::SP_ArrowForward},
        {"Stop", QStyle::SP_BrowserStop},     {"Refresh", QStyle::SP_BrowserReload},
        {"Home", QStyle::SP_DirHomeIcon},     {"Search", QStyle::SP_FileDialogContentsView},
    };
    for (const auto &[key, icon] : buttons) {
        QAction *a = Toolbar2->addAction(style()->standardIcon(icon), key);
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, [this, k = QString(key)] { Toolbar2_ButtonClick(k); });
    }
    Toolbar1 = new QToolBar("Toolbar1", CoolBar1);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar1->setIconSize(QSize(16, 16));
    QAction *nav = Toolbar1->addAction(style()->standardIcon(QStyle::SP_MediaPlay), "Navigate");
    nav->setObjectName("Navigate");
    connect(nav, &QAction::triggered, this, [this] { Toolbar1_ButtonClick("Navigate"); });
    Text1 = new QLineEdit("URL Address", Toolbar1);
    Text1->setFont(tahoma);
    Text1->installEventFilter(this);
    Toolbar1->addWidget(Text1);
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Navigate(Text1->text()); });
    bands->addWidget(Toolbar2);
    bands->addWidget(Toolbar1);

    Web = new QWebEngineView(central);
    connect(Web, &QWebEngineView::titleChanged, this, [this](const QString &t) { setWindowTitle("Browsing: " + t); });
    connect(Web, &QWebEngineView::urlChanged, this, [this](const QUrl &u) { Text1->setText(u.toString()); });
    connect(Web, &QWebEngineView::loadProgress, this, [this](int p) { ProgressChange(p, 100); });
    connect(Web, &QWebEngineView::loadFinished, this, [this] { ProgressChange(-1, 0); });
    connect(Web->page(), &QWebEnginePage::linkHovered, this, [this](const QString &url) { StatusBar1->setText(url); });

    Picture1 = new QFrame(central);
    Picture1->setFont(tahoma);
    Picture1->installEventFilter(this);
    StatusBar1 = new QLabel("Status:", Picture1);
    StatusBar1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PBar = new QProgressBar(Picture1);
    PBar->setRange(0, 100);
    PBar->setValue(0);
    Label1 = new QLabel(Picture1);
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    resize(800, 600);
    layOut();
    fitStatusLabel();
}

QAction *Browser::button(const QString &key) const { return findChild<QAction *>(key); }

void Browser::Navigate(const QString &address)
{
    Web->setUrl(QUrl::fromUserInput(address));
}

void Browser::Toolbar1_ButtonClick(const QString &key)
{
    if (key == "Navigate")
        Navigate(Text1->text());
}

void Browser::Toolbar2_ButtonClick(const QString &key)
{
    if (key == "Back") {
        Web->back();
    } else if (key == "Forward") {
        Web->forward();
    } else if (key == "Stop") {
        Web->stop();
        setWindowTitle(LocationName());
    } else if (key == "Refresh") {
        Web->reload();
    } else if (key == "Home") {
        Navigate(homeAddress());
    } else if (key == "Search") {
        Navigate(searchAddress());
    }
}

void Browser::ProgressChange(long long progress, long long maximum)
{
    if (const auto value = BrowserProgress::barValue(progress, maximum))
        PBar->setValue(*value);
}

QString Browser::LocationName() const
{
    const QString title = Web->title();
    return title.isEmpty() ? Web->url().toString() : title;
}

bool Browser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, Text1, [t = Text1] { t->setSelection(0, t->text().size()); });
    } else if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) {
        fitStatusLabel();
    } else if (watched == centralWidget() && event->type() == QEvent::Resize) {
        layOut();
    } else if (watched == Picture1 && event->type() == QEvent::Resize) {
        StatusBar1->setGeometry(0, 0, tx(6495), Picture1->height());
        PBar->setGeometry(tx(6520), 0, tx(3045), Picture1->height());
        Label1->setGeometry(tx(9600), 0, Label1->width(), Picture1->height());
    }
    return QMainWindow::eventFilter(watched, event);
}

void Browser::fitStatusLabel() { Label1->resize(std::max(0, Picture1->width() - tx(15)), Label1->height()); }

void Browser::layOut()
{
    QWidget *c = centralWidget();
    CoolBar1->setGeometry(0, 0, c->width(), ty(750));
    Picture1->setGeometry(0, c->height() - ty(370), c->width(), ty(370));
    if (isMinimized())
        return;
    const int h = frameGeometry().height() - ty(1750);
    const int w = frameGeometry().width() - tx(100);
    if (h < 0 || w < 0)
        return;
    Web->setGeometry(0, ty(720), w, h);
}

void Browser::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    layOut();
}
