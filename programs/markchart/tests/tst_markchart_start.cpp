// Markchart started as a process, as Mainpanel's menu starts it: without the launch token it
// shows "引數錯誤" and ends.
#include "shared/testing/programrun.h"

#include <QtTest>

class TestMarkchartStart : public QObject {
    Q_OBJECT

private slots:
    void withoutTokenRefused() { testing::CheckRefusedWithoutToken(QStringLiteral("Markchart")); }
};

QTEST_GUILESS_MAIN(TestMarkchartStart)
#include "tst_markchart_start.moc"
