/*
 * Runs the entry window of a stock document from a MovementSpec, which the constructor keeps in m_
 * and the other methods read. The constructor builds the print ranges but no record rows; a
 * derived class adds those through addNumberAndDate() and addQuantity(), and the checks and the
 * save then find the boxes by column name. On a save, writeRecord() hands the values to
 * SaveMovement() and keeps the quantity it returns in posted_ for recordSaved() to show. For
 * printing, setPrintRange() stores a request that makeRoster() and countPrintRows() read back, so
 * it has to come first.
 */
#include "movementform.h"
#include "movementvoucher.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"

#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvane {

namespace {

using db::q;

// Equals and Nothing are passed on as BeginsWith, because just two kinds are told apart here;
// BuildQuerySql() reads the match from the spec itself and treats all four. In the mask 0x6 bit 0
// is clear for box 1, and bits 1 and 2 are set for boxes 2 and 3.
QueryField conditionField(const MovementCondition& c)
{
    // Box 1 stays hidden; boxes 2 and 3 hold the date range.
    return QueryCondition(c.option, c.label, c.limit, c.column ? c.column : "", 0x6,
                          c.match == MovementCondition::Match::Contains ? QueryField::Contains
                                                                        : QueryField::BeginsWith);
}

QString numberText(const QVariant& v) { return StoredNumberText(v); }
QVariant numberValue(const QString& t) { return ValueOfText(t); }

} // namespace

// Static because its result is an argument of the base constructor: m_ does not exist yet at that
// moment, so everything has to come from the spec passed in.
RecordFormSpec MovementForm::description(const MovementSpec& m)
{
    const MovementTable& t = m.table;
    RecordFormSpec s = NumberedDocumentSpec(m.program, m.size, t.table, t.keyColumn, 10, t.dateColumn);
    s.options.editSaveAsks = m.editSaveAsks;
    s.options.queryKeepsFocus = true;
    s.options.queryShowsCount = false;
    s.options.queryResetsOnce = true;
    s.options.printRangeGroup = false;
    // The options keep the order of the spec's conditions. BuildQuerySql() uses the chosen
    // option's number as an index into the same vector, so nothing may be inserted or sorted here
    // alone.
    for (const MovementCondition& c : m.conditions)
        s.queryFields.push_back(conditionField(c));
    s.queryBoxes = DateRangeInBoxes2And3();
    // Index 1 is box 2 and index 2 is box 3, the ones BuildQuerySql() reads as queryText(2) and
    // queryText(3).
    s.queryBoxes[1].label = QStringLiteral("起始") + m.word + QStringLiteral("日期:");
    s.queryBoxes[2].label = QStringLiteral("結束") + m.word + QStringLiteral("日期:");
    s.queryDateColumn = t.dateColumn;
    s.listColumns = m.listColumns;
    s.listOrder = q(t.keyColumn) + QStringLiteral(" desc");
    s.printOption = 0;
    s.reports = {m.reportCaption};
    if (m.makeVoucher) {
        // The voucher first, by the key range; the list second, by its own ranges.
        s.options.printRangeGroup = true;
        // The order is relied on elsewhere: voucherChosen() takes report 0 for the voucher, and
        // reportChosen() takes report 1 for the list.
        s.reports = {m.voucherCaption, m.reportCaption};
    }
    return s;
}

// The base is initialised before m_, so description() reads the spec while it is still whole and
// the move comes after. The print ranges are built in the body because they need both m_ and the
// base's print panel.
MovementForm::MovementForm(MovementSpec spec, QWidget* parent) : RecordForm(description(spec), parent), m_(std::move(spec))
{
    setObjectName(m_.window);
    buildPrintRanges();
}

// ---------------------------------------------------------------- building

QLineEdit* MovementForm::addRowField(const QString& column, const QString& caption, int limit, int row, int width)
{
    // The box is named "txt" plus the column; addQuantity() likewise looks for a caption named
    // "lbl" plus the column. Positions are in twips.
    return addTextField(column, QStringLiteral("txt") + column, caption, limit, {kCaptionLeft, row, kCaptionWidth, 360},
                        {kBoxLeft, row, width, 360});
}

// Takes two rows: started at 480, the number stands at 480, the date at 1020, and 1560 is returned
// for the next box. checkRecord() uses both boxes without a null check, so a form has to call this
// before it can save.
int MovementForm::addNumberAndDate(int row)
{
    const MovementTable& t = m_.table;
    addRowField(t.keyColumn, t.keyColumn + u':', 10, row, 1500);
    row += kFieldStep;
    QLineEdit* date = addRowField(t.dateColumn, t.dateColumn + u':', 7, row, 1200);
    field(t.dateColumn)->keyFilter = [](int k) { return FilterKey(k, 1); };
    // editingFinished comes with Enter or the loss of focus, not with each key, so a half-typed
    // date is left alone. prepareSave() pads once more for a save that starts without either.
    connect(date, &QLineEdit::editingFinished, date, [date] { date->setText(PadRocDate(date->text(), 7)); });
    return row + kFieldStep;
}

// Adds two boxes but uses up one row, since the posted quantity is hidden in the same place as the
// typed one.
int MovementForm::addQuantity(int row)
{
    const MovementTable& t = m_.table;
    QLineEdit* quantity = addRowField(t.quantityColumn, t.quantityColumn + u':', 10, row, 1500);
    quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RecordField* f = field(t.quantityColumn);
    f->keyFilter = [](int k) { return FilterKey(k, 3); };
    f->display = numberText;
    f->store = numberValue;
    // The quantity the stored document posted: shown by a display, never typed, written by
    // the store (equal to the quantity saved).
    QLineEdit* posted = addRowField(t.postedColumn, t.postedColumn + u':', 10, row, 1500);
    posted->hide();
    posted->setFocusPolicy(Qt::NoFocus);
    // addRowField() returns just the box, so its caption has to be found by name to be hidden with
    // it.
    if (auto* l = recordPanel()->findChild<QLabel*>(QStringLiteral("lbl") + t.postedColumn))
        l->hide();
    RecordField* p = field(t.postedColumn);
    p->display = numberText;
    // Keeps the column out of the values writeRecord() collects, so the form never sends back a
    // posted quantity of its own.
    p->saved = false;
    return row + kFieldStep;
}

// The group is centred: in a window 9600 twips wide it starts at (9600 - 6600) / 2 = 1500. Inside
// it the boxes run from 1800 to 3840 and from 4200 to 6240, with the tilde filling the 360 between
// them.
void MovementForm::buildPrintRanges()
{
    // Under the report choice: the date range and the text range, the buttons below them.
    QWidget* panel = printPanel();
    const int w = spec().size.width();
    const int gw = 6600;
    const int left = (w - gw) / 2;
    const int top = 1920;
    auto* group = new QGroupBox(QStringLiteral("條件設定"), panel);
    group->setObjectName(QStringLiteral("frame條件設定"));
    group->setGeometry(ui::twRect(left, top, gw, 1500));
    const MovementTable& t = m_.table;
    // Builds one caption and a from/to pair, and stores the two boxes in the array given, from at
    // 0 and to at 1. The group owns the widgets; dates_ and texts_ merely point to them.
    auto row = [&](int y, const QString& caption, const QString& column, int limit, QLineEdit** boxes) {
        auto* l = new QLabel(caption, group);
        l->setObjectName(QStringLiteral("lbl") + column);
        l->setGeometry(ui::twRect(360, y, 1320, 360));
        for (int i = 0; i < 2; ++i) {
            auto* e = new QLineEdit(group);
            e->setObjectName(QStringLiteral("txt") + column + (i == 0 ? QStringLiteral("_起") : QStringLiteral("_末")));
            e->setGeometry(ui::twRect(1800 + i * 2400, y, 2040, 360));
            ui::limitBytes(e, limit);
            fields::selectAllOnFocus(e);
            boxes[i] = e;
        }
        auto* tilde = new QLabel(QStringLiteral("～"), group);
        tilde->setObjectName(QStringLiteral("lbl") + column + QStringLiteral("_至"));
        tilde->setGeometry(ui::twRect(3840, y, 360, 360));
        tilde->setAlignment(Qt::AlignCenter);
    };
    row(480, t.dateColumn + u':', t.dateColumn, 7, dates_);
    row(960, m_.rangeCaption, m_.rangeColumn, m_.rangeLimit, texts_);
    for (QLineEdit* e : dates_) {
        ui::limitBytes(e, 7);
        connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(PadRocDate(e->text(), 7)); });
        // Digits only, typed or pasted.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& typed) {
            // textEdited is sent for the user's changes and not for setText(), so the correction
            // below does not call this again. The text is set only when something was dropped,
            // because setText() moves the cursor to the end.
            QString digits;
            for (QChar c : typed)
                if (c.isDigit())
                    digits += c;
            if (digits != typed)
                e->setText(digits);
        });
    }
    // From here on heights are pixels, as the voucher layout below measures real widgets; the left
    // edge and the steps between buttons stay in twips until they are converted.
    int buttonsTop = ui::tw(top + 1500 + 360); // pixels
    if (hasVoucher()) {
        // The report choice on top; under it the voucher's key range (span…單) or the
        // list's ranges (span明細表), one at a time, the buttons below both.
        QWidget* reports = reportOption(0)->parentWidget();
        reports->move(ui::tw(left), ui::tw(480));
        const int under = reports->geometry().bottom() + ui::tw(240);
        QGroupBox* voucher = printRangeGroup();
        voucher->setObjectName(QStringLiteral("span") + m_.word + QStringLiteral("單"));
        voucher->move(ui::tw(left), under);
        group->setObjectName(QStringLiteral("span明細表"));
        group->move(ui::tw(left), under);
        // Both groups share one place, so the taller one decides where the buttons go and they do
        // not jump when the report changes.
        buttonsTop = under + std::max(voucher->height(), group->height()) + ui::tw(360);
        // Set only with a voucher. A null listGroup_ tells showReportRanges() that there is
        // nothing to switch, and the list's ranges then stay visible.
        listGroup_ = group;
        showReportRanges();
    }
    int x = left;
    for (const char* name : {"ssc列印", "ssc預覽列印", "ssc回前畫面_列印"}) {
        if (auto* b = panel->findChild<QPushButton*>(QString::fromUtf8(name)))
            b->setGeometry(ui::tw(x), buttonsTop, ui::tw(1800), ui::tw(480));
        // Advances even if a button was not found, so the others keep their places. With left at
        // 1500 they start at 1500, 3900 and 6300, and the last ends at 8100, level with the
        // group's right edge.
        x += 2400;
    }
}

bool MovementForm::hasVoucher() const
{
    return bool(m_.makeVoucher);
}

// Without a voucher report 0 is the list, so the number alone does not decide.
bool MovementForm::voucherChosen() const
{
    return hasVoucher() && chosenReport() == 0;
}

void MovementForm::showReportRanges()
{
    if (!listGroup_)
        return;
    printRangeGroup()->setVisible(voucherChosen());
    listGroup_->setVisible(!voucherChosen());
}

void MovementForm::reportChosen(int index)
{
    showReportRanges();
    // Index 1 exists only beside a voucher. In a window with a single report, printPanelOpening()
    // sets the focus instead.
    if (index == 1)
        dates_[0]->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- modes and checks

void MovementForm::setAddDefaults()
{
    // A new document has posted nothing yet, hence the 0 below. The posted box is optional,
    // present once addQuantity() was called; the date box is not.
    fields::setFieldText(box(m_.table.dateColumn), TodayRoc());
    if (QWidget* posted = box(m_.table.postedColumn))
        fields::setFieldText(posted, QStringLiteral("0"));
}

void MovementForm::prepareSave()
{
    QWidget* date = box(m_.table.dateColumn);
    fields::setFieldText(date, PadRocDate(fields::fieldText(date), 7));
}

bool MovementForm::checkRecord()
{
    const MovementTable& t = m_.table;
    // An empty number is refused only in an edit. A new document may have none yet, as
    // drawNumber() supplies it during the save.
    if (FormMode() == kModeEdit && TrimBlanks(keyBox()->text()).isEmpty())
        return RefuseAt(QStringLiteral("「%1」欄位不可為空白!").arg(t.keyColumn), ui::Critical, keyBox(), false);
    auto* date = qobject_cast<QLineEdit*>(box(t.dateColumn));
    // Any result but 0 refuses the save, with the spec's own message if it has one.
    if (CheckRocDate(date->text()) != 0)
        return RefuseAt(m_.dateError.isEmpty() ? QStringLiteral("「%1」日期輸入錯誤!").arg(t.dateColumn) : m_.dateError,
                        ui::Exclamation, date, false);
    return true;
}

// ---------------------------------------------------------------- save and delete

QString MovementForm::drawNumber(db::Connection& conn)
{
    return DrawDocumentNumber(conn, m_.table.numbering);
}

// Collects the saved fields in their order, then whatever extraValues() adds, and passes them on
// in one call. The key is taken from the request and not from its box; other fields go through
// their store function if they have one, else as trimmed text. SaveMovement() gets an empty old
// key for a new document and the previous key for an edit, so an edit may also change the number.
void MovementForm::writeRecord(db::Connection& conn, const SaveRequest& s)
{
    ColumnValues values;
    for (const RecordField& f : fields()) {
        if (!f.saved)
            continue;
        const QString text = TrimBlanks(fields::fieldText(f.box));
        values.emplace_back(f.column, f.column == m_.table.keyColumn ? QVariant(s.newKey)
                                      : f.store                        ? f.store(text)
                                                                       : QVariant(text));
    }
    extraValues(values);
    posted_ = SaveMovement(conn, m_.table, s.adding ? QString() : s.oldKey, values);
}

void MovementForm::recordSaved(const SaveRequest&)
{
    // The posted quantity follows the save only once it is committed.
    if (QWidget* posted = box(m_.table.postedColumn))
        fields::setFieldText(posted, DecimalText(posted_));
}

void MovementForm::deleteDependents(db::Connection& conn, const QString& key)
{
    // Passes the table and the key but no values from the boxes, so unsaved typing on the panel
    // has no part in what is released.
    ReleaseMovementStock(conn, m_.table, TrimBlanks(key));
}

// ---------------------------------------------------------------- query

void MovementForm::BuildQuerySql()
{
    const MovementTable& t = m_.table;
    QStringList columns;
    std::vector<int> widths;
    // The widths are filled in step with the columns, one for each, so a column added here needs
    // its width too. A spec may give fewer headings than columns; the rest show the column's name.
    for (size_t i = 0; i < m_.listColumns.size(); ++i) {
        const ListColumn& c = m_.listColumns[i];
        const QString heading = qsizetype(i) < m_.listHeadings.size() ? m_.listHeadings[qsizetype(i)] : QString();
        columns.push_back(heading.isEmpty() ? q(c.column) : q(c.column) + QStringLiteral(" as ") + q(heading));
        widths.push_back(c.width);
    }
    // The key goes last with width 0, under an alias starting with "H" so that it does not clash
    // with the same column shown in the list.
    columns.push_back(q(t.keyColumn) + QStringLiteral(" as ") + q(QStringLiteral("H") + t.keyColumn));
    widths.push_back(0);
    QString condition;
    db::Params params;
    const int chosen = chosenQueryField();
    // With no option chosen the text condition becomes "1 = 1" and the dates alone limit the list.
    if (chosen >= 0 && chosen < int(m_.conditions.size())) {
        const MovementCondition& c = m_.conditions[size_t(chosen)];
        const QString text = queryText(0);
        // Only Nothing may come without a column; the other matches would build a broken statement
        // from the empty name.
        const QString column = c.column ? q(QString::fromUtf8(c.column)) : QString();
        switch (c.match) {
        case MovementCondition::Match::BeginsWith:
            condition = column + QStringLiteral(" like ? escape '\\'");
            // For the text A1 the pattern is A1%. An empty box leaves just %, which matches any
            // value except null, so rows with a null column drop out.
            params.push_back(db::likeLiteral(text) + u'%');
            break;
        case MovementCondition::Match::Contains:
            condition = column + QStringLiteral(" like ? escape '\\'");
            params.push_back(u'%' + db::likeLiteral(text) + u'%');
            break;
        case MovementCondition::Match::Equals:
            condition = column + QStringLiteral(" = ?");
            params.push_back(text);
            break;
        case MovementCondition::Match::Nothing:
            // Adds no parameter, so the statement has just the two placeholders of the dates.
            condition = QStringLiteral("1 = 0");
            break;
        }
    } else {
        condition = QStringLiteral("1 = 1");
    }
    // Both dates included, compared as text: an empty end date lists no dated document.
    params.push_back(queryText(2));
    params.push_back(queryText(3));
    // Parameters are bound by position: the text, if there is one, comes before the two dates, as
    // in the statement. Comparing as text gives date order only at equal length: 0991231 sorts
    // before 1000101, but an unpadded 991231 would sort after it. The single arg() call fills all
    // places in one pass, so a percent sign inside a name is not replaced again.
    setQuery(QStringLiteral("select %1 from %2 where %3 and %4 >= ? and %4 <= ? order by %5 desc")
                 .arg(columns.join(u", "), q(t.table), condition, q(t.dateColumn), q(t.keyColumn)),
             params, std::move(widths));
}

// ---------------------------------------------------------------- print

void MovementForm::printPanelOpening()
{
    ChoosePrintRange(0);
    // With a voucher the report chosen last stays; the only list is chosen afresh.
    if (!hasVoucher())
        ChooseReport(0);
    // Comes after the choice of report, since it reads that choice, and before the focus is set,
    // since the date box may still be hidden.
    showReportRanges();
    // Afresh on every opening: this month, every text.
    dates_[0]->setText(TodayRoc().left(5) + QStringLiteral("01"));
    // Opened on 1130517, the range starts at 1130501, the first five digits being year and month.
    dates_[1]->setText(MonthEndRoc());
    texts_[0]->clear();
    // A high bound that stands for no upper limit; MovementList::rowQuery() asks
    // IsOpenUpperBound() before it adds a condition for the end of the range.
    texts_[1]->setText(QString(15, u'z'));
    if (!voucherChosen())
        dates_[0]->setFocus(Qt::OtherFocusReason);
}

void MovementForm::setPrintRange()
{
    if (voucherChosen()) {
        RecordForm::setPrintRange(); // the key range; the voucher reads no dates
        return;
    }
    // The text range travels as the request's codes, which the list compares with its range column
    // and not with the document number.
    PrintRequest r = PrintRequest::codes(TrimBlanks(texts_[0]->text()), TrimBlanks(texts_[1]->text()));
    r.dateFrom = TrimBlanks(dates_[0]->text());
    r.dateTo = TrimBlanks(dates_[1]->text());
    setPrintRequest(r);
}

// Builds a new layout from the stored request on each call and hands it to the caller. The result
// is null if the list is chosen and the spec has no makeList.
std::unique_ptr<report::Layout> MovementForm::makeRoster()
{
    if (voucherChosen())
        return m_.makeVoucher(printRequest());
    return m_.makeList ? m_.makeList(printRequest()) : nullptr;
}

int MovementForm::countPrintRows(db::Connection& conn)
{
    // The chosen layout's own statement, so the check and the printed rows agree.
    std::unique_ptr<report::Layout> l = makeRoster();
    // The two kinds of layout are asked for their statement separately. A null or different layout
    // fails both casts, and the base class then does the counting.
    if (auto* voucher = dynamic_cast<MovementVoucher*>(l.get()))
        return CountRows(conn, voucher->rowQuery());
    if (auto* list = dynamic_cast<RosterLayout*>(l.get()))
        return CountRows(conn, list->rowQuery());
    return RecordForm::countPrintRows(conn);
}

} // namespace orvane
