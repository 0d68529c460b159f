#pragma once
// A data folder for the step orders (computer work, colour separation): vendor V01 at 5 %,
// employee E01, customer K1; J1 requires steps 2 and 4, J2 step 4 only with pages 8, 4
// and Null, J3 step 2 with a finished date; a fixed clock. With it the steps a test of a
// step-order program takes on its window: a vendor, a job typed into a line, a saved order,
// an order printed.
#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/testing/tempdata.h"

#include "shared/outsourcing/outsourcingform.h"
#include "shared/outsourcing/steporderform.h"
#include "shared/recordform/documentprint.h"
#include "shared/testing/controls.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/recordwindow.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "platform/ui/units.h"

#include <QLabel>

#include <QLineEdit>
#include <QtTest>

struct StepFixture {
    testing::TempDataFolder data;
    StepFixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","電話1","發票稅率") values ('V01','大華','02-1111','5'))");
        c.exec(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E01','王小明'))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('K1','光華'))");
        c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","印件名稱","工作內容","成品規格","彩色頁數","黑白頁數",)"
               R"("套色頁數","裝訂方式","分色張數","DPI","完工日期") values)"
               R"( ('J1','K1','月曆','排版','A4','2','2','2','膠裝','5','350',null),)"
               R"( ('J2','K1','海報','輸出','A3','8','4',null,'騎馬釘','1','300',null),)"
               R"( ('J3','K1','目錄','掃描','B5','1','1','1','平裝','2','600','1151201'))");
        c.exec(R"(insert into "製版流程" ("工單單號","流程2","流程4","完工2","完工4") values)"
               R"( ('J1','1','1','N','N'), ('J2','0','1','N',null), ('J3','1','0','N','N'))");
    }
    db::Connection open() const { return data.open(); }
    QVariant scalar(const char* sql, const db::Params& p = {}) const
    {
        db::Connection c = data.open();
        return c.scalar(QString::fromUtf8(sql), p);
    }
    QString mark(const char* job, int step) const
    {
        db::Connection c = data.open();
        const db::Rows r = c.query(QStringLiteral(R"(select "完工%1", "完成%1" from "製版流程" where "工單單號" = ?)").arg(step),
                                   {QString::fromUtf8(job)});
        return r.first().text(0) + QStringLiteral("|") + r.first().text(1);
    }
};

namespace steptest {

inline const QDateTime kNow(QDate(2026, 12, 17), QTime(9, 30));

inline void chooseVendor(orvane::StepOrderForm& w)
{
    QLineEdit* v = recordtest::edit(&w, "txt廠商代號");
    v->setFocus();
    v->setText(QStringLiteral("V01"));
    testing::press(v, Qt::Key_Return);
}

inline bool typeJob(orvane::StepOrderForm& w, int row, const char* job)
{
    w.fml明細->setCurrentCell(row, 1);
    const bool filled = w.lines().jobEdited(row, QString::fromUtf8(job));
    w.lines().afterFill();
    return filled;
}

inline QStringList rowText(const orvane::StepOrderForm& w, int row)
{
    QStringList out;
    for (int c = 1; c <= w.lines().columnCount(); ++c)
        out << w.fml明細->cellText(row, c);
    return out;
}

template <class Window>
void saveOrder(Window& w, testing::MsgResponder& boxes, const char* job)
{
    chooseVendor(w);
    recordtest::edit(&w, "txt金額")->setText(QStringLiteral("330"));
    QVERIFY(typeJob(w, 1, job));
    boxes.expect(QStringLiteral("資料儲存完畢!"));
    testing::press(&w, Qt::Key_F8);
}

inline report::Document printOf(const StepFixture& f, const orvane::OutsourcingSpec& spec)
{
    db::Connection c = f.open();
    const report::Table rows = orvane::ReadDocumentRows(c, spec.print, {orvane::DocumentChoice::Single, QStringLiteral("115120001"), {}});
    return spec.layout(rows)->run();
}

// Order 115120001 of a step ("電腦", "分色") with seven lines, for its printed form.
inline void putOrderToPrint(const StepFixture& f, const char* step)
{
    db::Connection c = f.open();
    const QString k = QString::fromUtf8(step);
    c.exec(QStringLiteral(R"(insert into "%1外發資料" ("單號","廠商代號","日期","金額","備註") values ('115120001','V01','1151217',330,'急'))").arg(k));
    for (int i = 1; i <= 7; ++i)
        c.exec(QStringLiteral(R"(insert into "%1外發明細" ("工單單號","印件名稱","備註","單號","序") values (?, ?, '註', '115120001', ?))").arg(k),
               {QStringLiteral("J%1").arg(i), QStringLiteral("品%1").arg(i), i});
}

// What of an order window's look differs from its drawing: a field caption not blue, a
// name label not white, a grid wider than its place, the window's height not the
// drawing's (clientTwips, the toolbar and status bar included).
inline QStringList lookFaults(orvane::OutsourcingForm& w, QSize clientTwips)
{
    QStringList out;
    const QColor blue = ui::vbColor(0xFF0000);
    for (QLabel* l : w.recordPanel()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->text().endsWith(u':') && l->palette().color(QPalette::WindowText) != blue)
            out << l->objectName() + QStringLiteral(" not blue");
    }
    for (QLabel* l : {w.lbl廠商簡稱, w.lbl員工姓名}) {
        if (l && (!l->autoFillBackground() || l->palette().color(QPalette::Window) != Qt::white))
            out << l->objectName() + QStringLiteral(" not white");
    }
    out << testing::gridsScrollingSideways(&w);
    if (w.height() != ui::tw(clientTwips.height()))
        out << QStringLiteral("height %1 px, drawn %2").arg(w.height()).arg(ui::tw(clientTwips.height()));
    return out;
}

} // namespace steptest
