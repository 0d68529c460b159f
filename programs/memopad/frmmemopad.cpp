#include "frmmemopad.h"

#include "rptmemopad.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/entryparts.h"

#include "platform/ui/msgbox.h"

#include <QLineEdit>

namespace memopad {

namespace {

const QString kTable = QStringLiteral("Memopad");
const QString kKey = QStringLiteral("代號");

} // namespace

orvane::DocumentNumbering MemoNumbering()
{
    return {kTable, kKey, orvane::DocumentNumbering::Prefix::Day, 2, QStringLiteral("取得代號流水號錯誤")};
}

orvane::RecordFormSpec frmMemopad::description()
{
    orvane::RecordFormSpec s = orvane::DocumentSpec(QStringLiteral("Memopad"), {11100, 7200}, kTable, kKey, 9,
                                                    QStringLiteral("日期"));
    s.documentNumbering = true;
    // An edit deletes the row shown and inserts the boxes: a memo deleted elsewhere
    // meanwhile is written anew.
    s.editWrite = orvane::RecordFormSpec::EditWrite::Replace;
    s.queryFields = {
        orvane::QueryCondition("代　　號", "代　　號:", 9, "代號", 0x3, orvane::QueryField::BeginsWith),
        orvane::QueryCondition("對　　象", "對　　象:", 50, "對象", 0x3, orvane::QueryField::Contains),
        orvane::QueryCondition("摘　　要", "摘　　要:", 50, "摘要", 0x3, orvane::QueryField::Contains),
    };
    // Both ends included, compared as text: with both boxes empty only undated memos match.
    s.queryBoxes = orvane::DefaultDateRangeBoxes();
    s.queryDateColumn = QStringLiteral("日期");
    s.listColumns = {{QStringLiteral("代號"), 1400},
                     {QStringLiteral("日期"), 1200},
                     {QStringLiteral("對象"), 3100},
                     {QStringLiteral("摘要"), 4200}};
    s.listOrder = QStringLiteral(R"("代號" desc)");
    s.printOption = 0;
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.queryKeepsFocus = true;
    return s;
}

frmMemopad::frmMemopad(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmMemopad"));
    addTextFields(
        {
            {"代號", "txt代號", "代　　號:", 9, 1500},
            {"日期", "txt日期", "日　　期:", 7, 1200},
            {"對象", "txt對象", "對　　象:", 100, 7500},
            {"摘要", "txt摘要", "摘　　要:", 100, 7500},
        },
        840, 720);
    field(QStringLiteral("日期"))->keyFilter = [](int k) { return orvane::FilterKey(k, 1); };
    QLineEdit* date = text("txt日期");
    connect(date, &QLineEdit::editingFinished, date, [date] { date->setText(orvane::PadRocDate(date->text(), 7)); });
}

void frmMemopad::setAddDefaults()
{
    text("txt日期")->setText(orvane::TodayRoc());
}

bool frmMemopad::checkRecord()
{
    // A new memo gets its number at the save; an edit must keep one.
    if (FormMode() == orvane::kModeEdit && orvane::TrimBlanks(keyBox()->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("「代號」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        keyBox()->setFocus();
        return false;
    }
    // An empty date stays allowed (undated memos); a date that names no day is refused.
    if (QLineEdit* date = text("txt日期"); orvane::CheckRocDate(orvane::TrimBlanks(date->text())) != 0)
        return orvane::RefuseAt(QStringLiteral("「日期」日期輸入錯誤!"), ui::Exclamation, date, true);
    return true;
}

QString frmMemopad::drawNumber(db::Connection& conn)
{
    return orvane::DrawDocumentNumber(conn, MemoNumbering());
}

std::unique_ptr<report::Layout> frmMemopad::makeRoster()
{
    return std::make_unique<rptMemopad資料表>(printRequest());
}

} // namespace memopad
