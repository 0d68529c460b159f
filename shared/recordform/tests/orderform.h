/*
 * Gives tests a record form they can steer and observe. Public flags make the number draw or the
 * writing of lines fail on demand, while several hooks append to a log or raise counters, so a
 * test can check what ran and in which order. The static spec configures the base form and the
 * constructor adds the fields for its columns. Showing a row stores its payment state for the
 * guard outside a transaction; inside one the guard asks the database again. The helpers at the
 * end show a window and find its line edits.
 */
#pragma once
// A small document window over the purchase tables for the template's tests: a drawn
// number, add mode at start, the newest in edit mode after an add, a payment guard, a copy
// with its lines, browsing by date then number, a query with date boxes, a drop-down and a
// code-or-name condition, two reports.
#include "shared/recordform/recordform.h"

#include "shared/core/records/numbering.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/fieldops.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "shared/testing/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

class OrderForm : public orvane::RecordForm {
public:
    // Static and passed to the constructor by value, so a test can take this spec, change a
    // setting and build the form from the result.
    static orvane::RecordFormSpec orderSpec()
    {
        using namespace orvane;
        RecordFormSpec s;
        s.title = QStringLiteral("Orderbook");
        s.table = QStringLiteral("採購資料");
        s.keyColumn = QStringLiteral("採購單號");
        // Matches the 9 given to the key's text box in the constructor; change both together.
        s.keyLimit = 9;
        s.captions = KeyCaptions::all(QStringLiteral("採購單號"));
        s.captions.nextKey = QStringLiteral("採購單號");
        s.requiredColumns = {QStringLiteral("廠商代號")};
        s.requiredMessage = QStringLiteral("「廠商」欄位不可為空白!");
        s.focusColumn = QStringLiteral("廠商代號");
        s.editWrite = RecordFormSpec::EditWrite::InPlace;
        // The number comes second to settle the order among records of the same date.
        s.keyOrder = {QStringLiteral("採購日期"), QStringLiteral("採購單號")};
        s.documentNumbering = true;
        s.options.escAsks = false;
        s.options.closeBoxAsks = false;
        s.options.openInAddMode = true;
        s.options.afterAdd = RecordFormOptions::AfterAdd::NewestInEditMode;
        s.options.addSavedTitle = QStringLiteral("資料更新");
        s.options.lockColour = 0xC0FFFF;
        s.options.emptyReturnKeepsDisabled = true;
        s.queryFields = {
            {QStringLiteral("採購單號"), QStringLiteral("採購單號:"), 10, QStringLiteral("採購單號")},
            {QStringLiteral("廠商"), QStringLiteral("廠商:"), 20, QStringLiteral("廠商代號"), QueryField::BeginsWith,
             QStringLiteral("業務員名稱")},
            {QStringLiteral("入庫"), QStringLiteral("入庫:"), 0, QStringLiteral("入庫"), QueryField::BeginsWith, {}, 0x3,
             true},
            {QStringLiteral("發票號碼"), QStringLiteral("發票號碼:"), 10, QStringLiteral("發票號碼"), QueryField::Contains,
             {}, 0x0},
        };
        // The defaults are functions, so the dates are worked out when called, not when the spec
        // is built. The first keeps five characters of a seven-digit ROC date and appends day 01:
        // 1130415 becomes 1130401.
        s.queryBoxes = {
            {QStringLiteral("起始日期:"), true, 7, [] { return orvane::TodayMinus60Roc().left(5) + QStringLiteral("01"); }, {}},
            {QStringLiteral("結束日期:"), true, 7, [] { return orvane::MonthEndRoc(); }, {}},
        };
        s.queryDropDown = {QStringLiteral("cbo入庫查詢"), {QStringLiteral("Y"), QStringLiteral("N")}};
        s.queryDateColumn = QStringLiteral("採購日期");
        s.listColumns = {{QStringLiteral("採購單號"), 1100}, {QStringLiteral("採購日期"), 1000}};
        s.listOrder = QStringLiteral(R"("採購單號" desc)");
        s.reports = {QStringLiteral("採購單"), QStringLiteral("不列印單價")};
        s.secondRange = {QStringLiteral("採購日期:"), 7, true, {}};
        return s;
    }

    explicit OrderForm(orvane::RecordFormSpec s = orderSpec()) : RecordForm(std::move(s))
    {
        addTextField(QStringLiteral("採購單號"), QStringLiteral("txt採購單號"), QStringLiteral("採購單號:"), 9,
                     {240, 240, 1200, 360}, {1500, 240, 1500, 360});
        addTextField(QStringLiteral("廠商代號"), QStringLiteral("txt廠商代號"), QStringLiteral("廠商代號:"), 10,
                     {3240, 240, 1200, 360}, {4500, 240, 1500, 360});
        addTextField(QStringLiteral("採購日期"), QStringLiteral("txt採購日期"), QStringLiteral("採購日期:"), 7,
                     {240, 720, 1200, 360}, {1500, 720, 1500, 360});
        // The panel is the combo's Qt parent and deletes it; kind only points to it.
        kind = new QComboBox(recordPanel());
        kind->setObjectName(QStringLiteral("cbo種類"));
        kind->setGeometry(ui::twRect(4500, 720, 1500, 360));
        kind->addItems({QStringLiteral("物料"), QStringLiteral("版材")});
        orvane::RecordField f;
        f.column = QStringLiteral("種類");
        f.box = kind;
        f.kept = true;
        addField(std::move(f));
    }

    QComboBox* kind = nullptr;
    bool paymentLocked = false;   // set by the display, as a document window's flag
    bool drawFails = false;
    bool drawLosesServer = false; // the server breaks the connection off during the draw
    bool linesFail = false;       // the lines' write refuses, after the header
    std::function<void(db::Connection&)> duringLines; // runs where the lines are written
    QStringList calls;            // the hooks in the order they ran
    // Raised before the guard decides, so refused changes count too.
    int guardsInTransaction = 0;
    int printedDocuments = 0;
    using RecordForm::drawnNumber;

protected:
    // Every std::exception from the draw, forced or real, leaves here as a Refusal with the
    // numbering's error title. The numbering is declared outside the try block because the handler
    // needs that title.
    QString drawNumber(db::Connection& conn) override
    {
        const orvane::DocumentNumbering n{QStringLiteral("採購資料"), QStringLiteral("採購單號"),
                                          orvane::DocumentNumbering::Prefix::Month, 4,
                                          QStringLiteral("取得採購單號流水號錯誤")};
        try {
            // Querying a table that does not exist raises a genuine database error instead of a
            // simulated one. In PostgreSQL it also aborts a transaction open on this connection.
            if (drawFails)
                conn.query(QStringLiteral(R"(select 1 from "沒有這個表")"));
            // The session ends itself, so the connection is lost, not just one statement.
            if (drawLosesServer)
                conn.scalar(QStringLiteral("select pg_terminate_backend(pg_backend_pid())"));
            return orvane::NextDocumentNumber(conn, n);
        } catch (const std::exception& e) {
            throw orvane::Refusal(orvane::describeError(e), n.errorTitle, ui::Critical, orvane::errorDetail(e));
        }
    }
    // Logs the call first, so a refused change still shows in calls. Throwing is how it refuses;
    // returning lets the change go on.
    void guardChange(db::Connection& conn, const orvane::GuardCheck& g) override
    {
        calls << (g.inTransaction ? QStringLiteral("guard in transaction") : QStringLiteral("guard"));
        bool locked = paymentLocked;
        if (g.inTransaction) {
            ++guardsInTransaction;
            // The displayed flag may be stale by now, so payment lines are counted afresh: two
            // lines lock the record, none leaves it open. When adding, the count is skipped and
            // nothing is locked.
            locked = !g.adding && conn.scalar(R"(select count(*) from "付款銷帳明細" where "採購單號" = ?)", {g.key}).toInt() > 0;
        }
        if (locked)
            throw orvane::Refusal(QStringLiteral("此筆資料已有相關付款資料, 故無法「修改」或「刪除」!"),
                                  QStringLiteral("警告"), ui::Exclamation);
    }
    void prepareSave() override { calls << QStringLiteral("prepare"); }
    bool checkRecord() override
    {
        calls << QStringLiteral("check");
        return true;
    }
    bool showRow(const db::Connection& conn, const db::Row& row) override
    {
        // Set before the base shows the row, so anything it triggers already sees this record's
        // flag and not the previous one's.
        paymentLocked = conn.scalar(R"(select count(*) from "付款銷帳明細" where "採購單號" = ?)",
                                    {row.text("採購單號")})
                            .toInt()
                        > 0;
        return RecordForm::showRow(conn, row);
    }
    // The order matters: a forced failure comes before the test's callback and before any line is
    // copied. Everything runs on the batch's own connection, so it belongs to whatever transaction
    // is open there.
    void writeDetailLines(db::Batch& batch, const orvane::SaveRequest& s) override
    {
        db::Connection& conn = batch.connection();
        if (linesFail)
            throw orvane::Refusal(QStringLiteral("暫時無法寫入"));
        // Calling an empty std::function would throw, hence the check.
        if (duringLines)
            duringLines(conn);
        // The new key fills the first placeholder, in the select list, and the old key the second.
        // An order with three lines gets three more rows under the new key with the same 序 values;
        // one without lines adds nothing.
        if (s.copying)
            conn.exec(R"(insert into "採購明細" ("物料代號","數量","序","採購單號")
                         select "物料代號","數量","序",? from "採購明細" where "採購單號" = ?)",
                      {s.newKey, s.oldKey});
    }
    void deleteDependents(db::Connection& conn, const QString& key) override
    {
        // An order without lines simply matches no rows.
        conn.exec(R"(delete from "採購明細" where "採購單號" = ?)", {key});
    }
    void recordSaved(const orvane::SaveRequest&) override { calls << QStringLiteral("saved"); }
    void beforeFirstMode() override { calls << QStringLiteral("before first mode"); }
    // The mode is added to the entry, so a test can tell which mode the form had reached at this
    // point.
    void afterFirstMode() override { calls << QStringLiteral("after first mode:") + FormMode(); }
    void noRecord() override { calls << QStringLiteral("no record"); }
    void documentPrinted() override { ++printedDocuments; }
};

// The window shown and its first activation done.
template <class W>
inline bool open(W& w)
{
    // Waiting keeps the event loop running, which lets the activation happen. The result is false
    // if it has not finished before the wait times out, so callers should check it.
    testing::showActive(&w);
    return QTest::qWaitFor([&] { return w.firstActivationDone(); });
}

inline QLineEdit* edit(QWidget* w, const char* name)
{
    // Object names here contain Chinese characters, so the name is read as UTF-8.
    return testing::find<QLineEdit>(w, QString::fromUtf8(name));
}
