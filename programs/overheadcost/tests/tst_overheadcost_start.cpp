// Overheadcost started as a process (其它管理, position 2).
#include "shared/vouchers/tests/voucherstart.h"

// Each slot hands over to one check of the shared start helper, which is set up once for this
// program: no token, no right, and the right held.
class TestOverheadcostStart : public QObject {
    Q_OBJECT
    const testing::VoucherStart start{QStringLiteral("Overheadcost"), QStringLiteral("01"), QStringLiteral("10")};

private slots:
    void withoutTokenRefused() { start.withoutToken(); }
    void refusedWithoutItsRight() { start.refusedWithoutRight(); }
    void opensWithItsRightAndOnce() { start.opensWithRight(); }
};

QTEST_GUILESS_MAIN(TestOverheadcostStart)
#include "tst_overheadcost_start.moc"
