// The query panel of RecordForm: the result list, the condition frame with its boxes and
// drop-down, the query, and the way back from a panel.
#include "recordform.h"

#include "fieldops.h"
#include "panelwidgets.h"

#include "platform/grid/listcursor.h"
#include "platform/grid/listgrid.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/rocdate.h"
#include "shared/widgets/buttons.h"

#include <QApplication>
#include <QHash>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvane {

namespace {

constexpr int kBoxLeft = 3000;
constexpr int kBoxWidth = 3000;
constexpr int kBoxStep = 780; // a caption and its box

using db::q;

} // namespace

// ---------------------------------------------------------------- building

QLineEdit* RecordForm::makeQueryBox(int i, QWidget* parent)
{
    const int top = 360 + i * kBoxStep;
    auto* l = panels::makeLabel(parent, QStringLiteral("lbl查詢名稱(%1)").arg(i), QString(), {kBoxLeft, top, kBoxWidth, 360});
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("txt查詢內容(%1)").arg(i));
    e->setGeometry(ui::twRect(kBoxLeft, top + 420, kBoxWidth, 360));
    fields::selectAllOnFocus(e);
    queryLabels_[i] = l;
    queryBoxes_[i] = e;
    return e;
}

void RecordForm::buildQueryPanel()
{
    const int w = spec_.size.width();
    const int h = spec_.size.height();
    conditionsButton_ = MakeButton(queryPanel_, QStringLiteral("scmd查詢條件"), QStringLiteral("查詢條件"), {120, 90, 1350, 420});
    viewButton_ = MakeButton(queryPanel_, QStringLiteral("scmd看此資料"), QStringLiteral("看此資料"), {1560, 90, 1350, 420});
    queryBackButton_ = MakeButton(queryPanel_, QStringLiteral("scmd回前畫面_查詢"), QStringLiteral("回前畫面"), {3000, 90, 1350, 420});
    connect(conditionsButton_, &QPushButton::clicked, this, [this] { ShowQueryConditions(); });
    connect(viewButton_, &QPushButton::clicked, this, [this] { ViewSelectedRow(); });
    connect(queryBackButton_, &QPushButton::clicked, this, [this] { ReturnFromPanel(); });

    list_ = new grid::ListGrid(queryPanel_);
    list_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    list_->setGeometry(ui::twRect(120, 600, w - 240, h - 720));
    list_->setDoubleClickChooses(false);
    list_->onChoose = [this](int) { OpenGridRow(); };

    // The condition frame, behind the list until asked for: the options on the left, the
    // condition boxes under each other on the right.
    const int n = int(spec_.queryFields.size());
    const int extra = std::min(int(spec_.queryBoxes.size()), 3);
    const int optionsHeight = 420 + std::max(n, 2) * 420;
    const int boxesBottom = 360 + (extra + 1) * kBoxStep;
    const int fw = 6300;
    const int fh = std::max(180 + optionsHeight, boxesBottom + 180) + 1020;
    conditionFrame_ = new QFrame(queryPanel_);
    conditionFrame_->setObjectName(QStringLiteral("frame查詢條件"));
    conditionFrame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    conditionFrame_->setLineWidth(2);
    conditionFrame_->setAutoFillBackground(true);
    conditionFrame_->setGeometry(ui::twRect((w - fw) / 2, 900, fw, fh));
    auto* options = new QGroupBox(QStringLiteral("選擇查詢條件"), conditionFrame_);
    options->setObjectName(QStringLiteral("sopt查詢條件"));
    options->setGeometry(ui::twRect(240, 180, 2520, optionsHeight));
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < n; ++i) {
        auto* o = new QRadioButton(spec_.queryFields[size_t(i)].option, options);
        o->setObjectName(QStringLiteral("sopt查詢條件(%1)").arg(i));
        o->setGeometry(ui::twRect(300, 360 + i * 420, 2100, 360));
        group->addButton(o, i);
        connect(o, &QRadioButton::clicked, this, [this, i] {
            ChooseQueryField(i);
            if (spec_.options.queryChoiceFocusesBox) {
                QWidget* box = queryDrop_ && queryDrop_->isVisible() ? static_cast<QWidget*>(queryDrop_) : queryBox_;
                box->setFocus(Qt::OtherFocusReason);
            }
        });
        queryOptions_.push_back(o);
    }
    queryBox_ = makeQueryBox(0, conditionFrame_);
    queryLabel_ = queryLabels_[0];
    for (int i = 1; i <= extra; ++i) {
        const QueryBox& b = spec_.queryBoxes[size_t(i - 1)];
        QLineEdit* e = makeQueryBox(i, conditionFrame_);
        queryLabels_[i]->setText(b.label);
        ui::limitBytes(e, b.limit);
        if (b.date) {
            const int length = b.limit;
            connect(e, &QLineEdit::editingFinished, this, [e, length] { e->setText(PadRocDate(e->text(), length)); });
        }
    }
    if (!spec_.queryDropDown.name.isEmpty()) {
        queryDrop_ = new QComboBox(conditionFrame_);
        queryDrop_->setObjectName(spec_.queryDropDown.name);
        queryDrop_->setGeometry(queryBox_->geometry());
        queryDrop_->hide();
    }
    auto* ok = MakeButton(conditionFrame_, QStringLiteral("scmd確定"), QStringLiteral("確 定"), {3000, fh - 660, 1380, 420});
    auto* cancel = MakeButton(conditionFrame_, QStringLiteral("scmd取消"), QStringLiteral("取 消"), {4620, fh - 660, 1380, 420});
    connect(ok, &QPushButton::clicked, this, [this] { ConfirmQueryCondition(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelQueryCondition(); });
    conditionFrame_->hide();

    // Design state: the instance's first condition chosen.
    if (n > 0) {
        queryField_ = std::clamp(spec_.queryField, 0, n - 1);
        queryOptions_[size_t(queryField_)]->setChecked(true);
        colourQueryOptions();
        queryLabel_->setText(spec_.queryFields[size_t(queryField_)].label);
        ui::limitBytes(queryBox_, spec_.queryFields[size_t(queryField_)].limit);
        showQueryBoxes(queryField_);
    }
}

void RecordForm::applyListColours()
{
    auto colour = [](const QString& decimal) { return ui::vbColor(decimal.toUInt()); };
    grid::ListColors c;
    c.backdrop = colour(GridColorBackdrop);
    c.cells = colour(GridColorCells);
    c.headerBack = colour(GridColorHeaderBack);
    c.headerText = colour(GridColorHeaderText);
    c.selBack = colour(GridColorSelBack);
    c.selText = colour(GridColorSelText);
    c.accent = colour(GridColorAccent);
    if (GridColorCells.isEmpty())
        return; // the start-up has not set them (a window made outside a program)
    list_->setColors(c);
}

QRadioButton* RecordForm::queryOption(int i) const
{
    return i >= 0 && i < int(queryOptions_.size()) ? queryOptions_[size_t(i)] : nullptr;
}

QLineEdit* RecordForm::queryBox(int i) const
{
    return i >= 0 && i < 4 ? queryBoxes_[i] : nullptr;
}

QLabel* RecordForm::queryLabel(int i) const
{
    return i >= 0 && i < 4 ? queryLabels_[i] : nullptr;
}

QString RecordForm::queryText(int i) const
{
    if (i == 0 && queryDrop_ && queryField_ >= 0 && queryField_ < int(spec_.queryFields.size())
        && spec_.queryFields[size_t(queryField_)].dropDown)
        return TrimBlanks(queryDrop_->currentText());
    QLineEdit* e = queryBox(i);
    return e ? TrimBlanks(e->text()) : QString();
}

bool RecordForm::conditionFrameInFront() const
{
    return conditionFrame_->isVisible();
}

// ---------------------------------------------------------------- query panel

void RecordForm::rememberQueryEntries()
{
    for (int i = 0; i < 4; ++i) {
        if (queryBoxes_[i])
            remembered_[i] = TrimBlanks(queryBoxes_[i]->text());
    }
}

void RecordForm::restoreQueryEntries()
{
    // Displaying records in between empties every box of the window.
    for (int i = 0; i < 4; ++i) {
        if (queryBoxes_[i])
            queryBoxes_[i]->setText(remembered_[i]);
    }
}

void RecordForm::EnterQueryMode()
{
    conditionsButton_->setEnabled(true);
    viewButton_->setEnabled(true);
    queryBackButton_->setEnabled(true);
    formMode_ = kModeQuery;
    conditionFrame_->hide();
    SetFormMode(kModeQuery);
    setRecordButtonsEnabled(false);
    if (queryReset_) {
        queryReset_ = false;
        ChooseQueryField(spec_.queryResetField);
        rememberQueryEntries();
    } else {
        restoreQueryEntries();
    }
    if (queryDrop_) {
        queryDrop_->clear();
        queryDrop_->addItems(spec_.queryDropDown.items);
        queryDrop_->setCurrentIndex(-1);
    }
    queryPanelOpening();
    RunQuery();
    if (!spec_.options.queryKeepsFocus)
        list_->setFocus(Qt::OtherFocusReason);
}

void RecordForm::QuickSearch(int field, const QString& text)
{
    rememberReturnPlace();
    ChooseQueryField(field);
    queryBox_->setText(text);
    rememberQueryEntries();
    queryReset_ = false; // the entry restores what was just set
    EnterQueryMode();
}

void RecordForm::ShowQueryConditions()
{
    conditionsButton_->setEnabled(false);
    viewButton_->setEnabled(false);
    queryBackButton_->setEnabled(false);
    conditionFrame_->show();
    conditionFrame_->raise();
    if (queryBox_->isVisible())
        queryBox_->setFocus(Qt::OtherFocusReason);
    else if (queryDrop_ && queryDrop_->isVisible())
        queryDrop_->setFocus(Qt::OtherFocusReason);
}

void RecordForm::CancelQueryCondition()
{
    conditionFrame_->hide();
    conditionsButton_->setEnabled(true);
    viewButton_->setEnabled(list_->rowCount() > 0);
    queryBackButton_->setEnabled(true);
}

void RecordForm::ConfirmQueryCondition()
{
    CancelQueryCondition();
    RunQuery();
    list_->setFocus(Qt::OtherFocusReason);
}

void RecordForm::colourQueryOptions()
{
    for (size_t i = 0; i < queryOptions_.size(); ++i)
        panels::setTextColour(queryOptions_[i], ui::vbColor(int(i) == queryField_ ? 0x0000FF : 0x808080));
}

void RecordForm::ChooseQueryField(int index)
{
    if (index < 0 || index >= int(queryOptions_.size()))
        return;
    queryField_ = index;
    queryOptions_[size_t(index)]->setChecked(true);
    colourQueryOptions();
    SetQueryLabels(index);
}

void RecordForm::showQueryBoxes(int index)
{
    const QueryField& f = spec_.queryFields[size_t(index)];
    for (size_t i = 1; i <= spec_.queryBoxes.size() && i < 4; ++i) {
        const QueryBox& b = spec_.queryBoxes[i - 1];
        const bool shown = (f.boxes >> (i - 1)) & 1u;
        queryLabels_[i]->setVisible(shown);
        queryBoxes_[i]->setVisible(shown);
        // Each choice starts the box afresh: its default, or empty.
        queryBoxes_[i]->setText(b.defaultText ? b.defaultText() : QString());
    }
    if (queryDrop_) {
        queryDrop_->setVisible(f.dropDown);
        queryBox_->setVisible(!f.dropDown);
    }
}

void RecordForm::SetQueryLabels(int index)
{
    if (index < 0 || index >= int(spec_.queryFields.size()))
        return;
    const QueryField& f = spec_.queryFields[size_t(index)];
    queryLabel_->setText(f.label);
    queryBox_->show();
    if (!f.dropDown) {
        queryBox_->clear();
        ui::limitBytes(queryBox_, f.limit);
    }
    showQueryBoxes(index);
}

void RecordForm::setQuery(const QString& sql, const db::Params& params, std::vector<int> widths)
{
    querySql_ = sql;
    queryCount_ = {};
    queryKeysSql_.clear();
    queryRowsSql_.clear();
    queryParams_ = params;
    queryColumnWidths_ = std::move(widths);
}

void RecordForm::setKeyedListing(const QString& keysSql, const QString& rowsSql)
{
    queryKeysSql_ = keysSql;
    queryRowsSql_ = rowsSql;
}

namespace {

// The rows of a list read by its keys: a screen's keys at a time, in the keys' order; a row
// gone since the keys were read is left out, and the next keys read in its place.
struct KeyedRows {
    db::Connection conn;
    QString rowsSql;
    QStringList keys;
    qsizetype next = 0;

    // Up to n more rows into out; the columns of the statement's answer.
    QStringList read(int n, QList<QVariantList>& out)
    {
        QStringList columns;
        for (qsizetype wanted = n; wanted > 0 && next < keys.size(); wanted = n - out.size()) {
            const QStringList part = keys.mid(next, wanted);
            db::Params values(part.begin(), part.end());
            columns = take(conn.query(rowsSql.arg(QStringList(part.size(), QStringLiteral("?")).join(u',')), values),
                           part.size(), out);
        }
        return columns;
    }
    // The rows of the next count keys, in the keys' order, from rows read for them; the
    // columns of the answer.
    QStringList take(const db::Rows& rows, qsizetype count, QList<QVariantList>& out)
    {
        const QStringList part = keys.mid(next, count);
        next += part.size();
        const QStringList columns = rows.columns();
        QHash<QString, int> at;
        for (int i = 0; i < rows.size(); ++i)
            at.insert(rows[i].text(int(columns.size()) - 1), i);
        for (const QString& k : part)
            if (const auto it = at.constFind(k); it != at.constEnd())
                out.push_back(QVariantList(rows[*it].values().begin(), rows[*it].values().end()));
        return columns;
    }
};

} // namespace

void RecordForm::BuildQuerySql()
{
    QStringList columns;
    std::vector<int> widths;
    for (const ListColumn& c : spec_.listColumns) {
        columns.push_back(q(c.column));
        widths.push_back(c.width);
    }
    const QString key = q(spec_.keyColumn);
    columns.push_back(key + QStringLiteral(" as ") + q(QStringLiteral("H") + spec_.keyColumn));
    widths.push_back(0);
    QStringList where;
    db::Params params;
    qsizetype countFrom = 0, countParamsFrom = 0; // the first condition and parameter the count keeps
    if (queryField_ >= 0 && queryField_ < int(spec_.queryFields.size())) {
        const QueryField& f = spec_.queryFields[size_t(queryField_)];
        const QString text = queryText(0);
        // The typed text matches as it stands: a "%" or "_" in it is no wildcard.
        const QString literal = db::likeLiteral(text);
        const QString pattern = f.match == QueryField::BeginsWith ? literal + u'%' : u'%' + literal + u'%';
        // An empty condition lists every row, a missing value included. A number column
        // is matched by its text, as LIKE reads it on the file.
        QString c = QStringLiteral("coalesce(cast(%1 as text), '') like ? escape '\\'").arg(q(f.column));
        params.push_back(pattern);
        if (!f.orColumn.isEmpty()) {
            c = QStringLiteral("(%1 or coalesce(cast(%2 as text), '') like ? escape '\\')").arg(c, q(f.orColumn));
            params.push_back(pattern);
        }
        where.push_back(c);
        // The count tests no row against an empty condition: it holds for every one.
        if (text.isEmpty()) {
            countFrom = 1;
            countParamsFrom = qsizetype(params.size());
        }
        // The date range of boxes 1 and 2, both included, compared as text.
        if (!spec_.queryDateColumn.isEmpty() && spec_.queryBoxes.size() >= 2 && (f.boxes & 0x3u) == 0x3u) {
            where.push_back(QStringLiteral("coalesce(%1, '') >= ? and coalesce(%1, '') <= ?").arg(q(spec_.queryDateColumn)));
            params.push_back(queryText(1));
            params.push_back(queryText(2));
        }
    }
    const QString order = spec_.listOrder.isEmpty() ? key : spec_.listOrder;
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(u" and ");
    setQuery(QStringLiteral("select %1 from %2%3 order by %4").arg(columns.join(u", "), q(spec_.table), condition, order),
             params, std::move(widths));
    // Counted on the table itself: its key's index alone can tell.
    const QStringList counted = where.mid(countFrom);
    queryCount_ = {QStringLiteral("select count(*) from %1%2")
                       .arg(q(spec_.table), counted.isEmpty() ? QString() : QStringLiteral(" where ") + counted.join(u" and ")),
                   db::Params(params.begin() + countParamsFrom, params.end())};
}

void RecordForm::RunQuery()
{
    if (!spec_.options.rememberOnlyAtReset)
        rememberQueryEntries();
    ui::WaitCursor wait;
    // The list shows its first rows at once and reads the rest as it is scrolled, on a
    // connection of its own that it holds until then; the count is the server's. A list read
    // by its keys sorts only them, counts them, and reads each screen's rows by key.
    std::unique_ptr<db::Cursor> cursor;
    db::Rows first;
    grid::ListData keyedFirst;
    std::shared_ptr<KeyedRows> keyed;
    qint64 count = 0;
    try {
        BuildQuerySql();
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        if (!queryKeysSql_.isEmpty()) {
            // The keys and the rows of the first screen's keys travel together: the second
            // statement picks those keys itself.
            const QString firstRows = queryRowsSql_.arg(queryKeysSql_ + QStringLiteral(" limit %1").arg(grid::kFirstListRows));
            std::vector<db::Rows> both = conn.queryAll({{queryKeysSql_, queryParams_}, {firstRows, queryParams_}});
            keyed = std::make_shared<KeyedRows>();
            for (const db::Row& r : both[0])
                keyed->keys.push_back(r.text(0));
            count = keyed->keys.size();
            if (keyed->keys.isEmpty())
                keyed.reset(); // nothing listed: the list's columns come from the statement itself
            else
                keyedFirst.columns = keyed->take(both[1], grid::kFirstListRows, keyedFirst.rows);
        } else if (spec_.options.queryShowsCount) {
            count = (queryCount_.first.isEmpty()
                         ? conn.scalar(QStringLiteral("select count(*) from (%1) c").arg(querySql_), queryParams_)
                         : conn.scalar(queryCount_.first, queryCount_.second))
                        .toLongLong();
        }
        if (keyed) {
            keyed->conn = std::move(conn);
            keyed->rowsSql = queryRowsSql_;
            // A row gone between the two reads: the next keys in its place.
            const QStringList more = keyed->read(grid::kFirstListRows - int(keyedFirst.rows.size()), keyedFirst.rows);
            if (keyedFirst.columns.isEmpty())
                keyedFirst.columns = more;
        } else {
            cursor = std::make_unique<db::Cursor>(std::move(conn), querySql_, queryParams_);
            first = cursor->next(grid::kFirstListRows);
        }
    } catch (const std::exception& e) {
        wait.restore();
        showError(e, ui::Critical, QStringLiteral("開始查詢錯誤"));
        return;
    }
    if (spec_.options.queryShowsCount)
        panels_[1]->setText(QString::number(count));
    rememberedRow_ = std::max(1, list_->currentRow());
    list_->setRedraw(false);
    if (keyed)
        list_->setData(keyedFirst, [this, keyed](int n) {
            QList<QVariantList> more;
            try {
                keyed->read(n, more);
            } catch (const db::Error& e) {
                keyed->keys.clear(); // the list ends here
                showError(e, ui::Critical, QStringLiteral("開始查詢錯誤"));
            }
            return more;
        });
    else
        grid::showRows(*list_, first, std::move(cursor),
                       [this](const db::Error& e) { showError(e, ui::Critical, QStringLiteral("開始查詢錯誤")); });
    for (size_t i = 0; i < queryColumnWidths_.size() && int(i) < list_->columnCount(); ++i)
        list_->setColumnWidthTw(int(i), queryColumnWidths_[i]);
    for (size_t i = 0; i < spec_.listColumns.size() && int(i) < list_->columnCount(); ++i)
        list_->setColumnAlignment(int(i), spec_.listColumns[i].align | Qt::AlignVCenter);
    // The widths above are the list's own; a code, phone or name wider than its column
    // takes the room the list leaves empty rather than lose its last characters.
    list_->fitColumnsToTexts();
    if (list_->rowCount() > 0)
        list_->setCurrentRow(rememberedRow_); // reads on to it when it is past the first rows
    list_->setRedraw(true);
    viewButton_->setEnabled(list_->rowCount() > 0 && !conditionFrame_->isVisible());
}

void RecordForm::ViewSelectedRow()
{
    OpenGridRow();
}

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
    formMode_ = panelReturnMode_;
    auto focusBack = [this] {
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
        setRecordButtonsEnabled(recordShown_ || !spec_.options.emptyReturnKeepsDisabled);
        NotifyRecordShown(formMode_);
    } else if (formMode_ == kModeQuery) {
        panelReturnMode_ = kModePrint;
        returnControl_ = QApplication::focusWidget();
        SetFormMode(kModeQuery);
    } else if (formMode_ == kModePrint) {
        panelReturnMode_ = kModeQuery;
        returnControl_ = QApplication::focusWidget();
        SetFormMode(kModePrint);
    }
}

} // namespace orvane
