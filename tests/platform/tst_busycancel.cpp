#include "platform/BusyIndicator.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

// The Cancel button of a long operation that lets the event loop run: beside its bar, only for
// the operation that has the bar, gone with it.
class TestBusyCancel : public QObject {
    Q_OBJECT

    std::unique_ptr<QStatusBar> m_status;
    QProgressBar *m_bar = nullptr;
    QPushButton *cancel() const { return m_status->findChild<QPushButton *>("CancelOperation"); }

private slots:
    void init()
    {
        m_status = std::make_unique<QStatusBar>();
        m_bar = new QProgressBar(m_status.get());
        m_status->addWidget(m_bar);
        m_status->show();
    }
    void cleanup() { m_status.reset(); }

    void pressingCancelIsSeenUntilTheOperationEnds()
    {
        BusyIndicator busy;
        busy.setBar(m_bar);
        busy.begin("Opening files", true);
        busy.offerCancel();
        QVERIFY(cancel());
        QCOMPARE(cancel()->text(), QString("Cancel"));
        QVERIFY(cancel()->isVisible());
        QVERIFY(!busy.cancelled());
        QTest::mouseClick(cancel(), Qt::LeftButton);
        QVERIFY(busy.cancelled());
        busy.end();
        QVERIFY(cancel()->isHidden());
        QVERIFY(m_bar->isHidden());
        QVERIFY(!busy.cancelled());
        // The next operation starts uncancelled, with the same button.
        busy.begin("Again", true);
        busy.offerCancel();
        QVERIFY(!busy.cancelled());
        QCOMPARE(m_status->findChildren<QPushButton *>().size(), 1);
        busy.end();
    }

    void noButtonForAnOperationWithoutTheBar_data()
    {
        QTest::addColumn<bool>("outerHasBar");
        QTest::addColumn<bool>("innerAsksBar");
        QTest::newRow("inside one that has the bar") << true << true;
        QTest::newRow("without a bar of its own") << false << false;
    }
    void noButtonForAnOperationWithoutTheBar()
    {
        QFETCH(bool, outerHasBar);
        QFETCH(bool, innerAsksBar);
        BusyIndicator busy;
        busy.setBar(m_bar);
        busy.begin("Outer", outerHasBar);
        busy.begin("Inner", innerAsksBar);
        busy.offerCancel();
        QVERIFY(!cancel() || cancel()->isHidden());
        busy.end();
        busy.end();
    }

    void noButtonWithoutABar()
    {
        BusyIndicator busy;
        busy.begin("Opening files", true);
        busy.offerCancel();
        QVERIFY(!busy.cancelled());
        busy.end();
        QVERIFY(!cancel());
    }
};

QTEST_MAIN(TestBusyCancel)
#include "tst_busycancel.moc"
