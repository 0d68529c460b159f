/*
 * Lets the user pick a printing house and one of its grippers for a plate line, reading both from
 * the database. The small dialog works on its own copy of the line; its lookup opens the list
 * window with the typed code as filter, and that window fills the houses when first shown and the
 * grippers whenever another house is highlighted. A chosen gripper row travels back through
 * result(), and lookUp splits it between the boxes and the line copy. Column order ties the parts
 * together: the queries, the grid widths and the indices read in lookUp must change together.
 */
#include "gripper.h"


#include "shared/core/session/context.h"
#include "shared/recordform/entryparts.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/gridhelpers.h"

#include "platform/db/db.h"
#include "platform/grid/listgrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/errorbox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <cmath>


using orvane::TrimBlanks;

namespace jobdesk {

namespace {

// The text ends inside its where clause, so PrintingHouses can append either a further "and"
// condition or the order.
const QString kHouses = QStringLiteral(R"(select "廠商代號", "廠商簡稱" from "廠商資料" where "營業性質" like '印刷廠%')");

// Columns keep the order of the query, so the grids can be read by the position of a field in its
// select list.
grid::ListData listOf(const db::Rows& rows)
{
    grid::ListData d;
    d.columns = rows.columns();
    for (const db::Row& r : rows) {
        QVariantList v;
        for (int i = 0; i < r.size(); ++i)
            v.push_back(r.value(i));
        d.rows.push_back(v);
    }
    return d;
}

// The gripper list's columns: 廠商代號 and 廠商簡稱 hidden, 規格, 咬口, 備註.
constexpr int kGripperWidths[5] = {0, 0, 3500, 1700, 1500};

} // namespace

db::Rows PrintingHouses(const db::Connection& conn, const QString& filter)
{
    // The filter is turned into literal text to suit the escape clause, and only the % added here
    // acts as a wildcard: "A1" becomes "A1%".
    const QString begins = db::likeLiteral(filter) + u'%';
    db::Rows r = conn.query(kHouses + QStringLiteral(R"( and ("廠商代號" like ? escape '\' or "廠商簡稱" like ? escape '\'))"
                                          R"( order by "廠商代號")"),
                            {begins, begins});
    // A filter without a match falls back to the whole list, so the user can still choose after a
    // mistyped code. The result is empty only if there are no printing houses at all.
    if (r.empty())
        r = conn.query(kHouses + QStringLiteral(R"( order by "廠商代號")"));
    return r;
}

// The left join keeps a gripper whose vendor record is missing; its short name is then null. The
// five columns are the ones that result() later hands on by position.
db::Rows Grippers(const db::Connection& conn, const QString& vendorCode)
{
    return conn.query(QStringLiteral(R"(select g."廠商代號", v."廠商簡稱", g."規格", g."咬口", g."備註" from "咬口資料" g)"
                                     R"( left join "廠商資料" v on v."廠商代號" = g."廠商代號")"
                                     R"( where g."廠商代號" = ? order by g."序")"),
                      {TrimBlanks(vendorCode)});
}

// The constructor only builds and connects; no query runs before the window is shown.
frm咬口視窗::frm咬口視窗(const QString& key, QWidget* parent) : QDialog(parent), key_(key)
{
    // Esc closes the list without a choice.
    ui::keepEscape(*this);
    setObjectName(QStringLiteral("frm咬口視窗"));
    setWindowTitle(QStringLiteral("咬口視窗"));
    move(ui::twRect(1725, 1150, 0, 0).topLeft());
    Label1 = new QLabel(QStringLiteral("廠商篩選："), this);
    Label1->setGeometry(ui::twRect(120, 150, 1100, 330));
    txt篩選 = new QLineEdit(this);
    txt篩選->setObjectName(QStringLiteral("txt篩選"));
    txt篩選->setGeometry(ui::twRect(1220, 120, 1800, 360));
    scmd確定 = orvane::MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確定"), {3120, 100, 900, 400});
    MSHFlexGrid1 = new grid::ListGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(ui::twRect(120, 600, 2700, 4600));
    MSHFlexGrid2 = new grid::ListGrid(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    // The gripper list and the window are as wide as its three columns need beside the
    // scroll bar, so a row never scrolls sideways.
    int columns = 0;
    for (int w : kGripperWidths)
        columns += w;
    // The widths add up to 6700 twips, and the grid turns that into pixels with what it needs
    // besides. Rounding the twips up avoids losing a fraction, and 6580 is the lower bound. A list
    // of 7000 twips would make the window 2900 + 7000 + 120 = 10020 wide.
    const int listWidth = std::max(6580, int(std::ceil(ui::toTwips(MSHFlexGrid2->widthForColumns(columns)))));
    MSHFlexGrid2->setGeometry(ui::twRect(2900, 600, listWidth, 4600));
    setFixedSize(ui::twSize(2900 + listWidth + 120, 5400));
    connect(scmd確定, &QPushButton::clicked, this, [this] { FillPrintingHouseList(TrimBlanks(txt篩選->text())); });
    connect(txt篩選, &QLineEdit::returnPressed, this, [this] { FillPrintingHouseList(TrimBlanks(txt篩選->text())); });
    // Rows count from 1. The comparison with shownRow_ keeps the grippers from being read twice
    // when FillPrintingHouseList itself sets the current row.
    MSHFlexGrid1->onRowChange = [this](int row) {
        if (row < 1 || row == shownRow_)
            return;
        shownRow_ = row;
        FillGripperList(MSHFlexGrid1->text(row, 0));
    };
    MSHFlexGrid2->setDoubleClickChooses(true);
    MSHFlexGrid2->onChoose = [this](int row) { chooseGripper(row); };
}

// A window can receive this event more than once, so the flag limits the first fill to the first
// showing. It is cleared before the fill, so a further show event during the queries does not
// start another. The window is disabled meanwhile to keep input out.
void frm咬口視窗::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    setEnabled(false);
    FillPrintingHouseList(key_);
    setEnabled(true);
}

void frm咬口視窗::FillPrintingHouseList(const QString& filter)
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        // The row number must be read before setData replaces the rows. It is the position that is
        // kept, not the house: from row 5, a new list of three rows ends on row 3, and a grid
        // without a current row starts on 1.
        const int keep = std::max(1, MSHFlexGrid1->currentRow());
        MSHFlexGrid1->setData(listOf(jobdesk::PrintingHouses(conn, filter)));
        MSHFlexGrid1->setColumnWidthTw(0, 1200);
        MSHFlexGrid1->setColumnWidthTw(1, 1200);
        // A longer name widens its column, the list scrolling sideways if it must.
        MSHFlexGrid1->fitColumnsToTexts();
        const int rows = MSHFlexGrid1->rowCount();
        // shownRow_ is set before setCurrentRow so that onRowChange sees no change and returns.
        shownRow_ = rows == 0 ? 1 : std::min(keep, rows);
        if (rows > 0)
            MSHFlexGrid1->setCurrentRow(shownRow_);
        // FillGripperList has its own wait cursor and error box, so this one ends first. With no
        // houses it gets an empty code.
        wait.restore();
        FillGripperList(rows > 0 ? MSHFlexGrid1->text(shownRow_, 0) : QString());
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("依取得所有廠商資料錯誤"));
    }
}

void frm咬口視窗::FillGripperList(const QString& code)
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        MSHFlexGrid2->setData(listOf(jobdesk::Grippers(conn, code)));
        // Columns 0 and 1 get no width, but their values stay in the rows, and chooseGripper still
        // hands them on as the house's code and name.
        for (int c = 0; c < 5; ++c)
            MSHFlexGrid2->setColumnWidthTw(c, kGripperWidths[c]);
        // The margin is a figure: it stands at the right.
        MSHFlexGrid2->setColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        MSHFlexGrid2->fitColumnsToTexts();
        if (MSHFlexGrid2->rowCount() > 0)
            MSHFlexGrid2->setCurrentRow(1);
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("依廠商取得咬口資料錯誤"));
    }
}

// Reached by a double click or another choice in the gripper list. A row outside 1 to rowCount()
// is ignored and the window stays open. The copy stops at the shorter of the row and result_, so
// surplus fields of result_ stay empty.
void frm咬口視窗::chooseGripper(int row)
{
    if (row < 1 || row > MSHFlexGrid2->rowCount())
        return;
    const QStringList cells = MSHFlexGrid2->rowTexts(row);
    for (int i = 0; i < cells.size() && i < int(result_.size()); ++i)
        result_[size_t(i)] = cells[i];
    accept();
}

frm咬口::frm咬口(const GripperLine& line, QWidget* parent) : QDialog(parent), line_(line)
{
    // Esc closes the dialog without a choice.
    ui::keepEscape(*this);
    setObjectName(QStringLiteral("frm咬口"));
    setWindowTitle(QStringLiteral("咬口"));
    setFixedSize(ui::twSize(5400, 1600));
    Frame1 = new QFrame(this);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(ui::twRect(120, 120, 5160, 640));
    lbl業務 = new QLabel(QStringLiteral("廠商:"), Frame1);
    lbl業務->setGeometry(ui::twRect(120, 170, 600, 330));
    txt廠商代號 = new QLineEdit(Frame1);
    txt廠商代號->setObjectName(QStringLiteral("txt廠商代號"));
    txt廠商代號->setMaxLength(10);
    txt廠商代號->setGeometry(ui::twRect(720, 140, 1300, 360));
    scmd廠商代號 = orvane::MakeLookupButton(Frame1, QStringLiteral("scmd廠商代號"), QString(), {2040, 140, 330, 360});
    // In this small dialog the button is a Tab stop between the code and 確定.
    scmd廠商代號->setFocusPolicy(Qt::TabFocus);
    lbl廠商簡稱 = orvane::MakeNameLabel(Frame1, QStringLiteral("lbl廠商簡稱"), {2400, 140, 2600, 360});
    scmd確定 = orvane::MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確定"), {2200, 900, 1000, 420});

    // The boxes are filled before the signals are connected; otherwise setting the code could
    // clear a name.
    txt廠商代號->setText(TrimBlanks(line_.vendorCode));
    lbl廠商簡稱->setText(TrimBlanks(line_.vendorName));
    // A dispatched or outsourced line keeps its printing house.
    txt廠商代號->setEnabled(!line_.dispatched);
    scmd廠商代號->setEnabled(!line_.dispatched);
    // A name belongs to one code, so any change of the code empties it until a lookup supplies the
    // new one.
    connect(txt廠商代號, &QLineEdit::textChanged, lbl廠商簡稱, [this] { lbl廠商簡稱->clear(); });
    // textEdited comes from the user's typing only, so the setText inside does not call this
    // again. setText moves the cursor to the end, hence the restore: typing b between A and C
    // gives ABC with the cursor still after the B.
    connect(txt廠商代號, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = txt廠商代號->cursorPosition();
        txt廠商代號->setText(t.toUpper());
        txt廠商代號->setCursorPosition(at);
    });
    connect(txt廠商代號, &QLineEdit::returnPressed, this, [this] {
        lookUp();
        txt廠商代號->setFocus(Qt::OtherFocusReason);
    });
    connect(scmd廠商代號, &QToolButton::clicked, this, [this] { lookUp(); });
    connect(scmd確定, &QPushButton::clicked, this, [this] { 確定(); });
}

// The inner block destroys the list window before the boxes change; the row is copied out first.
// An empty code means that nothing was chosen, and the line stays as it was.
void frm咬口::lookUp()
{
    orvane::LookupRow gripper;
    {
        frm咬口視窗 w(TrimBlanks(txt廠商代號->text()), this);
        ui::execModal(w);
        gripper = w.result();
    }
    if (TrimBlanks(gripper[0]).isEmpty()) {
        txt廠商代號->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The code must go in before the name, because changing the code clears the name label.
    txt廠商代號->setText(TrimBlanks(gripper[0]));
    lbl廠商簡稱->setText(TrimBlanks(gripper[1]));
    // The gripper counts at once; the house only with 確定.
    line_.gripperSpec = TrimBlanks(gripper[2]);
    line_.gripper = TrimBlanks(gripper[3]);
}

// A code typed by hand goes back with an empty name, since typing cleared the label and no lookup
// runs here.
void frm咬口::確定()
{
    line_.vendorCode = TrimBlanks(txt廠商代號->text());
    line_.vendorName = TrimBlanks(lbl廠商簡稱->text());
    accept();
}

} // namespace jobdesk
