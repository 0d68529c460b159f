#include "frmplatestock.h"

#include "shared/core/exchange.h"
#include "shared/core/records/numbering.h"
#include "shared/core/records/stock.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/recordform/entryparts.h"
#include "shared/core/records/printrange.h"
#include "shared/stockdocs/stockroster.h"

#include "platform/db/db.h"
#include "platform/ui/fonts.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QLineEdit>

#include <vector>

namespace platestock {

namespace {

using orvane::TrimBlanks;

const QString kTable = QStringLiteral("版材資料");
const QString kKey = QStringLiteral("代號");

QString numberText(const QVariant& v) { return orvane::StoredNumberText(v); }
QVariant numberValue(const QString& t) { return orvane::ValueOfText(t); }
// Size and remark are stored as "" when empty, never as Null: the unique pair
// would let any number of Nulls through.
QVariant textValue(const QString& t) { return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t); }

// The headings keep their blanks on one line.
orvane::RosterGeometry stockListGeometry()
{
    orvane::RosterGeometry g;
    g.headingsWrap = false;
    return g;
}

} // namespace

orvane::RecordFormSpec frmPlatestock::description()
{
    orvane::RecordFormSpec s = orvane::MasterSpec(QStringLiteral("Platestock"), kTable, kKey, 10, {}, QStringLiteral("版材規格"));
    s.captions = {kKey, kKey, kKey, QStringLiteral("版材規格、備註"), kKey};
    s.firstKey = QStringLiteral("00001");
    s.documentNumbering = true;
    s.editWrite = orvane::RecordFormSpec::EditWrite::InPlace;
    s.options.keyRename = false;
    s.options.queryKeepsFocus = true;
    s.options.queryResetsOnce = true;
    s.queryFields = {orvane::QueryCondition("版材規格", "版材規格:", 20, "版材規格", 0, orvane::QueryField::Contains),
                     orvane::QueryCondition("備註", "備　　註:", 20, "備註", 0, orvane::QueryField::Contains)};
    s.listColumns = {{QStringLiteral("代號"), 1500},
                     {QStringLiteral("版材規格"), 2300},
                     {QStringLiteral("庫存"), 1300, Qt::AlignRight},
                     {QStringLiteral("安全存量"), 1300, Qt::AlignRight},
                     {QStringLiteral("備註"), 3500}};
    s.rangeLimit = 20;
    s.reports = {QStringLiteral("版材庫存表")};
    return s;
}

frmPlatestock::frmPlatestock(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmPlatestock"));
    addTextFields({{"代號", "txt代號", "代　　號:", 10, 1500},
                   {"版材規格", "txt版材規格", "版材規格:", 20, 3000},
                   {"庫存", "txt庫存", "庫　　存:", 8, 1500},
                   {"安全存量", "txt安全存量", "安全存量:", 8, 1500},
                   {"備註", "txt備註", "備        註:", 100, 7200}},
                  840, 720);
    for (const char* c : {"庫存", "安全存量"}) {
        orvane::RecordField* f = field(QString::fromUtf8(c));
        f->keyFilter = [](int k) { return orvane::FilterKey(k, 3); };
        f->display = numberText;
        f->store = numberValue;
        qobject_cast<QLineEdit*>(f->box)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    field(QStringLiteral("庫存"))->display = orvane::StockText;
    for (const char* c : {"版材規格", "備註"})
        field(QString::fromUtf8(c))->store = textValue;

    // The two stock filters beside the range options; kept while the window is open.
    const orvane::StockFilterBoxes filters = orvane::AddStockFilterBoxes(printRangeGroup());
    schk安全存量 = filters.belowSafety;
    schk不印 = filters.inStockOnly;
}

void frmPlatestock::lockKeyFields()
{
    // The stock of a stored material is the documents' to change.
    RecordForm::lockKeyFields();
    lockField(text("txt庫存"));
}

bool frmPlatestock::checkRecord()
{
    if (FormMode() == orvane::kModeEdit && TrimBlanks(keyBox()->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("「代號」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
    return true;
}

QString frmPlatestock::drawNumber(db::Connection& conn)
{
    // Drawn inside the save's transaction: two workstations adding at once get two codes.
    try {
        return orvane::MakeNextKey(conn, kTable, kKey, QStringLiteral("00001"));
    } catch (const db::Error& e) {
        throw orvane::Refusal(e.message(), QStringLiteral("取得代號流水號錯誤"), ui::Critical, e.detail());
    }
}

db::Statements PlateCopyRefreshes(const QString& code, const QString& spec, const QString& remark)
{
    // Every copy ends holding the material's text; a row that holds it already is left as
    // it is, so an edit of the safety stock alone writes no other table.
    const QString name = spec + QChar(0x3000) + remark;
    const QString note = remark.left(10);
    db::Statements updates;
    for (const char* table : {"版材入庫資料", "版材出庫資料"}) {
        updates.push_back({db::updateStatement(QString::fromUtf8(table), {QStringLiteral("版材規格"), QStringLiteral("備註")},
                                               {QStringLiteral("代號")})
                               + QStringLiteral(R"( and not (coalesce("版材規格", '') = ? and coalesce("備註", '') = ?))"),
                           {spec, remark, code, spec, remark}});
    }
    updates.push_back({db::updateStatement(QStringLiteral("製版明細"), {QStringLiteral("版材"), QStringLiteral("註")},
                                           {QStringLiteral("版材代號")})
                           + QStringLiteral(R"( and not (coalesce("版材", '') = ? and coalesce("註", '') = ?))"),
                       {spec, note, code, spec, note}});
    // Plate purchases only: a supplies line may carry the same code.
    for (const char* table : {"採購明細", "採購明細報表"}) {
        updates.push_back({QStringLiteral(R"(update %1 set "物料名稱" = ? where "物料代號" = ? and coalesce("物料名稱", '') <> ? and exists)"
                                          R"( (select 1 from "採購資料" p where p."採購單號" = %1."採購單號" and p."種類" = ?))")
                               .arg(db::q(QString::fromUtf8(table))),
                           {name, code, name, QStringLiteral("版材")}});
    }
    return updates;
}

void frmPlatestock::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    if (s.adding) {
        RecordForm::writeRecord(conn, s);
        return;
    }
    // The copies first, then the material in place, all in one batch; 庫存 is never written here, so the postings made while it was on screen stay.
    const QString spec = TrimBlanks(text("txt版材規格")->text());
    const QString remark = TrimBlanks(text("txt備註")->text());
    db::Statements statements = PlateCopyRefreshes(s.oldKey, textValue(spec).toString(), textValue(remark).toString());
    statements.push_back({db::updateStatement(QStringLiteral("版材資料"),
                                              {QStringLiteral("版材規格"), QStringLiteral("備註"), QStringLiteral("安全存量")},
                                              {QStringLiteral("代號")}),
                          {textValue(spec), textValue(remark), orvane::ValueOfText(text("txt安全存量")->text()), s.oldKey}});
    const QString gone = QStringLiteral("此筆資料已不存在, 無法更新!");
    if (!s.rowFound) {
        if (conn.execAll(statements).back() == 0)
            throw orvane::Refusal(gone);
        return;
    }
    // The check's read, the row held since, saw the row or its absence: the writes need no
    // answer and travel with the commit.
    if (!*s.rowFound)
        throw orvane::Refusal(gone);
    db::Batch batch(conn);
    batch.add(std::move(statements));
    batch.sendWithCommit();
}

void frmPlatestock::checkDelete(db::Connection& conn, const QString& key)
{
    // In this order, stopping at the first table that holds the code (lines of either
    // purchase kind count).
    static const char* const holders[][2] = {
        {"版材入庫資料", "代號"}, {"版材出庫資料", "代號"}, {"製版明細", "版材代號"}, {"採購明細", "物料代號"}};
    for (const auto& h : holders) {
        const db::Rows rows = conn.query(QStringLiteral("select 1 from %1 where %2 = ? limit 1")
                                             .arg(db::q(QString::fromUtf8(h[0])), db::q(QString::fromUtf8(h[1]))),
                                         {TrimBlanks(key)});
        if (!rows.empty())
            throw orvane::Refusal(QStringLiteral("此筆版材資料有出、入庫資料, 故無法刪除資料!"), QStringLiteral("警告"),
                                  ui::Exclamation);
    }
}

void frmPlatestock::printPanelOpening()
{
    ChooseReport(0);
}

std::unique_ptr<report::Layout> frmPlatestock::makeRoster()
{
    return std::make_unique<rpt版材名冊資料表>(printRequest(), orvane::StockFilterOf({schk安全存量, schk不印}));
}

// ---------------------------------------------------------------- the stock list

rpt版材名冊資料表::rpt版材名冊資料表(const orvane::PrintRequest& request, orvane::StockFilter filter)
    : RosterLayout(request, QStringLiteral("rpt版材名冊資料表"), kTable, kKey, QStringLiteral("版材庫存表"),
                   {
                       // The headings are padded for blanks of a quarter em, as they print.
                       {QStringLiteral("代號"), QStringLiteral("代　　號"), 180, 1440},
                       {QStringLiteral("版材規格"), ui::quarterEmBlanks(QStringLiteral("版     材     規     格")), 1710, 2880},
                       {QStringLiteral("庫存"), ui::quarterEmBlanks(QStringLiteral("庫        存")), 4680, 1530, Qt::AlignRight,
                        QStringLiteral("#,##0")},
                       {QStringLiteral("安全存量"), ui::quarterEmBlanks(QStringLiteral("安 全 存 量")), 6300, 1530, Qt::AlignRight,
                        QStringLiteral("#,##0")},
                       {QStringLiteral("備註"), ui::quarterEmBlanks(QStringLiteral("備                     註")), 7920, 2880},
                   },
                   stockListGeometry())
    , txt代號1(GroupHeader1.field(QStringLiteral("txt代號1"), {5040, 1425, 1260, 360}).left())
    , txt代號2(GroupHeader1.field(QStringLiteral("txt代號2"), {6660, 1425, 1440, 360}).left())
    , filter_(filter)
{
    GroupHeader1["lbl標題"].border(0, report::NoSides);
    GroupHeader1.label(QStringLiteral("lbl產品編號"), QStringLiteral("產品編號起迄："), {3240, 1425, 1800, 360})
        .left()
        .wrap(false);
    GroupHeader1.label(QStringLiteral("lbl代號至"), QStringLiteral("～"), {6300, 1425, 360, 360}).center();
}

orvane::RowQuery rpt版材名冊資料表::rowQuery() const
{
    const orvane::KeyCondition c = orvane::PrintKeyCondition(kKey, request());
    return {QStringLiteral(R"(select * from "版材資料" where %1%2 order by "代號")").arg(c.where, orvane::StockFilterCondition(filter_)),
            c.params};
}

void rpt版材名冊資料表::GroupHeader1_Format()
{
    RosterLayout::GroupHeader1_Format();
    const auto [from, to] = orvane::PrintedCodeRange(request());
    txt代號1.setText(from);
    txt代號2.setText(to);
}

} // namespace platestock
