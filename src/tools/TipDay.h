#pragma once
#include <QDialog>
#include <QRandomGenerator>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

// "Tip of the Day": a random line of the tips file, and the choice of showing it at start-up.
class TipDay : public QDialog {
    Q_OBJECT
public:
    explicit TipDay(QWidget *parent = nullptr);

    // Start-up: shows the tips, modal, when the stored choice is 1.
    static void showAtStartup(QWidget *parent);
    // The menu item and the toolbar button: store "1" first, then show them.
    static void showFromMenu(QWidget *parent);
    // The stored start-up choice read as a number ("StartUp"/"ShowTip", default 1).
    static int storedChoice();
    // Others/TIPOFDAY.TXT beside the program; tests name their own file, empty restores it.
    static QString tipsFile();
    static void setTipsFile(const QString &path);

    QLabel *lblDidYouKnow = nullptr;
    QLabel *lblTipText = nullptr;
    QCheckBox *chkLoadTipsAtStartup = nullptr;
    QPushButton *cmdNextTip = nullptr;
    QPushButton *cmdOK = nullptr;

    const QStringList &tips() const { return m_tips; }
    int currentTip() const { return m_currentTip; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    static void open(QWidget *parent);
    bool LoadTips(const QString &fileName);
    void ShowRandomTip();
    void DisplayCurrentTip();

    QStringList m_tips;
    int m_currentTip = 0;
    QRandomGenerator m_random;
    static QString s_tipsFile;
};
