// The query panel and the print panel of RecordForm.
#include "recordform.h"

#include "fieldops.h"
#include "printrange.h"

#include "platform/grid/listgrid.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/context.h"
#include "shared/core/exchange.h"
#include "shared/core/finders.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace orvane {

namespace {

// Positions arrive in twips and pass through ui::twRect, so the layout numbers below are all in
// that unit. Auto-default is off because in a Qt dialog an auto-default button can take the Enter
// key typed in a text box.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    b->setAutoDefault(false);
    return b;
}

// Labels, buttons and text boxes draw their text from different palette roles, so the three are
// set together and one call serves whichever widget is given.
void setTextColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// The background needs the auto-fill switched on as well: a plain label does not paint its Window
// colour by itself.
void setLabelColours(QLabel* l, quint32 text, quint32 back)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(text));
    p.setColor(QPalette::Window, ui::vbColor(back));
    l->setPalette(p);
    l->setAutoFillBackground(true);
}

// toUInt gives 0 for an empty or non-numeric text, so a setting that was not filled in turns into
// colour number 0 rather than an error. applyListColours tests for that case before it uses the
// result.
QColor colourNumber(const QString& decimal)
{
    return ui::vbColor(decimal.toUInt());
}

} // namespace

// ---------------------------------------------------------------- building

void RecordForm::buildQueryPanel()
{
    // The panel is laid out once from the spec. The three top buttons, the list and the condition
    // frame are siblings on queryPanel_, and the frame starts hidden. The fields of the query are
    // fixed here; which one is chosen, and its text, are read later by BuildQuerySql.
    const int w = spec_.size.width();
    const int h = spec_.size.height();
    conditionsButton_ = makeButton(queryPanel_, QStringLiteral("scmd查詢條件"), QStringLiteral("查詢條件"), {120, 90, 1350, 420});
    viewButton_ = makeButton(queryPanel_, QStringLiteral("scmd看此資料"), QStringLiteral("看此資料"), {1560, 90, 1350, 420});
    queryBackButton_ = makeButton(queryPanel_, QStringLiteral("scmd回前畫面_查詢"), QStringLiteral("回前畫面"), {3000, 90, 1350, 420});
    connect(conditionsButton_, &QPushButton::clicked, this, [this] { ShowQueryConditions(); });
    connect(viewButton_, &QPushButton::clicked, this, [this] { ViewSelectedRow(); });
    connect(queryBackButton_, &QPushButton::clicked, this, [this] { ReturnFromPanel(); });

    list_ = new grid::ListGrid(queryPanel_);
    list_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    list_->setGeometry(ui::twRect(120, 600, w - 240, h - 720));
    list_->setDoubleClickChooses(false);
    // The row number passed in is ignored: OpenGridRow reads the list's current row, so choosing
    // in the list and the 看此資料 button take the same path.
    list_->onChoose = [this](int) { OpenGridRow(); };

    // The condition frame, behind the list until asked for.
    const int n = int(spec_.queryFields.size());
    // The group box grows with the fields but keeps room for two, so the label and text box beside
    // it still fit above the buttons. Three fields give 420 + 1260 = 1680, a frame of 2880 and
    // buttons at 2220, below the group's end at 1860.
    const int optionsHeight = 420 + std::max(n, 2) * 420;
    const int fw = 6300;
    const int fh = optionsHeight + 1200;
    conditionFrame_ = new QFrame(queryPanel_);
    conditionFrame_->setObjectName(QStringLiteral("frame查詢條件"));
    conditionFrame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    conditionFrame_->setLineWidth(2);
    conditionFrame_->setAutoFillBackground(true);
    conditionFrame_->setGeometry(ui::twRect((w - fw) / 2, 900, fw, fh));
    auto* options = new QGroupBox(QStringLiteral("選擇查詢條件"), conditionFrame_);
    options->setObjectName(QStringLiteral("sopt查詢條件"));
    options->setGeometry(ui::twRect(240, 180, 2520, optionsHeight));
    // The group makes the options exclusive and gives each one its index in spec_.queryFields as
    // id. The same index is used for queryOptions_, so the two have to stay in the same order.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < n; ++i) {
        auto* o = new QRadioButton(spec_.queryFields[size_t(i)].option, options);
        o->setObjectName(QStringLiteral("sopt查詢條件(%1)").arg(i));
        o->setGeometry(ui::twRect(300, 360 + i * 420, 2100, 360));
        group->addButton(o, i);
        // clicked comes from the user and not from setChecked, so ChooseQueryField can check the
        // button itself without being called again.
        connect(o, &QRadioButton::clicked, this, [this, i] { ChooseQueryField(i); });
        queryOptions_.push_back(o);
    }
    queryLabel_ = new QLabel(conditionFrame_);
    queryLabel_->setObjectName(QStringLiteral("lbl查詢名稱(0)"));
    queryLabel_->setGeometry(ui::twRect(3000, 360, 3000, 360));
    queryBox_ = new QLineEdit(conditionFrame_);
    queryBox_->setObjectName(QStringLiteral("txt查詢內容(0)"));
    queryBox_->setGeometry(ui::twRect(3000, 780, 3000, 360));
    auto* ok = makeButton(conditionFrame_, QStringLiteral("scmd確定"), QStringLiteral("確 定"), {3000, fh - 660, 1380, 420});
    auto* cancel = makeButton(conditionFrame_, QStringLiteral("scmd取消"), QStringLiteral("取 消"), {4620, fh - 660, 1380, 420});
    connect(ok, &QPushButton::clicked, this, [this] { ConfirmQueryCondition(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelQueryCondition(); });
    conditionFrame_->hide();

    // Design state: the first field chosen.
    if (n > 0) {
        // Checking the option here does not run ChooseQueryField, so the label and byte limit of
        // the first field are set by hand. A spec without query fields leaves the label empty and
        // the box without a limit.
        queryOptions_[0]->setChecked(true);
        colourQueryOptions();
        queryLabel_->setText(spec_.queryFields[0].label);
        ui::limitBytes(queryBox_, spec_.queryFields[0].limit);
    }
}

void RecordForm::buildPrintPanel()
{
    // The group box is centred and the three buttons below it share its edges: with a width of
    // 9000, left is 1200, and the last button ends at 1200 + 4800 + 1800 = 7800, as the box does.
    const int w = spec_.size.width();
    const int gw = 6600;
    const int left = (w - gw) / 2;
    auto* options = new QGroupBox(QStringLiteral("條件設定"), printPanel_);
    options->setObjectName(QStringLiteral("sopt條件設定"));
    options->setGeometry(ui::twRect(left, 720, gw, 2520));
    // The order of the captions is the meaning of printOption_: 0 the single record, 1 all, 2 the
    // range. ChoosePrintRange and PrintRecords test these numbers, so a caption can't be moved
    // alone.
    const char16_t* captions[] = {u"列印單筆", u"列印全部", u"列印範圍"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(captions[i]), options);
        o->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
        o->setGeometry(ui::twRect(480, 480 + i * 660, 1560, 360));
        group->addButton(o, i);
        connect(o, &QRadioButton::clicked, this, [this, i] { ChoosePrintRange(i); });
        printOptions_.push_back(o);
    }
    singleLabel_ = new QLabel(options);
    singleLabel_->setObjectName(QStringLiteral("lbl列印單筆"));
    singleLabel_->setGeometry(ui::twRect(2160, 480, 1800, 360));
    singleLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    singleLabel_->setContentsMargins(ui::tw(60), 0, 0, 0);
    setLabelColours(singleLabel_, 0x0000FF, 0x8000000F);
    // The boxes stand at 2160 and 4320, each 1800 wide. That leaves 3960 to 4320 between them,
    // which is where the tilde label goes.
    for (int i = 0; i < 2; ++i) {
        auto* e = new QLineEdit(options);
        e->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i));
        e->setGeometry(ui::twRect(2160 + i * 2160, 1800, 1800, 360));
        ui::limitBytes(e, spec_.rangeLimit);
        // Entering a box selects its text, so typing replaces the proposed bound instead of adding
        // to it.
        fields::selectAllOnFocus(e);
        rangeBoxes_[i] = e;
    }
    auto* tilde = new QLabel(QStringLiteral("～"), options);
    tilde->setObjectName(QStringLiteral("lbl列印範圍"));
    tilde->setAlignment(Qt::AlignCenter);
    tilde->setGeometry(ui::twRect(3960, 1800, 360, 360));

    auto* print = makeButton(printPanel_, QStringLiteral("ssc列印"), QStringLiteral("列印"), {left, 3600, 1800, 480});
    auto* preview = makeButton(printPanel_, QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印"), {left + 2400, 3600, 1800, 480});
    auto* back = makeButton(printPanel_, QStringLiteral("ssc回前畫面_列印"), QStringLiteral("回前畫面"), {left + 4800, 3600, 1800, 480});
    // The text handed over is compared again in PrintRecords to pick preview or printer. It is a
    // value as well as a caption, so both places have to change together.
    connect(print, &QPushButton::clicked, this, [this] { StartPrint(QStringLiteral("列印")); });
    connect(preview, &QPushButton::clicked, this, [this] { StartPrint(QStringLiteral("預覽列印")); });
    connect(back, &QPushButton::clicked, this, [this] { ReturnFromPanel(); });

    // Design state: 列印全部 chosen (or the instance's choice), the key label in red.
    printOption_ = std::clamp(spec_.printOption, 0, 2);
    printOptions_[size_t(printOption_)]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        setTextColour(printOptions_[size_t(i)], ui::vbColor(i == printOption_ ? 0xFF0000 : 0x808080));
}

// Hands the program-wide grid colours to the list. They are decimal numbers kept as text and have
// to be set before this call to take effect.
void RecordForm::applyListColours()
{
    grid::ListColors c;
    c.backdrop = colourNumber(GridColorBackdrop);
    c.cells = colourNumber(GridColorCells);
    c.headerBack = colourNumber(GridColorHeaderBack);
    c.headerText = colourNumber(GridColorHeaderText);
    c.selBack = colourNumber(GridColorSelBack);
    c.selText = colourNumber(GridColorSelText);
    c.accent = colourNumber(GridColorAccent);
    // GridColorCells stands for the whole set: when it is empty the colours gathered above are
    // dropped and the list keeps its own. The start-up therefore has to fill the seven together,
    // or the missing ones come out as colour number 0.
    if (GridColorCells.isEmpty())
        return; // the start-up has not set them (a window made outside a program)
    list_->setColors(c);
}

// An index outside the built options gives null, so a caller has to test the result. The button
// belongs to its Qt parent and must not be deleted by the caller.
QRadioButton* RecordForm::queryOption(int i) const
{
    return i >= 0 && i < int(queryOptions_.size()) ? queryOptions_[size_t(i)] : nullptr;
}

QRadioButton* RecordForm::printOption(int i) const
{
    return i >= 0 && i < int(printOptions_.size()) ? printOptions_[size_t(i)] : nullptr;
}

// The array has a fixed size of two, hence the test on the two valid indexes; any other gives
// null.
QLineEdit* RecordForm::rangeBox(int i) const
{
    return i == 0 || i == 1 ? rangeBoxes_[i] : nullptr;
}

// isVisible also depends on the parents, so this is false while the query panel or the form is
// hidden, even if the frame itself was left open.
bool RecordForm::conditionFrameInFront() const
{
    return conditionFrame_->isVisible();
}

// ---------------------------------------------------------------- query panel

void RecordForm::EnterQueryMode()
{
    // Entering resets the panel to its plain state: buttons on, condition frame closed, record
    // buttons off. Then the condition is restored and the query run at once, so the list is
    // current on each entry. The view button enabled here is set again by RunQuery according to
    // the rows found.
    conditionsButton_->setEnabled(true);
    viewButton_->setEnabled(true);
    queryBackButton_->setEnabled(true);
    formMode_ = kModeQuery;
    conditionFrame_->hide();
    SetFormMode(kModeQuery);
    setRecordButtonsEnabled(false);
    // The reset happens once per request, as the flag is cleared at once. Choosing field 0 empties
    // the text box, so the condition remembered after it is empty too and the first query lists
    // every row.
    if (queryReset_) {
        queryReset_ = false;
        ChooseQueryField(0);
        rememberedCondition_ = TrimBlanks(queryBox_->text());
    } else {
        // The text of the last query run comes back, not what was typed and then cancelled. After
        // a query with 12, typing 99 and cancelling, the next entry shows 12 again.
        queryBox_->setText(rememberedCondition_);
    }
    // Called before RunQuery, so that whatever it changes in the condition still reaches this
    // query.
    queryPanelOpening();
    RunQuery();
    list_->setFocus(Qt::OtherFocusReason);
}

// The panel's own buttons are switched off while the frame is open, so the user can't view a row
// or leave the panel with a condition half entered. CancelQueryCondition and ConfirmQueryCondition
// switch them back.
void RecordForm::ShowQueryConditions()
{
    conditionsButton_->setEnabled(false);
    viewButton_->setEnabled(false);
    queryBackButton_->setEnabled(false);
    conditionFrame_->show();
    // The frame shares its parent with the list, so it is raised to lie on top of it.
    conditionFrame_->raise();
    queryBox_->setFocus(Qt::OtherFocusReason);
}

// Closes the frame without running a query. The typed text stays in the box. The view button comes
// back only if the list has a row to show.
void RecordForm::CancelQueryCondition()
{
    conditionFrame_->hide();
    conditionsButton_->setEnabled(true);
    viewButton_->setEnabled(list_->rowCount() > 0);
    queryBackButton_->setEnabled(true);
}

// The frame is closed before the query because RunQuery enables the view button only while the
// frame is not visible. Run the other way round, the button's state would come from
// CancelQueryCondition alone, after the query.
void RecordForm::ConfirmQueryCondition()
{
    CancelQueryCondition();
    RunQuery();
    list_->setFocus(Qt::OtherFocusReason);
}

// Paints the option at queryField_ red and the others grey, so queryField_ has to be set before
// the call.
void RecordForm::colourQueryOptions()
{
    for (size_t i = 0; i < queryOptions_.size(); ++i)
        setTextColour(queryOptions_[i], ui::vbColor(int(i) == queryField_ ? 0x0000FF : 0x808080));
}

// An index without an option is ignored. This is what makes the reset in EnterQueryMode harmless
// on a form without query fields: nothing is chosen and the text box is left alone.
void RecordForm::ChooseQueryField(int index)
{
    if (index < 0 || index >= int(queryOptions_.size()))
        return;
    queryField_ = index;
    queryOptions_[size_t(index)]->setChecked(true);
    colourQueryOptions();
    SetQueryLabels(index);
}

// Changes the label, the text and the limit but not queryField_, so on its own it does not change
// which column is searched. The text typed for the previous field is thrown away, as it may not
// fit the new field's limit or meaning.
void RecordForm::SetQueryLabels(int index)
{
    if (index < 0 || index >= int(spec_.queryFields.size()))
        return;
    const QueryField& f = spec_.queryFields[size_t(index)];
    queryLabel_->setText(f.label);
    queryBox_->show();
    queryBox_->clear();
    ui::limitBytes(queryBox_, f.limit);
}

// The statement, its parameters and the widths are replaced together because they match by
// position: one parameter for each question mark, one width for each selected column. RunQuery
// reads them from the members.
void RecordForm::setQuery(const QString& sql, const db::Params& params, std::vector<int> widths)
{
    querySql_ = sql;
    queryParams_ = params;
    queryColumnWidths_ = std::move(widths);
}

// Composes the select from the spec's list columns, the chosen field and the typed text, and
// leaves it with setQuery. The key is added as an extra last column.
void RecordForm::BuildQuerySql()
{
    QStringList columns;
    std::vector<int> widths;
    for (const ListColumn& c : spec_.listColumns) {
        columns.push_back(db::Connection::quoteIdentifier(c.column));
        widths.push_back(c.width);
    }
    const QString key = db::Connection::quoteIdentifier(spec_.keyColumn);
    // OpenGridRow takes the key from the last column, so it has to stay last. Its H prefix keeps
    // its name apart from the same column when that is listed too: a key named no is also selected
    // as Hno. Width 0 keeps it out of sight.
    columns.push_back(key + QStringLiteral(" as ") + db::Connection::quoteIdentifier(QStringLiteral("H") + spec_.keyColumn));
    widths.push_back(0);
    QString where;
    db::Params params;
    // Without a valid field there is no where clause and no parameter, so the whole table is
    // listed.
    if (queryField_ >= 0 && queryField_ < int(spec_.queryFields.size())) {
        const QueryField& f = spec_.queryFields[size_t(queryField_)];
        const QString text = TrimBlanks(queryBox_->text());
        // An empty condition lists every row, a missing value included. A number column
        // is matched by its text, as LIKE reads it on the file.
        where = QStringLiteral(" where coalesce(cast(%1 as text), '') like ?").arg(db::Connection::quoteIdentifier(f.column));
        // For the text 12 a BeginsWith field gives 12% and the others %12%. The text travels as a
        // parameter, so a quote in it can't break the statement.
        params.push_back(f.match == QueryField::BeginsWith ? text + u'%' : u'%' + text + u'%');
    }
    // listOrder goes into the statement as it stands and has to be ready SQL, with its own
    // quoting. Only the fallback to the key is quoted here.
    const QString order = spec_.listOrder.isEmpty() ? key : spec_.listOrder;
    // The four parts are filled in by one arg call. Chained calls would also replace a percent
    // mark and digit that happened to stand in an earlier part.
    setQuery(QStringLiteral("select %1 from %2%3 order by %4")
                 .arg(columns.join(u", "), db::Connection::quoteIdentifier(spec_.table), where, order),
             params, std::move(widths));
}

void RecordForm::RunQuery()
{
    // Remembered before the query runs, so the text is kept for the next entry even when the query
    // fails.
    rememberedCondition_ = TrimBlanks(queryBox_->text());
    ui::WaitCursor wait;
    grid::ListData data;
    // The data is gathered completely before the list is touched. If opening or reading fails, the
    // old rows, the count and the current row stay as they were.
    try {
        BuildQuerySql();
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows = conn.query(querySql_, queryParams_);
        data.columns = rows.columns();
        data.rows.reserve(rows.size());
        for (const db::Row& r : rows)
            data.rows.push_back(QVariantList(r.values().begin(), r.values().end()));
    } catch (const std::exception& e) {
        // The wait cursor is ended by hand here, since the message box opens while the cursor
        // object is still in scope.
        wait.restore();
        ui::msgBox(describeError(e), ui::Critical, QStringLiteral("開始查詢錯誤"));
        return;
    }
    panels_[1]->setText(QString::number(data.rows.size()));
    // Read before setData replaces the rows. List rows count from 1, so a list without a current
    // row remembers row 1.
    rememberedRow_ = std::max(1, list_->currentRow());
    // Drawing is held back until the data, widths, alignments and current row are in place, and
    // has to be switched on again below.
    list_->setRedraw(false);
    list_->setData(data);
    // The bound is the smaller of the two counts, as a statement may give more or fewer columns
    // than there are widths. A column beyond the widths is left alone.
    for (size_t i = 0; i < queryColumnWidths_.size() && int(i) < list_->columnCount(); ++i)
        list_->setColumnWidthTw(int(i), queryColumnWidths_[i]);
    for (size_t i = 0; i < spec_.listColumns.size() && int(i) < list_->columnCount(); ++i)
        list_->setColumnAlignment(int(i), spec_.listColumns[i].align | Qt::AlignVCenter);
    // The same position is kept where possible: from row 40 in a new result of 12 rows the
    // selection goes to row 12. It is a position, so the record there may be another one.
    if (list_->rowCount() > 0)
        list_->setCurrentRow(std::min(rememberedRow_, list_->rowCount()));
    list_->setRedraw(true);
    // The frame is tested too, because the buttons have to stay off as long as a condition is
    // being entered.
    viewButton_->setEnabled(list_->rowCount() > 0 && !conditionFrame_->isVisible());
}

void RecordForm::ViewSelectedRow()
{
    OpenGridRow();
}

// Nothing happens without a current row. Otherwise the key is read from the last column, where
// BuildQuerySql puts it, and not from a visible one.
void RecordForm::OpenGridRow()
{
    const int row = list_->currentRow();
    if (row < 1 || list_->rowCount() == 0 || list_->columnCount() == 0)
        return;
    ShowRecordByKey(list_->text(row, list_->columnCount() - 1));
}

// ---------------------------------------------------------------- back from a panel

void RecordForm::ReturnFromPanel()
{
    // Goes back to the mode kept in panelReturnMode_. Add and edit return to the record with its
    // buttons and focus; query and print lead from one panel to the other and set a new return
    // target for the next press.
    formMode_ = panelReturnMode_;
    auto focusBack = [this] {
        // isVisibleTo asks whether the control would show within this form, so a control on a
        // hidden page is passed over. The call has to follow SetFormMode, which sets up the page
        // first.
        if (returnControl_ && returnControl_->isVisibleTo(this))
            returnControl_->setFocus(Qt::OtherFocusReason);
    };
    if (formMode_ == kModeAdd) {
        SetFormMode(kModeAdd);
        focusBack();
        setButtonEnabled(QStringLiteral("save"), true);
        NotifyRecordShown(formMode_);
    } else if (formMode_ == kModeEdit) {
        SetFormMode(kModeEdit);
        focusBack();
        setRecordButtonsEnabled(true);
        NotifyRecordShown(formMode_);
    } else if (formMode_ == kModeQuery) {
        // The panel being entered gets the other one as its return mode, and the widget focused
        // now is noted before SetFormMode can move the focus.
        panelReturnMode_ = kModePrint;
        returnControl_ = QApplication::focusWidget();
        SetFormMode(kModeQuery);
    } else if (formMode_ == kModePrint) {
        panelReturnMode_ = kModeQuery;
        returnControl_ = QApplication::focusWidget();
        SetFormMode(kModePrint);
    }
}

// ---------------------------------------------------------------- print panel

void RecordForm::EnterPrintMode()
{
    // Proposes the current record for both choices that need a key: as the single record and as
    // the start of the range.
    formMode_ = kModePrint;
    SetFormMode(kModePrint);
    setRecordButtonsEnabled(false);
    for (QLineEdit* e : rangeBoxes_)
        fields::UnlockControl(e);
    singleLabel_->setText(currentKey_);
    rangeBoxes_[0]->setText(currentKey_);
    // The upper bound is filled with the letter z up to the key's length, past digits and letters
    // in plain ASCII order: a limit of 6 gives zzzzzz. A negative limit counts as 0 and gives an
    // empty bound.
    rangeBoxes_[1]->setText(QString(std::max(spec_.keyLimit, 0), u'z'));
    printPanelOpening();
}

// Keeps the number, the checked button, the colours and the locking of the boxes in step. An index
// outside 0 to 2 changes nothing.
void RecordForm::ChoosePrintRange(int index)
{
    if (index < 0 || index > 2)
        return;
    printOption_ = index;
    printOptions_[size_t(index)]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        setTextColour(printOptions_[size_t(i)], ui::vbColor(i == index ? 0xFF0000 : 0x808080));
    if (index == 0) {
        setLabelColours(singleLabel_, 0x0000FF, 0x8000000F);
        for (QLineEdit* e : rangeBoxes_)
            fields::LockControl(e);
    } else if (index == 2) {
        // The boxes are unlocked before the first one gets the focus. Its text is then selected,
        // ready to be replaced.
        setLabelColours(singleLabel_, 0x808080, 0xC0C0C0);
        for (QLineEdit* e : rangeBoxes_)
            fields::UnlockControl(e);
        rangeBoxes_[0]->setFocus(Qt::OtherFocusReason);
    } else {
        setLabelColours(singleLabel_, 0x808080, 0xC0C0C0);
        for (QLineEdit* e : rangeBoxes_)
            fields::LockControl(e);
    }
}

// The kind is kept in a member because PrintRecords takes no argument and needs it only at its
// end.
void RecordForm::StartPrint(const QString& kind)
{
    printKind_ = kind;
    PrintRecords();
}

// The range is not a parameter: PrintRecords has to set PrintCodeFrom and PrintCodeTo before this
// call. The count lets it stop before a report is built for no rows.
int RecordForm::countPrintRows(db::Connection& conn)
{
    const KeyCondition c = PrintKeyCondition(spec_.keyColumn);
    return conn.scalar(QStringLiteral("select count(*) from %1 where %2")
                           .arg(db::Connection::quoteIdentifier(spec_.table), c.where),
                       c.params)
        .toInt();
}

// Without a layout there is nothing to print, and PrintRecords then ends without a message.
std::unique_ptr<report::Layout> RecordForm::makeRoster()
{
    return nullptr;
}

void RecordForm::PrintRecords()
{
    // Results are carried out of the block below instead of being shown inside it, so the wait
    // cursor is gone before a message, the preview or the print dialog opens.
    std::optional<QString> failure;
    bool nothing = false;
    std::unique_ptr<report::Layout> layout;
    report::Document doc;
    {
        ui::WaitCursor wait;
        // The choice is put into a pair of texts. The single record is -8 with its key, all
        // records are -9 with an empty second text, and a range is its two bounds, trimmed.
        if (printOption_ == 0) {
            PrintCodeFrom = QStringLiteral("-8");
            PrintCodeTo = TrimBlanks(singleLabel_->text());
        } else if (printOption_ == 1) {
            PrintCodeFrom = QStringLiteral("-9");
            PrintCodeTo.clear();
        } else {
            PrintCodeFrom = TrimBlanks(rangeBoxes_[0]->text());
            PrintCodeTo = TrimBlanks(rangeBoxes_[1]->text());
        }
        try {
            {
                // The connection has its own block and is closed before makeRoster and the layout
                // run.
                db::Connection conn = db::Connection::open(ctx.ConnectionString);
                nothing = countPrintRows(conn) == 0;
                // The company card is read only when there are rows, so an empty range is reported
                // as empty and not as a missing card.
                if (!nothing) {
                    const std::optional<CompanyCard> company = ReadCompanyCard(conn);
                    // The refusal is caught just below and shown like any other failure.
                    // CompanyName is set before makeRoster, so the layout can use it.
                    if (!company)
                        throw Refusal(QStringLiteral("查無公司基本資料!"));
                    CompanyName = company->name;
                }
            }
            if (!nothing) {
                layout = makeRoster();
                if (layout)
                    doc = layout->run();
            }
        } catch (const std::exception& e) {
            failure = describeError(e);
        }
    }
    if (failure) {
        ui::msgBox(*failure, ui::Critical, QStringLiteral("印表錯誤"));
        return;
    }
    if (nothing) {
        ui::msgBox(QStringLiteral("查無任何資料!"), ui::Exclamation, QStringLiteral("訊息"));
        return;
    }
    if (!layout)
        return;
    // Showing and printing have a second try because they run outside the first, after the wait
    // cursor has ended.
    try {
        // Only the preview text is tested; any other kind goes to the print dialog.
        if (printKind_ == u"預覽列印")
            report::preview(doc, this);
        else
            report::printWithDialog(doc, this);
    } catch (const std::exception& e) {
        ui::msgBox(describeError(e), ui::Critical, QStringLiteral("印表錯誤"));
    }
}

} // namespace orvane
