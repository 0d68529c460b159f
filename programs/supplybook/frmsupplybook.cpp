/*
 * Sets up the shared record form for 物料資料 and adds the steps that are special to supplies. On an
 * edit, writeRecord first carries the code and name into the other documents, then lets the base
 * write the row, then writes the stock if its box differs from shownStock_, the text that showRow
 * remembered. All three steps use the connection handed in, so they stand or fall together with
 * the save. For printing, makeRoster passes the print request and the two check boxes to the
 * roster class at the end, which turns them into one select and formats its rows.
 */
#include "frmsupplybook.h"
#include "supplystore.h"

#include "shared/core/exchange.h"
#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/recordform/entryparts.h"
#include "shared/core/records/printrange.h"
#include "shared/core/records/stock.h"
#include "shared/stockdocs/stockroster.h"

#include "platform/db/db.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace supplybook {

namespace {

using orvane::TrimBlanks;

// The SQL texts below spell out the table and column names again, so changing these constants
// alone is not enough.
const QString kTable = QStringLiteral("物料資料");
const QString kKey = QStringLiteral("物料代號");

QVariant numberValue(const QString& t) { return orvane::ValueOfText(t); }

// The price as the box shows it after leaving: three decimals, half away from zero.
QString priceText(const QString& typed)
{
    // An empty box counts as 0 and becomes "0.000"; "12.3456" becomes "12.346". Text that cannot
    // be rounded also ends as "0.000", so the box holds a number afterwards in every case.
    const QString t = TrimBlanks(typed);
    return orvane::RoundDecimalText(t.isEmpty() ? QStringLiteral("0") : orvane::DecimalOfText(t), 3).value_or(QStringLiteral("0.000"));
}

// Puts a caption and an editable list on one row of the panel, in twips. The label is handed back
// through the last parameter, which must not be null because it is written unconditionally. Both
// widgets are children of the panel and are deleted with it.
QComboBox* phraseCombo(QWidget* panel, const char* name, const char* caption, int top, QLabel** label)
{
    auto* l = new QLabel(QString::fromUtf8(caption), panel);
    // Drops the three-letter prefix of the list's name: "cbo單位" gives "lbl單位".
    l->setObjectName(QStringLiteral("lbl") + QString::fromUtf8(name).mid(3));
    l->setGeometry(ui::twRect(1080, top, 1320, 360));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* c = new QComboBox(panel);
    c->setObjectName(QString::fromUtf8(name));
    // fillLists depends on this: setEditText has no effect on a list that is not editable.
    c->setEditable(true);
    c->setGeometry(ui::twRect(2520, top, 3000, 360));
    *label = l;
    return c;
}

} // namespace

// Static because the constructor passes the result to the base class before the form's own members
// exist.
orvane::RecordFormSpec frmSupplybook::description()
{
    orvane::RecordFormSpec s = orvane::MasterSpec(QStringLiteral("Supplybook"), kTable, kKey, 15,
                                                  {QStringLiteral("物料代號"), QStringLiteral("物料名稱")},
                                                  QStringLiteral("物料名稱"));
    s.size = {11100, 7200};
    s.captions = {kKey, kKey, QStringLiteral("物料編號"), QStringLiteral("物料編號"), kKey};
    s.firstKey = QString();
    s.editWrite = orvane::RecordFormSpec::EditWrite::InPlace;
    // The order counts: BuildQuerySql takes index 1 as the name and anything else as the code, and
    // builds the pattern that fits BeginsWith or Contains itself.
    s.queryFields = {orvane::QueryCondition("物料代號", "物料代號:", 10, "物料代號", 0, orvane::QueryField::BeginsWith),
                     orvane::QueryCondition("物料名稱", "物料名稱:", 20, "物料名稱", 0, orvane::QueryField::Contains)};
    // BuildQuerySql repeats these six widths in the same order; change both together.
    s.listColumns = {{QStringLiteral("物料代號"), 1100}, {QStringLiteral("物料名稱"), 4000},
                     {QStringLiteral("進價"), 1200, Qt::AlignRight}, {QStringLiteral("庫存"), 1200, Qt::AlignRight},
                     {QStringLiteral("單位"), 800}, {QStringLiteral("規格"), 1600}};
    s.reports = {QStringLiteral("物料庫存表")};
    return s;
}

frmSupplybook::frmSupplybook(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmSupplybook"));
    // Rows are 540 twips apart from 480 down. These five boxes take rows 0 to 4, the two lists
    // rows 5 and 6 (單位 at 480 + 5 * 540 = 3180), the descriptions start at row 7. A field added
    // here shifts the factors below.
    addTextFields({{"物料代號", "txt物料代號", "物料代號:", 15, 2100},
                   {"物料名稱", "txt物料名稱", "物料名稱:", 40, 4800},
                   {"進價", "txt進價", "成　　本:", 10, 1500},
                   {"庫存", "txt庫存", "庫　　存:", 8, 1500},
                   {"安全存量", "txt安全存量", "安全存量:", 8, 1500}},
                  480, 540);
    for (const char* c : {"進價", "庫存", "安全存量"}) {
        orvane::RecordField* f = field(QString::fromUtf8(c));
        f->keyFilter = [](int k) { return orvane::FilterKey(k, 3); };
        f->store = numberValue;
        qobject_cast<QLineEdit*>(f->box)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QLineEdit* price = text("txt進價");
    // Setting the text from code does not emit editingFinished, so the handler does not trigger
    // itself.
    connect(price, &QLineEdit::editingFinished, price, [price] { price->setText(priceText(price->text())); });
    // The stock is written only when its box was changed (writeRecord).
    field(QStringLiteral("庫存"))->saved = false;
    field(QStringLiteral("庫存"))->display = orvane::StockText;

    QLabel* label = nullptr;
    cbo單位 = phraseCombo(recordPanel(), "cbo單位", "單　　位:", 480 + 5 * 540, &label);
    addField(orvane::RecordField::of(QStringLiteral("單位"), cbo單位));
    cbo成品規格 = phraseCombo(recordPanel(), "cbo成品規格", "規　　格:", 480 + 6 * 540, &label);
    addField(orvane::RecordField::of(QStringLiteral("規格"), cbo成品規格));
    addTextFields({{"說明1", "txt說明1", "說　　明:", 100, 7200}, {"說明2", "txt說明2", "", 100, 7200}},
                  480 + 7 * 540, 540);
    // Qt needs the pairs in the order of the chain, each starting where the one before ended.
    setTabOrder(text("txt安全存量"), cbo單位);
    setTabOrder(cbo單位, cbo成品規格);
    setTabOrder(cbo成品規格, text("txt說明1"));

    // Kept as members because makeRoster reads their state when the roster is made. schk不印 ticked
    // limits the roster to items in stock.
    const orvane::StockFilterBoxes filters = orvane::AddStockFilterBoxes(printRangeGroup());
    schk安全存量 = filters.belowSafety;
    schk不印 = filters.inStockOnly;
}

// Reloads both phrase lists while keeping what the boxes show. Each list has its own try, so a
// failure on the first reports its own message and the second is still loaded.
void frmSupplybook::fillLists()
{
    // The lists follow the phrase table: read afresh on every add and display.
    const struct {
        QComboBox* box;
        const char* category;
        const char* title;
    } lists[] = {{cbo單位, "J-單位", "取得所有單位資料錯誤"}, {cbo成品規格, "I-成品規格", "取得所有成品規格資料錯誤"}};
    for (const auto& l : lists) {
        // Clearing a list empties its text, and the first phrase added to an empty list becomes
        // the current one. Without saving and restoring the text, a new item would start with the
        // first unit instead of a blank.
        const QString keep = l.box->currentText();
        l.box->clear();
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            l.box->addItems(orvane::PhrasesOfCategory(conn, QString::fromUtf8(l.category)));
        } catch (const db::Error& e) {
            orvane::showError(e, ui::Critical, QString::fromUtf8(l.title));
        }
        // Reached after a failed load too, so the item's value survives even when its list is
        // empty.
        l.box->setEditText(keep);
    }
}

void frmSupplybook::setAddDefaults()
{
    fillLists();
}

void frmSupplybook::prepareDisplay()
{
    fillLists();
}

// The base must fill the boxes first, since the stock is read back from its box. When the base
// reports false, the earlier remembered stock stays.
bool frmSupplybook::showRow(const db::Connection& conn, const db::Row& row)
{
    if (!RecordForm::showRow(conn, row))
        return false;
    // Taken from the box and not from the row, so it has the same form as the text writeRecord
    // compares it with.
    shownStock_ = text("txt庫存")->text();
    return true;
}

// Covers a save started while the price box has not been left, when editingFinished has not
// rounded it yet.
void frmSupplybook::prepareSave()
{
    QLineEdit* price = text("txt進價");
    price->setText(priceText(price->text()));
}

// The carry runs before the row's own write. If that write fails, for example because the new code
// is taken, the carried copies must be rolled back with it, so nothing here may commit.
void frmSupplybook::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    const QString name = TrimBlanks(text("txt物料名稱")->text());
    // Runs on every edit, even with an unchanged code, because the name may have changed.
    if (!s.adding)
        CarrySupply(conn, s.oldKey, s.newKey, name);
    // Leaves 庫存 out because its field is marked as not saved.
    RecordForm::writeRecord(conn, s);
    // A new item's opening stock; an edit writes the stock only when its box was changed.
    const QString stock = text("txt庫存")->text();
    // Compared as numbers, not as text. With 5 shown and 8 stored meanwhile, a box still at 5
    // writes nothing and the 8 stays; a box changed to 2 stores 2. The new key is used because the
    // row already carries it at this point.
    if (s.adding || orvane::ValueOfText(stock) != orvane::ValueOfText(shownStock_))
        WriteSupplyStock(conn, s.newKey, orvane::ValueOfText(stock));
}

// The exception stops the delete and brings along the text, title and icon of the box the user
// sees.
void frmSupplybook::checkDelete(db::Connection& conn, const QString& key)
{
    if (SupplyInUse(conn, key))
        throw orvane::Refusal(QStringLiteral("此筆物料資料有出、入庫資料, 故無法刪除資料!"), QStringLiteral("警告"),
                              ui::Exclamation);
}

void frmSupplybook::BuildQuerySql()
{
    // The price is listed under "成本"; codes begin with the text, names contain it.
    const bool byName = chosenQueryField() == 1;
    // Escaped before the wildcards are added, so a typed "%" matches itself. The escape character
    // has to agree with the one named in the statement.
    const QString literal = db::likeLiteral(queryText(0));
    // An empty box gives the pattern "%" or "%%", and coalesce lets rows with a null name match it
    // too. The repeated code at the end is the seventh column, with width 0.
    setQuery(QStringLiteral(R"(select "物料代號", "物料名稱", "進價" as "成本", "庫存", "單位", "規格",)"
                            R"( "物料代號" as "H物料代號" from "物料資料" where coalesce(%1, '') like ? escape '\' order by "物料代號")")
                 .arg(byName ? QStringLiteral(R"("物料名稱")") : QStringLiteral(R"("物料代號")")),
             {byName ? u'%' + literal + u'%' : literal + u'%'}, {1100, 4000, 1200, 1200, 800, 1600, 0});
}

void frmSupplybook::printPanelOpening()
{
    ChooseReport(0);
    if (QRadioButton* all = printOption(1))
        all->setFocus(Qt::OtherFocusReason);
}

std::unique_ptr<report::Layout> frmSupplybook::makeRoster()
{
    return std::make_unique<rpt物料名冊資料表>(printRequest(), orvane::StockFilterOf({schk安全存量, schk不印}));
}

// ---------------------------------------------------------------- the roster

namespace {

// A free function because the base constructor needs the geometry before the roster's members
// exist.
orvane::RosterGeometry supplyRosterGeometry()
{
    orvane::RosterGeometry g;
    g.footerHeight = 480;
    g.footerRule = 450;
    g.headingsWrap = false;
    return g;
}

} // namespace

// Columns are given by left edge and width with 90 twips between them: the code ends at 180 + 1350
// = 1530 and the name starts at 1620. The last column ends at 11250, as do the page number and
// print date. The two bounds are references to controls of the header, which the base has built by
// then.
rpt物料名冊資料表::rpt物料名冊資料表(const orvane::PrintRequest& request, orvane::StockFilter filter)
    : RosterLayout(request, QStringLiteral("rpt物料名冊資料表"), kTable, kKey, QStringLiteral("物料庫存表"),
                   {
                       {QStringLiteral("物料代號"), QStringLiteral("物料代號"), 180, 1350},
                       {QStringLiteral("物料名稱"), QStringLiteral("物           料           名           稱"), 1620, 3960},
                       {QStringLiteral("進價"), QStringLiteral("成   本"), 5670, 1080, Qt::AlignRight},
                       {QStringLiteral("庫存"), QStringLiteral("庫   存"), 6840, 1080, Qt::AlignRight},
                       {QStringLiteral("安全存量"), QStringLiteral("安全存量"), 8010, 1080, Qt::AlignRight},
                       {QStringLiteral("單位"), QStringLiteral("單位"), 9180, 540},
                       {QStringLiteral("規格"), QStringLiteral("規       格"), 9810, 1440},
                   },
                   supplyRosterGeometry())
    // A code of fifteen characters has nowhere to wrap: it prints smaller, clear of the "～".
    , txt代號1(GroupHeader1.field(QStringLiteral("txt代號1"), {1980, 1425, 1440, 360}).left().shrinkToFit())
    , txt代號2(GroupHeader1.field(QStringLiteral("txt代號2"), {3780, 1425, 1800, 360}).left().shrinkToFit())
    , filter_(filter)
{
    GroupHeader1["lbl標題"].border(0, report::NoSides);
    // The page number on the line under the title, the print date under it; the code range
    // at the left of the print date's line. "印表日期：" is 1200 twips at 12 pt: both values
    // start clear of it, ending with the rule.
    GroupHeader1["lbl頁次"].at({8730, 1080, 1170, 360}).left().wrap(false).fitWidth(1170);
    GroupHeader1["lbl頁次"].setText(QStringLiteral("頁       次："));
    txt頁次.at({9930, 1080, 1320, 360}).left();
    GroupHeader1["lbl印表日期"].at({8730, 1425, 1200, 360}).left().wrap(false);
    txt印表日期.at({9930, 1425, 1320, 360}).left();
    GroupHeader1.label(QStringLiteral("lbl代號起迄"), QStringLiteral("物料代號起迄："), {180, 1425, 1800, 360}).left().wrap(false);
    GroupHeader1.label(QStringLiteral("lbl代號至"), QStringLiteral("～"), {3510, 1425, 270, 360}).center();
    // The spaced-out name heading is wider than its column: narrowed to it, never cut.
    GroupHeader1["lbl物料名稱"].fitWidth(3960);
    // The numbers are narrowed to their columns when wider: the cost box takes ten
    // characters, so its longest print, "9,999,999,999", keeps four fifths of its width.
}

// The two conditions are joined without a space or "and" between them, so the filter's text must
// bring its own or be empty. The parameters come from the key condition alone.
orvane::RowQuery rpt物料名冊資料表::rowQuery() const
{
    const orvane::KeyCondition c = orvane::PrintKeyCondition(kKey, request());
    return {QStringLiteral(R"(select * from "物料資料" where %1%2 order by "物料代號")").arg(c.where, orvane::StockFilterCondition(filter_)),
            c.params};
}

void rpt物料名冊資料表::GroupHeader1_Format()
{
    RosterLayout::GroupHeader1_Format();
    const auto [from, to] = orvane::PrintedCodeRange(request());
    txt代號1.setText(from);
    txt代號2.setText(to);
}

// Runs after the base so that these texts are the ones left standing. The controls are found as
// "txt" plus the column name from the constructor's table.
void rpt物料名冊資料表::Detail_Format()
{
    RosterLayout::Detail_Format();
    // Thousands separators and as many decimals as the value has.
    for (const char* c : {"進價", "庫存", "安全存量"}) {
        const QString column = QString::fromUtf8(c);
        Detail[QStringLiteral("txt") + column].setText(orvane::FormatAmount(TrimBlanks(db::valueText(value(column)))));
    }
}

} // namespace supplybook
