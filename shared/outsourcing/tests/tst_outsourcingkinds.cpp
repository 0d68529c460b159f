// The job lookups of the three outsourcing kinds: each lists only the open jobs whose own
// step is required and not yet sent out, falls back to all of them for a key that matches
// nothing, and returns its hidden columns (the computer-work page sum reads Null as 0).
#include "platform/db/db.h"
#include "platform/db/val.h"
#include "platform/grid/listgrid.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/outsourcing/outsourcingkinds.h"
#include "shared/testing/modal.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using namespace orvane;

class TestOutsourcingKinds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        ctx.ConnectionString = folder_.connectionString();
        SetGridColors();
        db::Connection c = folder_.open();
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('K1','光華'))");
        // job, name, 完工日期, 流程2/4/6, 完工2/4/6 (null: no 製版流程 row)
        struct Job {
            // steps and marks hold three characters for the columns 2, 4 and 6 in that order; a
            // blank in marks is stored as Null.
            const char *no, *name, *done, *steps, *marks;
        };
        // J1, J2 and J3 each require one step and are the one job found for it. J4 requires all
        // three but has a 完工日期, J5 has all three sent out (H), and J6 has no steps row, so these
        // must stay out of the lists.
        const Job jobs[] = {{"J1", "月曆", "", "001", "NNN"},  {"J2", "海報", "", "010", "N  "},
                            {"J3", "目錄", "", "100", "   "},  {"J4", "卡片", "1151201", "111", "NNN"},
                            {"J5", "書籤", "", "111", "HHH"},  {"J6", "封面", "", nullptr, nullptr}};
        for (const Job& j : jobs) {
            c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","印件名稱","完工日期","工作內容","成品規格",)"
                   R"("彩色頁數","黑白頁數","套色頁數","裝訂方式","分色張數","DPI","打樣種類","打樣種類2"))"
                   R"( values (?, 'K1', ?, ?, '排版', 'A4', '8', '4', null, '騎馬釘', '3', '300', '銅版', ''))",
                   {QString::fromUtf8(j.no), QString::fromUtf8(j.name), QString::fromUtf8(j.done)});
            if (!j.steps)
                continue;
            // Null and N both have to count as not yet sent out: J1 is found with N in 完工6, J2 and
            // J3 with Null in 完工4 and 完工2.
            auto mark = [&](int i) { return j.marks[i] == ' ' ? QVariant() : QVariant(QString(QChar(j.marks[i]))); };
            c.exec(R"(insert into "製版流程" ("工單單號","流程2","流程4","流程6","完工2","完工4","完工6"))"
                   R"( values (?, ?, ?, ?, ?, ?, ?))",
                   {QString::fromUtf8(j.no), QString(QChar(j.steps[0])), QString(QChar(j.steps[1])),
                    QString(QChar(j.steps[2])), mark(0), mark(1), mark(2)});
        }
    }

    void eachKindFindsItsOwnOpenJobs_data()
    {
        // The kind is the number of its own step, so 6 goes with 流程6 and 完工6; found is the single
        // job expected.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("found");
        QTest::newRow("proofing") << 6 << "J1";
        QTest::newRow("computer work") << 4 << "J2";
        QTest::newRow("colour separation") << 2 << "J3";
    }
    void eachKindFindsItsOwnOpenJobs()
    {
        QFETCH(int, kind);
        QFETCH(QString, found);
        const JobLookupSpec& spec = kind == 6 ? lookups::打樣外發 : kind == 4 ? lookups::電腦外發 : lookups::分色外發;
        db::Connection c = folder_.open();
        for (const char* job : {"J1", "J2", "J3", "J4", "J5", "J6"}) {
            const QString j = QString::fromUtf8(job);
            // A job that is not open for the kind comes back as a row whose first cell is empty;
            // that is how not found is told.
            QCOMPARE(FindJobByNumber(c, spec, j)[0], j == found ? j : QString());
        }
        // A key that matches nothing lists every open job of the kind (the fallback).
        testing::ModalDriver dialogs;
        // Starts at -1, so the comparison fails if the dialog's callback does not run.
        int rows = -1;
        QString first;
        // The callback is registered before execModal, which does not return until the dialog is
        // closed; the grid has to be read while it is open.
        dialogs.next(spec.objectName, [&](QDialog& d) {
            auto& w = static_cast<JobLookupWindow&>(d);
            rows = w.MSHFlexGrid1->rowCount();
            first = w.MSHFlexGrid1->text(1, 0);
        });
        JobLookupWindow w(spec, QStringLiteral("ZZZ"));
        ui::execModal(w);
        QCOMPARE(rows, 1);
        QCOMPARE(first, found);
    }

    void hiddenColumnsAreReturned()
    {
        db::Connection c = folder_.open();
        const LookupRow comp = FindJobByNumber(c, lookups::電腦外發, QStringLiteral("J2"));
        QCOMPARE(comp[5], QStringLiteral("A4"));
        QCOMPARE(db::val(comp[6]).toDouble(), 12.0); // 8 + 4 + Null
        QCOMPARE(comp[7], QStringLiteral("騎馬釘"));
        const LookupRow sep = FindJobByNumber(c, lookups::分色外發, QStringLiteral("J3"));
        QCOMPARE(sep[5], QStringLiteral("3"));
        QCOMPARE(sep[6], QStringLiteral("300"));
        QCOMPARE(kinds::打樣.purchaseRemark(), QStringLiteral("打樣外發 "));
    }

private:
    // Filled once in initTestCase and shared by the cases, which only read it.
    testing::TempDataFolder folder_;
};

QTEST_MAIN(TestOutsourcingKinds)
#include "tst_outsourcingkinds.moc"
