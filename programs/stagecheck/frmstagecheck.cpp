/*
 * Lets the user pick a department and a status, lists the matching jobs and shows details of the
 * selected one in a panel that depends on the department. Confirm fills the grid through
 * FillJobList, which also keeps a copy of the listed texts; a selection goes through SelectJobRow
 * to ShowPanelFor, and a click on 耗時 opens the time sheet. Saving works from the kept copy, not
 * from the grid. Code that clears, refills or moves in the grid sets quietSelection_ first, or the
 * selection handler would load details for a half-built list.
 */
#include "frmstagecheck.h"

#include "detailstore.h"
#include "rptprogress.h"
#include "timesheetwindow.h"

#include "shared/core/values/clock.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/recorddescription.h"
#include "shared/widgets/gridhelpers.h"
#include "shared/widgets/statuspanel.h"
#include "shared/widgets/toolbarbuilder.h"

#include "platform/db/db.h"
#include "platform/db/val.h"
#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/preview.h"
#include "platform/ui/fit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/teardown.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/errorbox.h"

#include <QAction>
#include <QFontMetrics>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

using namespace orvane;

namespace stagecheck {

namespace {

const QString kTitle = QStringLiteral("Stagecheck");

// The window's main area, in twips.
constexpr int kBodyWidth = 11775;
constexpr int kBodyHeight = 7155;

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height = 300)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::twRect(left, top, width, height));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::fitCaption(l);
    return l;
}

// The object name is the key by which value() finds the label later, and its "lbl" prefix is what
// makes ClearPanelValues empty it.
QLabel* valueLabel(QWidget* parent, const QString& name, int left, int top, int width, int height = 300)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(ui::twRect(left, top, width, height));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A label doesn't paint its own background by default, so without this the white set in the
    // palette would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    return l;
}

QWidget* panel(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* w = new QFrame(parent);
    w->setObjectName(name);
    w->setGeometry(ui::twRect(left, top, width, height));
    w->setFrameStyle(QFrame::Panel | QFrame::Raised);
    w->setFont(ui::font(QStringLiteral("新細明體"), 10));
    return w;
}

// The 頁數 of a panel: the leading numbers of the three page texts added up.
QString pageTotal(const db::Row& r)
{
    // Page texts "16P", "" and "4" give 16 + 0 + 4, shown as 20.
    double sum = 0;
    for (const char16_t* c : {u"彩色頁數", u"黑白頁數", u"套色頁數"})
        sum += db::val(r.text(QString::fromUtf16(c))).toDouble();
    return DecimalText(sum);
}

// The column named first in the call wins: with 校對方式2 holding "B" and 校對方式 "A" the result is "B",
// and with 校對方式2 blank it is "A".
QString eitherOf(const db::Row& r, const char16_t* second, const char16_t* first)
{
    const QString s = TrimBlanks(r.text(QString::fromUtf16(second)));
    return s.isEmpty() ? TrimBlanks(r.text(QString::fromUtf16(first))) : s;
}

QString trimmed(const db::Row& r, const char16_t* column)
{
    return TrimBlanks(r.text(QString::fromUtf16(column)));
}

// The order must match the eight texts of ReadDepartmentList, which are set into the grid by
// position. OpenTimeSheet recognises its column by the text 耗時, so a changed heading would stop
// the time sheet from opening.
const QStringList kListHeadings = {QStringLiteral("工單單號"), QStringLiteral("客戶"),   QStringLiteral("印件名稱"),
                                   QStringLiteral("工作內容"), QStringLiteral("耗時"),   QStringLiteral("完工"),
                                   QStringLiteral("頁數"),     QStringLiteral("版數")};
// The entry of null pointers yields no action, which is why the constructor finds exit at index 2
// and not 3.
const ToolbarButton kButtons[] = {
    {"save", u"   儲存   ", u"儲存(F8)", QStyle::SP_DialogSaveButton},
    {"print", u"   列印   ", u"列印(F4)", QStyle::SP_FileDialogListView},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"exit", u"離開", u"離開(ESC)", QStyle::SP_DialogCloseButton},
};

// Widths in 1/256 of a character of the grid's font.
const int kListWidths[] = {2688, 2432, 8320, 3917, 2816, 1280, 1280, 1280};

} // namespace

frmStagecheck::frmStagecheck(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmStagecheck"));
    setWindowTitle(kTitle);
    // Closing hides the window without deleting it; its lifetime stays with whoever created it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    Toolbar1 = AddMainToolbar(this);
    const std::vector<QAction*> buttons = AddToolbarButtons(this, Toolbar1, kButtons);
    saveAction = buttons[0];
    printAction = buttons[1];
    exitAction = buttons[2];
    connect(saveAction, &QAction::triggered, this, [this] { RunToolbar([this] { SaveWorkContent(); }); });
    connect(printAction, &QAction::triggered, this, [this] { RunToolbar([this] { PrintProgressList(); }); });
    // The toolbar isn't enabled again here: closeByProgram passes the question in closeEvent, so
    // the close goes through.
    connect(exitAction, &QAction::triggered, this, [this] {
        Toolbar1->setEnabled(false);
        closeByProgram();
    });
    countPanel = AddCountAndDatePanels(MainStatusBar(this), QStringLiteral("總筆數"), QString());

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    body->setFixedSize(ui::twSize(kBodyWidth, kBodyHeight));
    body->setFont(ui::font(QStringLiteral("新細明體"), 12));
    setCentralWidget(body);
    buildConditions(body);

    fml明細 = new grid::SheetGrid(body);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(180, 660, 11415, 4800));
    fml明細->setFont(ui::font(QStringLiteral("新細明體"), 10));
    fml明細->setMaxCol(8);
    fml明細->setMaxRow(1000);
    fml明細->setColumnHeadings(kListHeadings);
    // Grid columns count from 1 and the array from 0; 2688 / 256 makes the first column 10.5
    // characters wide.
    for (int c = 1; c <= 8; ++c)
        fml明細->setColumnWidthChars(c, kListWidths[c - 1] / 256.0);
    fml明細->setColumnAlignment(listcol::完工, Qt::AlignCenter);
    fml明細->setColumnAlignment(listcol::頁數, Qt::AlignRight | Qt::AlignVCenter);
    fml明細->setColumnAlignment(listcol::版數, Qt::AlignRight | Qt::AlignVCenter);
    // Hidden but still filled, so that 頁數 and 版數 keep the positions that the block of eight texts
    // writes to.
    fml明細->setColumnHidden(listcol::完工, true);
    // The list is for looking only: no edit starts, F2 and Delete change nothing.
    fml明細->onStartEdit = [](grid::EditEvent& e) { e.cancel = true; };
    fml明細->onKeyDown = [](ui::KeyDown& k) {
        if (k.key == Qt::Key_F2 || k.key == Qt::Key_Delete)
            k.consumed = true;
    };
    // Setting the character to 0 swallows it, so typing has no effect in the grid; Enter is let
    // through.
    fml明細->onKeyPress = [](ui::KeyChar& k) {
        if (k.ch != U'\r')
            k.ch = 0;
    };
    fml明細->onSelChange = [this] {
        if (!quietSelection_)
            SelectJobRow();
    };
    fml明細->onClick = [this](int row, int col) { OpenTimeSheet(row, col); };

    buildPanels(body);
    // Ties the window to the size its layout asks for, so the user can't resize it away from the
    // fixed twip positions.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        // A key pressed while a list or panel is loading is dropped, or it could start a print or
        // a close in the middle of the load.
        if (ui::WaitCursor::active())
            return;
        if (k.key == Qt::Key_F4 && k.modifiers == Qt::NoModifier) {
            k.consumed = true;
            PrintProgressList();
        } else if (k.key == Qt::Key_Escape && k.modifiers == Qt::NoModifier) {
            k.consumed = true;
            if (ui::msgBox(QStringLiteral("確定離開系統嗎？"), ui::YesNo | ui::Question) == ui::Answer::Yes)
                closeByProgram();
        }
    };
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        if (ui::WaitCursor::active()) {
            k.ch = 0;
            return;
        }
        if (k.ch == U'\r') {
            ui::enterAsTab(k);
            return;
        }
        // The filters work on single 16-bit codes. A character beyond 0xFFFF therefore passes the
        // job number box unchanged and is dropped in the date box.
        QWidget* focus = QApplication::focusWidget();
        if (focus == txt工單單號 && k.ch <= 0xFFFF)
            k.ch = char32_t(UpperCaseKey(int(k.ch)));
        else if (focus == txt收件日期)
            k.ch = k.ch <= 0xFFFF ? char32_t(FilterKey(int(k.ch), 1)) : 0;
    };

    // Opening.
    CenterForm(this);
    fields::ClearForm(body);
    SetGridRowHeight(440, fml明細);
    // Clearing can move the selection, and the handler would then try to show a job while the grid
    // is empty.
    quietSelection_ = true;
    ClearGrid(fml明細);
    quietSelection_ = false;
    ListedRows = 0;
    HidePanels();
    ClearPanelValues();
    ApplyGridColors(MSHFlexGrid1);

    // The self-check measures each department's list as well, with the first job's panel,
    // and opens that job's time sheet.
    ui::addFitCheckRun(this, [this] {
        // Changing the index from code doesn't emit activated, so ChooseDepartment has to be
        // called by hand.
        for (int i = 0; i < cbo種類->count(); ++i) {
            cbo種類->setCurrentIndex(i);
            ChooseDepartment();
            // Tries the open jobs first and the finished ones only if there are none; the first
            // status that yields rows is measured and ends the loop for this department.
            for (int option : {1, 0}) {
                txt工單單號->clear();
                txt收件日期->clear();
                sopt選擇條件[size_t(option)]->setChecked(true);
                Confirm();
                QApplication::processEvents();
                ui::reportFaults({QStringLiteral("# list %1 %2: %3 rows").arg(DepartmentText(), sopt選擇條件[size_t(option)]->text()).arg(ListedRows)});
                if (ListedRows < 1)
                    continue;
                ui::reportFaults(ui::measureWindow(this));
                OpenTimeSheet(1, listcol::耗時);
                break;
            }
        }
    });
}

frmStagecheck::~frmStagecheck()
{
    // Qt deletes the child widgets in the base destructor, when the members of this class are
    // already gone, so signals they send while dying must no longer reach the handlers here.
    orvane::DisconnectChildrenFrom(this);
}

void frmStagecheck::buildConditions(QWidget* body)
{
    caption(body, QStringLiteral("種類:"), 180, 180, 600);
    cbo種類 = new QComboBox(body);
    cbo種類->setObjectName(QStringLiteral("cbo種類"));
    cbo種類->setEditable(true);
    // A typed text stays out of the department list. It is accepted as it stands and only checked
    // against the table when a list or a print is asked for.
    cbo種類->setInsertPolicy(QComboBox::NoInsert);
    cbo種類->setGeometry(ui::twRect(840, 150, 1320, 360));
    connect(cbo種類, &QComboBox::activated, this, [this](int) { ChooseDepartment(); });

    auto* group = new QButtonGroup(this);
    // The positions are fixed by StatusCode, which reads button 0 as Y, button 2 as H and anything
    // else as N; ChooseDepartment and showEvent rely on them too.
    const QString texts[3] = {QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("外發")};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(texts[i], body);
        o->setObjectName(QStringLiteral("sopt選擇條件%1").arg(i));
        o->setGeometry(ui::twRect(2400 + i * 1080, 150, 1020, 360));
        group->addButton(o, i);
        sopt選擇條件[size_t(i)] = o;
    }

    caption(body, QStringLiteral("工單單號:"), 5580, 180, 1260);
    txt工單單號 = new QLineEdit(body);
    txt工單單號->setObjectName(QStringLiteral("txt工單單號"));
    txt工單單號->setMaxLength(9);
    txt工單單號->setGeometry(ui::twRect(6900, 150, 1260, 360));
    caption(body, QStringLiteral("收件日期:"), 8160, 180, 1260);
    txt收件日期 = new QLineEdit(body);
    txt收件日期->setObjectName(QStringLiteral("txt收件日期"));
    txt收件日期->setMaxLength(7);
    txt收件日期->setGeometry(ui::twRect(9480, 150, 900, 360));
    fields::selectAllOnFocus(txt工單單號);
    fields::selectAllOnFocus(txt收件日期);
    connect(txt收件日期, &QLineEdit::editingFinished, this, [this] { txt收件日期->setText(PadRocDate(txt收件日期->text())); });

    scmd確定 = MakeButton(body, QStringLiteral("scmd確定"), QStringLiteral("確定 "), {10440, 120, 1155, 420});
    connect(scmd確定, &QPushButton::clicked, this, [this] { Confirm(); });
}

// The panels lie over the same strip below the grid, so HidePanels must run before another one is
// shown. Only pic校正 sits lower, at 6480, and can stand together with pic電腦.
void frmStagecheck::buildPanels(QWidget* body)
{
    // 電腦 and 拼版: two rows of five captioned values.
    pic電腦 = panel(body, QStringLiteral("pic電腦"), 180, 5700, 11415, 795);
    {
        const QString captions[2][5] = {
            {QStringLiteral("校對方式:"), QStringLiteral("打樣紙張:"), QStringLiteral("十  字  線:"), QStringLiteral("裝訂方式:"), QStringLiteral("線數:")},
            {QStringLiteral("成品規格:"), QStringLiteral("輸出尺寸:"), QStringLiteral("印刷紙大:"), QString(), QStringLiteral("頁數:")}};
        const QString names[2][5] = {
            {QStringLiteral("lbl校對方式"), QStringLiteral("lbl打樣紙張2"), QStringLiteral("lbl十字線"), QStringLiteral("lbl裝訂方式"), QStringLiteral("lbl線數")},
            {QStringLiteral("lbl成品規格"), QStringLiteral("lbl輸出尺寸"), QStringLiteral("lbl印刷紙大"), QStringLiteral("lbl取件方式"), QStringLiteral("lbl頁數")}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c) {
                // Each cell is 2265 wide: the caption takes 1020, the value starts at 1080 and
                // ends at 2205. The fifth column starts at 9120 and ends at 11325, inside the
                // panel's 11415.
                const int left = 60 + c * 2265, top = 60 + r * 360;
                // This caption is kept in a member because its wording changes:
                // ShowPrepressDetails writes 取件方式 for 電腦 and 拼版方式 for 拼版, with the value label
                // beside it serving both.
                if (r == 1 && c == 3) {
                    lbl取件 = caption(pic電腦, QStringLiteral("取件方式:"), left, top, 1020);
                    lbl取件->setObjectName(QStringLiteral("lbl取件"));
                } else {
                    caption(pic電腦, captions[r][c], left, top, 1020);
                }
                valueLabel(pic電腦, names[r][c], left + 1080, top, 1125);
            }
    }

    // 打樣: four values and three.
    pic打樣 = panel(body, QStringLiteral("pic打樣"), 240, 5700, 11415, 795);
    {
        const QString captions[] = {QStringLiteral("校對方式:"), QStringLiteral("取件方式:"), QStringLiteral("成品規格:"), QStringLiteral("輸出尺寸:"),
                                    QStringLiteral("打樣紙張:"), QStringLiteral("正　　色:"), QStringLiteral("反　　色:")};
        const QString names[] = {QStringLiteral("lbl校對方式2"), QStringLiteral("lbl取件方式2"), QStringLiteral("lbl成品規格2"), QStringLiteral("lbl輸出尺寸2"),
                                 QStringLiteral("lbl打樣紙張"), QStringLiteral("lbl正色"), QStringLiteral("lbl反色")};
        for (int i = 0; i < 7; ++i) {
            // Four cells go in the upper row and three in the lower. Index 5, 正色, gets column 1,
            // so left is 60 + 2820 = 2880 and top is 420.
            const int c = i < 4 ? i : i - 4, top = i < 4 ? 60 : 420, left = 60 + c * 2820;
            caption(pic打樣, captions[i], left, top, 1020);
            valueLabel(pic打樣, names[i], left + 1080, top, 1680);
        }
    }

    // 分色: three counts with their units.
    pic分色 = panel(body, QStringLiteral("pic分色"), 180, 5700, 11415, 540);
    {
        const QString captions[] = {QStringLiteral("分色張數:"), QStringLiteral("分色MB:"), QStringLiteral("小尺寸:")};
        const QString names[] = {QStringLiteral("lbl分色張數"), QStringLiteral("lbl分色MB"), QStringLiteral("lbl小尺寸")};
        const QString units[] = {QStringLiteral("張"), QStringLiteral("MB"), QStringLiteral("張")};
        for (int i = 0; i < 3; ++i) {
            const int left = 60 + i * 3780;
            caption(pic分色, captions[i], left, 120, 1020);
            valueLabel(pic分色, names[i], left + 1080, 120, 1500);
            // The unit label has no object name, so ClearPanelValues leaves its text alone.
            auto* u = new QLabel(units[i], pic分色);
            u->setGeometry(ui::twRect(left + 2640, 120, 480, 300));
        }
    }

    // 晒版: the plate lines that carry a gripper margin.
    frame晒版 = new QGroupBox(body);
    frame晒版->setObjectName(QStringLiteral("frame晒版"));
    frame晒版->setGeometry(ui::twRect(180, 5580, 11415, 1275));
    frame晒版->setFont(ui::font(QStringLiteral("新細明體"), 10));
    MSHFlexGrid1 = new grid::ListGrid(frame晒版);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(ui::twRect(60, 150, 11295, 1065));
    MSHFlexGrid1->setFont(ui::font(QStringLiteral("新細明體"), 10));
    // Rows as high as the face needs, so the frame shows three lines under the headings.
    MSHFlexGrid1->setRowHeightTw(int(std::lround(ui::toTwips(QFontMetrics(MSHFlexGrid1->font()).height() + 4))));

    // The proof rounds under the 電腦 panel.
    pic校正 = new QWidget(body);
    pic校正->setObjectName(QStringLiteral("pic校正"));
    pic校正->setGeometry(ui::twRect(180, 6480, 11475, 555));
    pic校正->setFont(ui::font(QStringLiteral("新細明體"), 10));
    const QString rounds[] = {QStringLiteral("一校："), QStringLiteral("二校："), QStringLiteral("三校："), QStringLiteral("四校：")};
    // The rounds run down and then across: the first two stand at the left, the third and fourth
    // at the right.
    const QPoint places[] = {{120, 0}, {120, 300}, {5880, 0}, {5880, 300}};
    for (int n = 0; n < 4; ++n) {
        auto* l = new QLabel(rounds[n], pic校正);
        l->setObjectName(QStringLiteral("lbl校正%1").arg(n + 1));
        l->setGeometry(ui::twRect(places[n].x(), places[n].y(), 5640, 270));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
        lbl校正[size_t(n)] = l;
    }
}

QLabel* frmStagecheck::value(const QString& name)
{
    // The search goes through all descendants, so a label is found in whichever panel holds it. An
    // unknown name gives nullptr, which callers use without a test; a label renamed in buildPanels
    // must be renamed in the Show methods as well.
    return findChild<QLabel*>(name);
}

void frmStagecheck::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A show event also comes when the window returns after being hidden; only the first one may
    // reset the conditions, or the user's input would be lost.
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    setEnabled(false);
    cbo種類->clear();
    for (const Department& d : DepartmentTable())
        cbo種類->addItem(d.name);
    // Adding to an empty box makes its first item current, so the choice is taken back here and
    // the user has to pick a department.
    cbo種類->setCurrentIndex(-1);
    cbo種類->setEditText(QString());
    fml明細->setEnabled(false);
    saveAction->setEnabled(false);
    sopt選擇條件[1]->setChecked(true);
    // No department is chosen yet, and 外發 is offered only by those whose table entry says so.
    sopt選擇條件[2]->setVisible(false);
    txt工單單號->clear();
    txt收件日期->clear();
    scmd確定->setEnabled(true);
    printAction->setEnabled(true);
    exitAction->setEnabled(true);
    setEnabled(true);
    // Comes after the window is enabled again, because a disabled widget can't take the focus.
    cbo種類->setFocus();
}

void frmStagecheck::closeByProgram()
{
    // close() runs closeEvent before it returns, so the flag needs to hold for this one call only;
    // a later close from the title bar asks again.
    closingByProgram_ = true;
    close();
    closingByProgram_ = false;
}

void frmStagecheck::closeEvent(QCloseEvent* e)
{
    if (!closingByProgram_ && ui::msgBox(QStringLiteral("確定離開系統嗎？"), ui::YesNo | ui::Question) != ui::Answer::Yes) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void frmStagecheck::RunToolbar(const std::function<void()>& action)
{
    // The action may open a message box or the print preview, which run their own event loops;
    // with the toolbar disabled a second click can't start another action from inside the first.
    Toolbar1->setEnabled(false);
    action();
    Toolbar1->setEnabled(true);
}

QString frmStagecheck::StatusCode() const
{
    if (sopt選擇條件[0]->isChecked())
        return QStringLiteral("Y");
    if (sopt選擇條件[2]->isChecked())
        return QStringLiteral("H");
    return QStringLiteral("N");
}

QString frmStagecheck::DepartmentText() const
{
    return TrimBlanks(cbo種類->currentText());
}

void frmStagecheck::HidePanels()
{
    for (QWidget* w : {static_cast<QWidget*>(frame晒版), pic分色, pic電腦, pic校正, pic打樣})
        w->hide();
}

void frmStagecheck::ClearPanelValues()
{
    // Value labels are told from captions by their object names. lbl取件 is a caption that has a
    // name, so it needs its own exception to keep its text.
    for (QWidget* p : {pic電腦, pic打樣, pic分色})
        for (QLabel* l : p->findChildren<QLabel*>())
            if (l->objectName().startsWith(u"lbl") && l != lbl取件)
                l->clear();
}

void frmStagecheck::ChooseDepartment()
{
    // The list and panels belong to the department chosen before. They are emptied together with
    // listed_, so that neither a save nor a click can work on jobs of another department.
    HidePanels();
    ListedRows = 0;
    listed_.clear();
    quietSelection_ = true;
    ClearGrid(fml明細);
    // FillJobList cuts the grid down to the number of jobs found, so the empty grid gets its
    // starting size back here.
    fml明細->setMaxRow(1000);
    quietSelection_ = false;
    fml明細->setEnabled(false);
    saveAction->setEnabled(false);
    const Department* d = FindDepartment(DepartmentText());
    const bool outsourced = d && d->offersOutsourced;
    sopt選擇條件[2]->setVisible(outsourced);
    // A hidden radio button can stay checked, and StatusCode would go on returning H for a
    // department that doesn't offer it.
    if (!outsourced)
        sopt選擇條件[1]->setChecked(true);
}

void frmStagecheck::Confirm()
{
    // Confirm also runs without the date box having lost the focus, as in the self-check, so the
    // padding can't be left to editingFinished alone.
    txt收件日期->setText(PadRocDate(txt收件日期->text()));
    // A result of 9 marks a wrong date. The method leaves before the list is touched, so the
    // earlier jobs stay on screen while the date is corrected.
    if (CheckRocDate(txt收件日期->text()) == 9) {
        ui::msgBox(QStringLiteral("「收件日期」輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        txt收件日期->setFocus();
        txt收件日期->selectAll();
        return;
    }
    FillJobList();
    if (ListedRows < 1) {
        fml明細->setEnabled(false);
        return;
    }
    fml明細->setEnabled(true);
    fml明細->setFocus();
    // The move to the first job is made quietly and SelectJobRow is then called once. That works
    // the same whether or not the cell was current already, when no change might be signalled.
    quietSelection_ = true;
    fml明細->setCurrentCell(1, listcol::耗時);
    quietSelection_ = false;
    SelectJobRow();
}

void frmStagecheck::FillJobList()
{
    const QString department = DepartmentText();
    // A text that names none of the departments is refused like an empty one: no
    // statement can be built for it.
    if (department.isEmpty() || !FindDepartment(department)) {
        ui::msgBox(QStringLiteral("請選擇一項類別!"), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    // From here the old list is given up: count and kept copy are emptied before the database is
    // opened, so a failed read leaves no jobs that could still be saved.
    HidePanels();
    ui::WaitCursor wait;
    ListedRows = 0;
    listed_.clear();
    quietSelection_ = true;
    ClearGrid(fml明細);
    quietSelection_ = false;
    const QString status = StatusCode();
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // The name was found in the table above, so the query has a value and can be dereferenced
        // below.
        const auto q = DepartmentListQuery(department, status, TrimBlanks(txt工單單號->text()), TrimBlanks(txt收件日期->text()));
        const QList<QStringList> lines = ReadDepartmentList(conn, *q);
        quietSelection_ = true;
        if (lines.isEmpty()) {
            fml明細->setMaxRow(1);
            saveAction->setEnabled(false);
            countPanel->setText(QStringLiteral("0"));
        } else {
            // Redrawing is off while the grid is resized and filled, and the whole block goes in
            // at once from row 1, column 1.
            fml明細->setRedraw(false);
            fml明細->setMaxRow(int(lines.size()));
            fml明細->setBlock(1, 1, lines);
            fml明細->setRedraw(true);
            ListedRows = int(lines.size());
            listed_.reserve(size_t(ListedRows));
            // Keeps job number (text 0) and work content (text 3) exactly as read. SaveWorkContent
            // compares the untrimmed text with the stored one, so trimming it here would make rows
            // with outer blanks fail to match.
            for (const QStringList& l : lines)
                listed_.push_back({l[0], l[3]});
            saveAction->setEnabled(true);
            countPanel->setText(QString::number(ListedRows));
        }
        quietSelection_ = false;
        // The wait cursor ends before the panel is shown, since FillPanel puts up its own.
        wait.restore();
        // The proof rounds are left out at this point; Confirm calls SelectJobRow afterwards,
        // which loads the panel again with them.
        if (ListedRows > 0)
            ShowPanelFor(TrimBlanks(fml明細->cellText(fml明細->currentRow(), listcol::工單單號)), false);
    } catch (const db::Error& e) {
        // The exception may come while the flag is set. Left at true it would silence the
        // selection handler, and no later row would show its details.
        quietSelection_ = false;
        wait.restore();
        orvane::showError(e, ui::Exclamation, QStringLiteral("顯示資料錯誤"));
    }
}

void frmStagecheck::ShowPanelFor(const QString& job, bool withProofRounds)
{
    // The panel follows the text in the department box, not the list. 設計 and 外送 match no branch
    // and show no panel.
    const QString d = DepartmentText();
    if (d == u"分色") {
        pic分色->show();
        ShowSeparationDetails(job);
    } else if (d == u"電腦" || d == u"拼版") {
        pic電腦->show();
        // 拼版 shares the panel of 電腦 but has no proof rounds, so both conditions test the
        // department again.
        if (withProofRounds && d == u"電腦")
            pic校正->show();
        ShowPrepressDetails(job);
        if (withProofRounds && d == u"電腦")
            ShowProofRounds(job);
    } else if (d == u"打樣") {
        pic打樣->show();
        ShowProofingDetails(job);
    } else if (d == u"晒版") {
        frame晒版->show();
        ShowExposureLines(job);
    }
}

void frmStagecheck::SelectJobRow()
{
    // Hiding comes before the check, so a row that fails it doesn't leave the previous job's
    // details on screen.
    HidePanels();
    if (!CheckPrevRowFilled(fml明細))
        return;
    ShowPanelFor(TrimBlanks(fml明細->cellText(fml明細->currentRow(), listcol::工單單號)), true);
}

void frmStagecheck::OpenTimeSheet(int row, int col)
{
    // The click handler passes on clicks from whatever column; the heading decides, and only 耗時
    // goes further.
    if (!CheckPrevRowFilled(fml明細) || TrimBlanks(fml明細->columnHeading(col)) != u"耗時")
        return;
    TimeSheetWindow sheet(VariantFor(DepartmentText()), fml明細->cellText(row, listcol::工單單號), this);
    ui::execModal(sheet);
    // Only the total of a confirmed sheet is put into the cell. The list isn't read again, so its
    // other texts and the kept copy stay as they were when it ran.
    if (sheet.confirmed())
        fml明細->setCellText(row, listcol::耗時, sheet.total());
}

void frmStagecheck::SaveWorkContent()
{
    fml明細->endEdit();
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // The namespace is needed: inside the class the plain name means this method, which takes
        // no arguments.
        stagecheck::SaveWorkContent(conn, listed_);
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
        return;
    }
    wait.restore();
    ui::msgBox(QStringLiteral("資料儲存完畢!"), ui::Information, QStringLiteral("資料儲存"));
}

void frmStagecheck::PrintProgressList()
{
    ui::WaitCursor wait;
    const QString status = StatusCode();
    const QString department = DepartmentText();
    try {
        // The inner block closes the connection before a message or the preview opens, so none is
        // held for as long as the user looks at the print-out.
        bool any = false;
        CompanyCard company;
        {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            const auto q = DepartmentListQuery(department, status, QString(), QString(), ListUse::Print);
            // Printing needs no list on screen, so this is the first check of the department here;
            // F4 with an empty box ends at this message.
            if (!q) {
                wait.restore();
                ui::msgBox(QStringLiteral("請選擇一項類別!"), ui::Exclamation, QStringLiteral("警告"));
                return;
            }
            // Wraps the print statement as a subquery and fetches at most one row, which answers
            // whether there is something to print without reading the whole list.
            any = !conn.query(QStringLiteral("select 1 from (%1) t limit 1").arg(q->sql), q->params).empty();
            if (any)
                company = RequireCompanyCard(conn);
        }
        wait.restore();
        if (!any) {
            ui::msgBox(QStringLiteral("查無任何資料!"), ui::Exclamation, QStringLiteral("訊息"));
            return;
        }
        // The layout gets department and status instead of rows, and the conditions in the job and
        // date boxes don't affect the print-out.
        rpt進度確認表 layout(department, status);
        layout.setCompany(company);
        report::preview(layout, this);
    } catch (const std::exception& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("印表錯誤"));
    }
}

// ---------------------------------------------------------------- the detail panels

void frmStagecheck::FillPanel(const QString& errorTitle, std::initializer_list<const char16_t*> labels,
                              const std::function<void(db::Connection&)>& fill)
{
    ui::WaitCursor wait;
    // Lets the panel that was just shown paint itself. User input is held back, or a click handled
    // here could select another job and start a second load inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The labels are emptied before the read, so a job without a row, or a failed connection,
    // shows blanks and not the values of the job before.
    for (const char16_t* n : labels)
        value(QString::fromUtf16(n))->clear();
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // The callback runs before FillPanel returns, which is why the callers may capture their
        // arguments by reference. A db::Error it throws is reported below under the panel's own
        // title.
        fill(conn);
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, errorTitle);
    }
}

void frmStagecheck::ShowPrepressDetails(const QString& job)
{
    // The list has to name each value label the callback may set; one left out would keep the
    // previous job's text when the callback returns early.
    FillPanel(QStringLiteral("電腦錯誤"),
              {u"lbl校對方式", u"lbl打樣紙張2", u"lbl十字線", u"lbl裝訂方式", u"lbl線數", u"lbl成品規格", u"lbl輸出尺寸",
               u"lbl印刷紙大", u"lbl取件方式", u"lbl頁數"},
              [&](db::Connection& conn) {
                  bool withLine = false;
                  const db::Rows rows = ReadJobWithFirstLine(
                      conn, job,
                      QStringLiteral(R"(d."工單單號", d."校對方式", d."打樣種類", d."十字線", d."裝訂方式", d."線數", d."成品規格",)"
                                     R"( d."印刷紙大", d."取件方式", d."彩色頁數", d."黑白頁數", d."套色頁數", d."校對方式2",)"
                                     R"( d."打樣種類2", d."取件方式2")"),
                      QStringLiteral(R"(m."輸出尺寸", m."拼版方式")"), withLine);
                  if (rows.empty())
                      return;
                  const db::Row& r = rows.first();
                  // The repeat column, when filled, replaces the first one, so both must be in the
                  // select list above.
                  value(QStringLiteral("lbl校對方式"))->setText(eitherOf(r, u"校對方式2", u"校對方式"));
                  value(QStringLiteral("lbl打樣紙張2"))->setText(eitherOf(r, u"打樣種類2", u"打樣種類"));
                  value(QStringLiteral("lbl十字線"))->setText(trimmed(r, u"十字線"));
                  value(QStringLiteral("lbl裝訂方式"))->setText(trimmed(r, u"裝訂方式"));
                  value(QStringLiteral("lbl線數"))->setText(trimmed(r, u"線數"));
                  value(QStringLiteral("lbl成品規格"))->setText(trimmed(r, u"成品規格"));
                  value(QStringLiteral("lbl印刷紙大"))->setText(trimmed(r, u"印刷紙大"));
                  if (withLine)
                      value(QStringLiteral("lbl輸出尺寸"))->setText(trimmed(r, u"輸出尺寸"));
                  const QString d = DepartmentText();
                  if (d == u"電腦") {
                      lbl取件->setText(QStringLiteral("取件方式:"));
                      value(QStringLiteral("lbl取件方式"))->setText(eitherOf(r, u"取件方式2", u"取件方式"));
                  } else if (d == u"拼版") {
                      lbl取件->setText(QStringLiteral("拼版方式:"));
                      if (withLine)
                          value(QStringLiteral("lbl取件方式"))->setText(trimmed(r, u"拼版方式"));
                  }
                  value(QStringLiteral("lbl頁數"))->setText(pageTotal(r));
              });
}

void frmStagecheck::ShowProofingDetails(const QString& job)
{
    FillPanel(QStringLiteral("打樣錯誤"),
              {u"lbl校對方式2", u"lbl取件方式2", u"lbl成品規格2", u"lbl輸出尺寸2", u"lbl打樣紙張", u"lbl正色", u"lbl反色"},
              [&](db::Connection& conn) {
                  bool withLine = false;
                  const db::Rows rows = ReadJobWithFirstLine(
                      conn, job,
                      QStringLiteral(R"(d."工單單號", d."打樣種類", d."校對方式", d."取件方式", d."成品規格", d."校對方式2",)"
                                     R"( d."取件方式2", d."打樣種類2")"),
                      QStringLiteral(R"(m."正色", m."反色", m."輸出尺寸")"), withLine);
                  if (rows.empty())
                      return;
                  const db::Row& r = rows.first();
                  value(QStringLiteral("lbl校對方式2"))->setText(eitherOf(r, u"校對方式2", u"校對方式"));
                  value(QStringLiteral("lbl取件方式2"))->setText(eitherOf(r, u"取件方式2", u"取件方式"));
                  value(QStringLiteral("lbl成品規格2"))->setText(trimmed(r, u"成品規格"));
                  value(QStringLiteral("lbl打樣紙張"))->setText(eitherOf(r, u"打樣種類2", u"打樣種類"));
                  if (withLine) {
                      value(QStringLiteral("lbl輸出尺寸2"))->setText(trimmed(r, u"輸出尺寸"));
                      value(QStringLiteral("lbl正色"))->setText(trimmed(r, u"正色"));
                      value(QStringLiteral("lbl反色"))->setText(trimmed(r, u"反色"));
                  }
              });
}

void frmStagecheck::ShowSeparationDetails(const QString& job)
{
    FillPanel(QStringLiteral("分色錯誤"), {u"lbl分色張數", u"lbl分色MB", u"lbl小尺寸"}, [&](db::Connection& conn) {
        const db::Rows rows = ReadSeparationDetails(conn, job);
        if (rows.empty())
            return;
        const db::Row& r = rows.first();
        value(QStringLiteral("lbl分色張數"))->setText(trimmed(r, u"分色張數"));
        value(QStringLiteral("lbl分色MB"))->setText(trimmed(r, u"分色MB"));
        value(QStringLiteral("lbl小尺寸"))->setText(trimmed(r, u"小尺寸"));
    });
}

void frmStagecheck::ShowExposureLines(const QString& job)
{
    FillPanel(QStringLiteral("晒版錯誤"), {}, [&](db::Connection& conn) {
        const db::Rows rows = ReadExposureLines(conn, job);
        // The current row is noted before setData replaces the rows. With row 5 current and 3 new
        // lines, row 3 is chosen below; with no lines nothing is chosen.
        const int kept = std::max(1, MSHFlexGrid1->currentRow());
        grid::ListData data;
        data.columns = QStringList{QStringLiteral("工單單號"), QStringLiteral("序"), QStringLiteral("拼版方式"), QStringLiteral("版材"),
                                   QStringLiteral("註"), QStringLiteral("正版"), QStringLiteral("反版"), QStringLiteral("輪轉"),
                                   QStringLiteral("咬口"), QStringLiteral("印刷廠"), QStringLiteral("備註"), QStringLiteral("外發")};
        // Values are passed on by position, so the headings above must keep the order of the
        // select in ReadExposureLines, twelve on both sides.
        for (const db::Row& r : rows)
            data.rows << QVariantList(r.values().begin(), r.values().end());
        MSHFlexGrid1->setRedraw(false);
        MSHFlexGrid1->setData(data);
        // This grid counts its columns from 0, unlike the job list, whose columns start at 1.
        MSHFlexGrid1->setColumnAlignment(8, Qt::AlignRight); // 咬口's figures line up
        // Wide enough for a job number's nine digits, a plant's short name and the headings
        // at the list's face; 備註 takes what is left inside the frame.
        int widths[] = {990, 360, 1550, 1300, 500, 555, 555, 555, 1000, 1080, 0, 555};
        constexpr int kRemarks = 10;
        // 備註 starts with the full inside width and gives up the other eleven, which add up to
        // 9000: an inside width of 11200 would leave it 2200. Its 0 in the table is only a
        // placeholder.
        widths[kRemarks] = MSHFlexGrid1->insideWidthTw();
        for (int c = 0; c < 12; ++c)
            widths[kRemarks] -= c == kRemarks ? 0 : widths[c];
        for (int c = 0; c < 12; ++c)
            MSHFlexGrid1->setColumnWidthTw(c, widths[c]);
        // A line longer than these widths widens its columns, 備註 giving back its room first;
        // past the frame the list scrolls sideways, every text whole.
        MSHFlexGrid1->fitColumnsToTexts();
        if (MSHFlexGrid1->rowCount() > 0)
            MSHFlexGrid1->setCurrentRow(std::min(kept, MSHFlexGrid1->rowCount()));
        MSHFlexGrid1->setRedraw(true);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void frmStagecheck::ShowProofRounds(const QString& job)
{
    static const QString names[] = {QStringLiteral("一校："), QStringLiteral("二校："), QStringLiteral("三校："), QStringLiteral("四校：")};
    // A job without a process row shows no rounds, rather than the previous job's.
    for (QLabel* l : lbl校正)
        l->hide();
    // No labels are named for clearing, because the rounds are hidden above and get their texts
    // anew when shown.
    FillPanel(QStringLiteral("顯示校正資料錯誤"), {}, [&](db::Connection& conn) {
        const db::Rows flow = ReadProofFlags(conn, job);
        if (flow.empty())
            return;
        // A round flagged "1" appears with its name alone first, so it can still be seen when the
        // job has no row of times.
        for (int n = 0; n < 4; ++n) {
            if (TrimBlanks(flow.first().text(n)) == u"1") {
                lbl校正[size_t(n)]->setText(names[n]);
                lbl校正[size_t(n)]->show();
            }
        }
        const db::Rows times = ReadProofTimes(conn, job);
        if (times.empty())
            return;
        for (int n = 0; n < 4; ++n) {
            QLabel* l = lbl校正[size_t(n)];
            // isHidden tells whether the label itself was hidden, independent of its parent, so it
            // serves as the record of which rounds were flagged above.
            if (l->isHidden())
                continue;
            QString text = names[n];
            // With start A and end B the first round reads "一校：開始 A 結束 B"; a blank time drops its
            // word as well.
            const QString start = TrimBlanks(times.first().text(n)), end = TrimBlanks(times.first().text(n + 4));
            if (!start.isEmpty())
                text += QStringLiteral("開始 ") + start;
            if (!end.isEmpty())
                text += QStringLiteral(" 結束 ") + end;
            l->setText(text);
        }
    });
}

} // namespace stagecheck
