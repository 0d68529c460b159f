#include "voucherform.h"

#include "rptvoucherlist.h"

#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/detailgrid/detaildialog.h"
#include "shared/detailgrid/detailgrid.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/gridhelpers.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvane::vouchers {

namespace {

using db::q;

constexpr int kAmountColumn = 2;
constexpr int kCodeColumn = 5;

// The seven grid columns: the line table's columns in table order (widths in 1/256 of a
// character, each shown column as wide as its longest value: a byte a character and an
// eighth for the margin, the amount ten digits with decimals); the code, number and
// sequence are hidden.
const std::vector<GridColumn>& gridColumns()
{
    static const std::vector<GridColumn> c{{QStringLiteral("科目"), 7712 / 256.0},
                                           {QStringLiteral("金額"), 3360 / 256.0},
                                           {QStringLiteral("經辦"), 5152 / 256.0},
                                           {QStringLiteral("說明"), 12832 / 256.0},
                                           {QStringLiteral("業務員代號"), 10, true},
                                           {QStringLiteral("單號"), 10, true},
                                           {QStringLiteral("序號"), 5, true}};
    return c;
}

// A stored total as the box shows it: a plain numeral, "0" for none.
QString totalText(const QVariant& v)
{
    const QString t = StoredNumberText(v);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QVariant totalValue(const QString& text) { return ValueOfText(text); }

// The amount column's mask "0": a whole number without leading zeros; empty stays empty.
QString wholeNumber(const QString& text)
{
    const QString t = TrimBlanks(text);
    return t.isEmpty() ? QString() : FormatFixed(ValueOfText(t), 0);
}

QueryField voucherCondition(const char* option, const char* label, int limit, const char* column,
                            const char* orColumn = nullptr)
{
    QueryField f = QueryCondition(option, label, limit, column, 0x3);
    if (orColumn)
        f.orColumn = QString::fromUtf8(orColumn);
    return f;
}

} // namespace

RecordFormSpec VoucherForm::description(const VoucherKind& kind)
{
    RecordFormSpec s = NumberedDocumentSpec(kind.program, {15180, 7200}, kind.tables.header, QStringLiteral("單號"), 10,
                                            QStringLiteral("日期"));
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.exitAsks = false;
    s.options.f4Print = false;
    s.options.queryKeepsFocus = true;
    s.options.queryResetsOnce = true;
    s.options.queryChoiceFocusesBox = true;
    s.queryFields = {voucherCondition("單　　號", "單　　號:", 10, "單號"), voucherCondition("科　　目", "科　　目:", 30, "科目"),
                     voucherCondition("經　　辦", "經　　辦:", 20, "經辦", "業務員代號")};
    s.queryBoxes = DefaultDateRangeBoxes();
    s.queryDateColumn = QStringLiteral("日期");
    s.listColumns = {{QStringLiteral("單號"), 1500}, {QStringLiteral("日期"), 1200}, {QStringLiteral("科目"), 4200},
                     {QStringLiteral("金額"), 1500, Qt::AlignRight}, {QStringLiteral("經辦"), 1500},
                     {QStringLiteral("說明"), 0}};
    s.printOption = 0;
    s.rangeLimit = 11;
    s.reports = {QStringLiteral("明細報表"), QStringLiteral("詳細報表")};
    return s;
}

VoucherForm::VoucherForm(const VoucherKind& kind, QWidget* parent) : RecordForm(description(kind), parent), kind_(kind)
{
    setObjectName(kind.window);
    QWidget* panel = recordPanel();
    const int w = spec().size.width();

    QLineEdit* number = addTextField(QStringLiteral("單號"), QStringLiteral("txt單號"), QStringLiteral("單號:"), 10,
                                     {240, 210, 660, 330}, {960, 180, 1500, 360});
    QLineEdit* date = addTextField(QStringLiteral("日期"), QStringLiteral("txt日期"), QStringLiteral("日期:"), 7,
                                   {2880, 210, 660, 330}, {3600, 180, 1200, 360});
    field(QStringLiteral("日期"))->keyFilter = [](int k) { return FilterKey(k, 1); };
    connect(date, &QLineEdit::editingFinished, date, [date] { date->setText(PadRocDate(date->text(), 7)); });
    // The totals the grid keeps and the save stores; hidden, like their captions.
    int left = 5400;
    for (const char* column : {"合計", "稅額", "總計"}) {
        const QString c = QString::fromUtf8(column);
        QLineEdit* box = addTextField(c, QStringLiteral("txt") + c, c + u':', 11, {left, 210, 600, 330},
                                      {left + 600, 180, 1200, 360});
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->hide();
        if (auto* l = panel->findChild<QLabel*>(QStringLiteral("lbl") + c))
            l->hide();
        RecordField* f = field(c);
        f->display = totalText;
        f->store = totalValue;
        left += 2100;
    }

    SSFrame1 = new QFrame(panel);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameShape(QFrame::Box);
    SSFrame1->setGeometry(ui::twRect(120, 720, w - 240, 5400));
    fml明細 = new grid::SheetGrid(SSFrame1);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(60, 60, w - 360, 5280));
    SetUpGridColumns(fml明細, gridColumns());
    fml明細->setColumnAlignment(kAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
    fml明細->setColumnAlignment(7, Qt::AlignRight | Qt::AlignVCenter);
    scmd輔助 = MakeButton(panel, QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), {w - 2760, 6240, 1260, 420});
    scmd刪除 = MakeButton(panel, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), {w - 1380, 6240, 1260, 420});
    for (QPushButton* b : {scmd輔助, scmd刪除})
        b->setFocusPolicy(Qt::NoFocus);

    DetailGridSpec g;
    g.table = kind.tables.lines;
    g.ownerColumn = QStringLiteral("單號");
    g.sequenceColumn = QStringLiteral("序");
    g.columns = LineColumns();
    g.keysNeedPrevRow = true;
    GridColumnRule subject{QStringLiteral("科目"), 30, QStringLiteral("最多只可輸入30個字元!"), true};
    subject.f9 = [this](int row) { return chooseSubject(row); };
    GridColumnRule amount{QStringLiteral("金額"), 8, QStringLiteral("最多只可輸入8個字元!"), true,
                          [](int k) { return FilterKey(k, 1); }};
    amount.format = wholeNumber;
    amount.formatFirst = true;
    amount.start = GridColumnRule::Start::AsGrid;
    GridColumnRule handler{QStringLiteral("經辦"), 20, QStringLiteral("最多只可輸入20個字元!"), true,
                           [](int k) { return UpperCaseKey(k); }};
    handler.lookup = [this](int row, const QString& text) { return handlerEntered(row, text); };
    handler.f9 = [this](int row) { return chooseHandler(row); };
    handler.start = GridColumnRule::Start::AsGrid;
    GridColumnRule remark{QStringLiteral("說明"), 50, QStringLiteral("最多只可輸入50個字元!"), true};
    g.rules = {subject, amount, handler, remark};
    lines_ = std::make_unique<DetailGrid>(std::move(g), fml明細, scmd刪除);
    lines_->setLookupButton(scmd輔助);
    // The totals follow the lines: every entry, lookup, row delete and display.
    lines_->rowCountShown = [this](int) { RecomputeTotals(); };
    fml明細->onKeyPress = [this](ui::KeyChar& k) { lines_->typedKey(k); };
    connect(scmd刪除, &QPushButton::clicked, this, [this] { lines_->deleteCurrentRow(); });
    connect(scmd輔助, &QPushButton::clicked, this, [this] { lines_->lookupButtonClicked(); });
    lines_->prepare();

    // The grid and its buttons go with the save button: on while a voucher can be saved,
    // off when there is none to show (an empty table, a failed display).
    if (QAction* save = button(QStringLiteral("save")))
        connect(save, &QAction::changed, this, [this, save] { setLinesEnabled(save->isEnabled()); });
    setLinesEnabled(false);

    setTabOrder(number, date);
    setTabOrder(date, fml明細);
}

VoucherForm::~VoucherForm() = default;

int VoucherForm::LineCount() const
{
    return lines_->rowCount();
}

void VoucherForm::RecomputeTotals()
{
    QStringList amounts;
    for (int r = 1; r <= lines_->rowCount(); ++r)
        amounts << fml明細->cellText(r, kAmountColumn);
    const VoucherTotals t = TotalsOf(amounts);
    text("txt合計")->setText(t.sum);
    text("txt稅額")->setText(t.tax);
    text("txt總計")->setText(t.total);
}

void VoucherForm::clearLines()
{
    fml明細->setRedraw(false);
    ClearGrid(fml明細);
    fml明細->setRedraw(true);
    lines_->setRowCount(0);
}

bool VoucherForm::handleKey(ui::KeyDown& k)
{
    // Enter in the lines is a typed key of the grid's typing rule, before the window's
    // Enter-as-Tab: under a blank row it gets the rule's message.
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !(focus == fml明細 || fml明細->isAncestorOf(focus)))
        return false;
    ui::KeyChar c{U'\r'};
    lines_->typedKey(c);
    return c.ch == 0;
}

void VoucherForm::setLinesEnabled(bool on)
{
    if (fml明細->isEnabled() == on && fml明細->testAttribute(Qt::WA_ForceDisabled) == !on)
        return;
    fml明細->setEnabled(on);
    lines_->refreshButtons();
}

// ---------------------------------------------------------------- the lines' lookups

bool VoucherForm::chooseSubject(int row)
{
    const std::optional<LookupRow> r = OpenLookup<frm科目輔助視窗>(QString(), this);
    if (!r || TrimBlanks((*r)[0]).isEmpty())
        return false;
    fml明細->setCellText(row, 1, TrimBlanks((*r)[1]));
    return true;
}

bool VoucherForm::chooseHandler(int row)
{
    const std::optional<LookupRow> r = OpenLookup<frm員工輔助視窗>(QString(), this);
    if (!r || TrimBlanks((*r)[0]).isEmpty())
        return false;
    fml明細->setCellText(row, 3, TrimBlanks((*r)[1]));
    fml明細->setCellText(row, kCodeColumn, TrimBlanks((*r)[0]));
    return true;
}

QString VoucherForm::handlerEntered(int row, const QString& typed)
{
    const QString t = TrimBlanks(typed);
    // An empty entry names nobody: it opens the lookup on every employee.
    LookupRow r = t.isEmpty() ? LookupRow{} : FindEmployee(t);
    if (TrimBlanks(r[0]).isEmpty())
        r = OpenLookup<frm員工輔助視窗>(t, this).value_or(LookupRow{});
    if (TrimBlanks(r[0]).isEmpty()) {
        // Nobody found or chosen: the cell keeps the name that goes with its code.
        lines_->cancelEdit();
        return typed;
    }
    fml明細->setCellText(row, kCodeColumn, TrimBlanks(r[0]));
    return TrimBlanks(r[1]);
}

// ---------------------------------------------------------------- modes and display

void VoucherForm::setAddDefaults()
{
    clearLines();
    text("txt日期")->setText(TodayRoc());
}

void VoucherForm::focusNewRecord()
{
    QLineEdit* date = text("txt日期");
    date->setFocus(Qt::OtherFocusReason);
    date->selectAll();
}

void VoucherForm::prepareDisplay()
{
    clearLines();
}

void VoucherForm::noRecord()
{
    clearLines();
}

bool VoucherForm::showRow(const db::Connection& conn, const db::Row& row)
{
    if (!RecordForm::showRow(conn, row))
        return false;
    const db::Rows stored = conn.query(QStringLiteral("select * from %1 where %2 = ? order by %3")
                                           .arg(q(kind_.tables.lines), q(QStringLiteral("單號")), q(QStringLiteral("序"))),
                                       {TrimBlanks(row.text(QStringLiteral("單號")))});
    fml明細->setRedraw(false);
    if (!stored.empty())
        CopyArrayToGrid(fml明細, stored);
    fml明細->setRedraw(true);
    int count = int(stored.size());
    AdvanceRowCount(count, fml明細);
    lines_->setRowCount(count);
    return true;
}

// ---------------------------------------------------------------- save and delete

void VoucherForm::prepareSave()
{
    QLineEdit* date = text("txt日期");
    date->setText(PadRocDate(date->text(), 7));
    // What is on screen is what is saved: an open cell edit ends first.
    if (fml明細->isEditing())
        fml明細->endEdit();
}

bool VoucherForm::checkRecord()
{
    if (FormMode() == kModeEdit && TrimBlanks(keyBox()->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("「單號」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
    if (CheckRocDate(text("txt日期")->text()) != 0) {
        ui::msgBox(QStringLiteral("「日期」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        text("txt日期")->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

QString VoucherForm::drawNumber(db::Connection& conn)
{
    try {
        return NextVoucherNumber(conn, kind_.tables);
    } catch (const db::Error& e) {
        // No voucher without a number: the save stops, rolled back, under the numbering's title.
        throw Refusal(e.message(), VoucherNumbering(kind_.tables).errorTitle, ui::Critical, e.detail());
    }
}

void VoucherForm::writeDetailLines(db::Batch& batch, const SaveRequest& s)
{
    batch.add(VoucherLineWrites(kind_.tables, s.adding ? QString() : s.oldKey, s.newKey, lines_->rowsToSave()));
}

void VoucherForm::deleteDependents(db::Connection& conn, const QString& key)
{
    DeleteVoucherLines(conn, kind_.tables, key);
}

// ---------------------------------------------------------------- query

void VoucherForm::BuildQuerySql()
{
    // The header with its lines (a voucher without lines gives one row with empty line
    // columns), within the date range of boxes 1 and 2 as the template bounds it.
    const int chosen = std::clamp(chosenQueryField(), 0, int(spec().queryFields.size()) - 1);
    const QueryField& f = spec().queryFields[size_t(chosen)];
    auto column = [](const QString& c) { return (c == u"單號" ? QStringLiteral("h.") : QStringLiteral("d.")) + q(c); };
    const QString pattern = db::likeLiteral(queryText(0)) + u'%';
    // A line column of a voucher without lines is null and matches nothing: such a voucher
    // is listed under its number only.
    QString condition = QStringLiteral("%1 like ? escape '\\'").arg(column(f.column));
    db::Params params{pattern};
    if (!f.orColumn.isEmpty()) {
        condition = QStringLiteral("(%1 or %2 like ? escape '\\')").arg(condition, column(f.orColumn));
        params.push_back(pattern);
    }
    params.push_back(queryText(1));
    params.push_back(queryText(2));
    const QString sql =
        QStringLiteral(R"(select h."單號", h."日期", d."科目", d."金額", d."經辦", d."說明", h."單號" as "H單號")"
                       R"( from %1 h left join %2 d on d."單號" = h."單號")"
                       R"( where %3 and coalesce(h."日期", '') >= ? and coalesce(h."日期", '') <= ?)"
                       R"( order by h."單號" desc, d."序")")
            .arg(q(kind_.tables.header), q(kind_.tables.lines), condition);
    setQuery(sql, params, {1500, 1200, 4200, 1500, 1500, 0, 0});
}

// ---------------------------------------------------------------- print

void VoucherForm::printPanelOpening()
{
    ChooseReport(0);
    if (QRadioButton* single = printOption(0))
        single->setFocus(Qt::OtherFocusReason);
}

int VoucherForm::countPrintRows(db::Connection& conn)
{
    // The rows counted are the rows printed.
    printRows_ = ReadListRows(conn, kind_.tables, printRequest());
    return printRows_.rowCount();
}

std::unique_ptr<report::Layout> VoucherForm::makeRoster()
{
    auto r = std::make_unique<rptVoucherList>(kind_, printRequest());
    r->取得欲列印陣列資料(printRows_);
    return r;
}

} // namespace orvane::vouchers
