#pragma once
#include <QMainWindow>
#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolBar;
class QWebEngineView;

// "Quire - HTML Preview / Other Navigation": a web view with an address box, navigation
// buttons, a status line and a progress bar. One per process, owned by the frame.
class Browser : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Quire - HTML Preview / Other Navigation");

    // The window if it exists.
    static Browser *instance();
    // Creates the window (hidden) when it does not exist; `frame` becomes its owner.
    static Browser *create(QWidget *frame);

    QWidget *CoolBar1 = nullptr;
    QToolBar *Toolbar2 = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QWebEngineView *Web = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *StatusBar1 = nullptr;
    QProgressBar *PBar = nullptr;
    QLabel *Label1 = nullptr;

    // The address as typed; a plain file path becomes a file address.
    void Navigate(const QString &address);
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar2_ButtonClick(const QString &key);
    void ProgressChange(long long progress, long long maximum);
    // The page title, or its address while it has none.
    QString LocationName() const;
    QAction *button(const QString &key) const;

    // Settings of the Home and Search buttons, with their defaults.
    static QString homeAddress();
    static QString searchAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    explicit Browser(QWidget *frame);
    void fitStatusLabel();
    void layOut();

    static QPointer<Browser> s_instance;
};
