#include "app/BusyGate.h"
#include "app/HandoffProtocol.h"
#include "app/MainFrm.h"
#include "app/TipFrm.h"
#include "platform/fake/FakeHandoffEndpoint.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

using namespace pictoly;

class TipFrmTest : public QObject {
  Q_OBJECT

 private:
  struct Host {
    BusyGate gate;
    FakeHandoffEndpoint* endpoint = new FakeHandoffEndpoint;
    TipFrm tip{gate, std::unique_ptr<HandoffEndpoint>(endpoint)};
  };

 private slots:
  void commandLineArrivesWhole() {
    Host host;
    QSignalSpy open(&host.tip, &TipFrm::openRequested);
    host.endpoint->deliver(handoff::encode(QStringLiteral("\"/tmp/a b/图片 ü.png\"")));
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0).at(0).toString(), QStringLiteral("\"/tmp/a b/图片 ü.png\""));
  }

  void captureCommandsWaitForTheBusyGate() {
    Host host;
    QSignalSpy capture(&host.tip, &TipFrm::captureRequested);
    QSignalSpy repeat(&host.tip, &TipFrm::repeatCaptureRequested);
    host.gate.hold();
    QVERIFY(!host.tip.tipMenuSnap()->isEnabled());
    host.endpoint->deliver({'C', 'L'});
    QCOMPARE(capture.count() + repeat.count(), 0);
    host.gate.release();
    QVERIFY(host.tip.tipMenuSnap()->isEnabled());
    host.endpoint->deliver({'C', 'L'});
    QCOMPARE(capture.count(), 1);
    QCOMPARE(repeat.count(), 1);
  }

  void finishExitsOnceThroughTheTimer() {
    Host host;
    QSignalSpy exit(&host.tip, &TipFrm::exitRequested);
    host.endpoint->deliver({'F', 'F'});
    QCOMPARE(exit.count(), 0);  // not inside the sender's message
    QVERIFY(exit.wait(1000));
    QTest::qWait(20);
    QCOMPARE(exit.count(), 1);
  }

  void closeButtonHidesOrExits() {
    MainFrm frm;
    QSignalSpy exit(&frm, &MainFrm::exitRequested);
    frm.show();
    frm.close();
    QVERIFY(!frm.isVisible());
    QCOMPARE(exit.count(), 0);
    frm.setCloseButtonExits(true);
    frm.show();
    frm.close();
    QCOMPARE(exit.count(), 1);
  }
};

QTEST_MAIN(TipFrmTest)
#include "TipFrmTest.moc"
