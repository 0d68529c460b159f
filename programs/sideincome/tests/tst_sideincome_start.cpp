// Sideincome started as a process (其它管理, position 3).
#include "shared/vouchers/tests/voucherstart.h"

// Forwards three launch checks to one const fixture, so they share program and entry; the two
// rights texts are opposites, 1 in third place against 1 in the first two.
class TestSideincomeStart : public QObject {
    Q_OBJECT
    const testing::VoucherStart start{QStringLiteral("Sideincome"), QStringLiteral("001"), QStringLiteral("110")};

private slots:
    void withoutTokenRefused() { start.withoutToken(); }
    void refusedWithoutItsRight() { start.refusedWithoutRight(); }
    void opensWithItsRightAndOnce() { start.opensWithRight(); }
};

QTEST_GUILESS_MAIN(TestSideincomeStart)
#include "tst_sideincome_start.moc"
