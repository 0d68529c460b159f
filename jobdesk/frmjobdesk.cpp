/*
 * Builds the job order window on the RecordForm template and carries a job between the screen and
 * the database. Boxes come from JobColumns(), and the plate lines sit in a grid. A job arrives
 * through displayReads, takeDisplayReads and showRow, and leaves through prepareJob, checkJob and
 * jobOnScreen into SaveJobOrder. plateLineCount_ tells how many grid rows are real lines; saving,
 * totals and the delete button all rely on it, so it must be updated before they run. onScreen_
 * collects what the pricing window needs while a job is shown.
 */
#include "frmjobdesk.h"

#include "deliveryinstruction.h"
#include "diagram.h"
#include "gripper.h"
#include "jobwindows.h"
#include "quicksearch.h"

#include "shared/core/session/commandline.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/core/session/rights.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/session/security.h"
#include "shared/lookups/copydialog.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/lookups/passwordprompt.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/toolbarbuilder.h"
#include "shared/widgets/gridhelpers.h"
#include "shared/widgets/toolbarbuilder.h"

#include "platform/db/val.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/fit.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/fonts.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/errorbox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <optional>

using orvane::TrimBlanks;

namespace jobdesk {

namespace {

const QString kTable = QStringLiteral("製版資料");
// Also the one column jobOnScreen leaves out of the field map, since the number travels in
// JobOrder::number.
const QString kKey = QStringLiteral("工單單號");
const QString kCategory = QStringLiteral("製版");

// The commands that are switched on and off with the record. The four buttons that start another
// program are not listed, so they stay usable when no job is shown. The texts must equal the
// action data set in buildToolbar2, which is not always the caption: 篩選 carries the key 未批價.
const QStringList& jobCommandKeys()
{
    static const QStringList k{QStringLiteral("交代"), QStringLiteral("複製"), QStringLiteral("批價"),
                               QStringLiteral("預視"), QStringLiteral("未批價"), QStringLiteral("流程"),
                               QStringLiteral("速查"), QStringLiteral("明細表")};
    return k;
}

// These three fix the second argument of the shared key functions, so that each fits a field's
// keyFilter, which is handed the key alone.
int upper(int k) { return orvane::UpperCaseKey(k); }
int digits(int k) { return orvane::FilterKey(k, 1); }
int decimals(int k) { return orvane::FilterKey(k, 3); }

// The rectangle is in twips and converted here. The line starts hidden and belongs to its parent,
// which deletes it.
QFrame* markLine(QWidget* parent, const char* name, QRect twips)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromUtf8(name));
    f->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    f->setStyleSheet(QStringLiteral("background: red;"));
    f->hide();
    return f;
}

} // namespace

// Runs as the argument of the base constructor, before any member of this class exists, so nothing
// in here may touch the window's own boxes.
orvane::RecordFormSpec frmJobdesk::description()
{
    orvane::RecordFormSpec s =
        orvane::NumberedDocumentSpec(QStringLiteral("Jobdesk"), {12000, 8400}, kTable, kKey, 9, QStringLiteral("客戶代號"));
    s.options.escAsks = true;
    s.options.closeBoxAsks = true;
    s.options.exitAsks = true;
    describePanels(s);
    return s;
}

// Searches the whole window by object name, so it finds a box on the record panel and on a tab
// page alike. It yields null for an unknown name or for a combo box, and most callers use the
// result unchecked: renaming a box in JobColumns() means renaming it here too.
QLineEdit* frmJobdesk::text(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

// Compares the action's data, not its caption. Null when Toolbar2 has no such button.
QAction* frmJobdesk::jobCommand(const QString& key) const
{
    for (QAction* a : Toolbar2->actions())
        if (a->data().toString() == key)
            return a;
    return nullptr;
}

// The order of the build steps matters: buildPages makes the tab whose first page buildGrid fills,
// and the job commands can be disabled only once buildToolbar2 has made them.
frmJobdesk::frmJobdesk(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmJobdesk"));
    buildHeader();
    buildPages();
    buildGrid();
    buildToolbar2();
    buildShiftOptions();
    buildEntryDetails();
    // Tool tips of the record toolbar name no key where F1-F3 serve the job commands.
    if (QAction* a = button(QStringLiteral("add")))
        a->setToolTip(QStringLiteral("新增"));
    if (QAction* a = button(QStringLiteral("search")))
        a->setToolTip(QStringLiteral("查詢"));
    if (QAction* a = button(QStringLiteral("del")))
        a->setToolTip(QStringLiteral("刪除"));
    DisableJobCommands();
}

frmJobdesk::~frmJobdesk() = default;

// Makes the box of one column, registers it as a record field and, when a page is given, moves it
// there. Without a page it stays on the record panel. A column with JobControl::Own gets nothing
// here and returns null; buildPages sends it to buildDiagramBox.
QWidget* frmJobdesk::addJobBox(const JobColumn& c, QWidget* page)
{
    const JobBox& b = c.box;
    QWidget* panel = recordPanel();
    QWidget* made = nullptr;
    switch (b.control) {
    case JobControl::Text:
        made = addTextField(c.name, b.name, b.caption, c.limit, b.captionAt, b.boxAt);
        break;
    case JobControl::Combo: {
        // The label takes the box's name with its three-letter prefix exchanged, so cbo工作內容 gets
        // lbl工作內容. The move onto a page below finds the label by the same rule.
        addCaption(QStringLiteral("lbl") + b.name.mid(3), b.caption, b.captionAt);
        auto* combo = new QComboBox(panel);
        combo->setObjectName(b.name);
        combo->setEditable(true);
        combo->setGeometry(ui::twRect(b.boxAt.x(), b.boxAt.y(), b.boxAt.width(), b.boxAt.height()));
        orvane::RecordField f;
        f.column = c.name;
        f.box = combo;
        f.kept = true;
        addField(std::move(f));
        made = combo;
        break;
    }
    case JobControl::Hidden: {
        auto* e = new QLineEdit(panel);
        e->setObjectName(b.name);
        e->hide();
        orvane::RecordField f;
        f.column = c.name;
        f.box = e;
        addField(std::move(f));
        made = e;
        break;
    }
    case JobControl::Own:
        return nullptr;
    }
    // field() looks the column up among the registered fields, so this must come after addField or
    // addTextField.
    switch (b.keys) {
    case JobKeys::Any:
        break;
    case JobKeys::Digits:
        field(c.name)->keyFilter = digits;
        break;
    case JobKeys::Decimals:
        field(c.name)->keyFilter = decimals;
        break;
    case JobKeys::Upper:
        field(c.name)->keyFilter = upper;
        break;
    }
    if (page) {
        // Made by the template on the record panel, then moved onto its page.
        QString labelName = b.name;
        labelName.replace(0, 3, QStringLiteral("lbl"));
        // Limited to direct children, so a label that already sits on a page is not picked up
        // again. A box without a label is simply moved alone.
        if (auto* l = panel->findChild<QLabel*>(labelName, Qt::FindDirectChildrenOnly)) {
            l->setParent(page);
            l->show();
        }
        // setParent leaves a widget invisible until it is shown again, hence the show() after each
        // move.
        made->setParent(page);
        made->show();
    }
    return made;
}

void frmJobdesk::buildHeader()
{
    QWidget* panel = recordPanel();
    const int h = 330;
    // Rows lie 450 twips apart, starting at 120: row 0 is at 120 and row 1 at 570. The two mark
    // lines sit 150 lower, at 720.
    auto row = [](int r) { return 120 + r * 450; };
    // The boxes of the strip come first, because the lookups by name below need them to exist.
    for (const JobColumn& c : JobColumns())
        if (c.box.page == kStrip)
            addJobBox(c);
    // Its textEdited signal, used below, fires for typing but not for setText, so a code filled in
    // by a lookup or a loaded job keeps the name beside it.
    QLineEdit* customer = text(QStringLiteral("txt客戶代號"));
    scmd客戶代號 = orvane::MakeLookupButton(panel, QStringLiteral("scmd客戶代號"), QString(), {5150, row(0), 330, h + 30});
    lbl客戶簡稱 = orvane::MakeNameLabel(panel, QStringLiteral("lbl客戶簡稱"), {5500, row(0), 2200, h + 30});
    cbo成品規格 = findChild<QComboBox*>(QStringLiteral("cbo成品規格"));
    cbo工作內容 = findChild<QComboBox*>(QStringLiteral("cbo工作內容"));
    txt版數 = text(QStringLiteral("txt版數"));
    for (const char* d : {"txt收件日期", "txt交件日期", "txt完工日期"}) {
        // The date box is also the context object of the connection, so the lambda ends with the
        // box it captures.
        QLineEdit* e = text(QString::fromUtf8(d));
        connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(orvane::PadRocDate(e->text())); });
    }

    pic收款紀錄 = new QLabel(QStringLiteral("有收款記錄!"), panel);
    pic收款紀錄->setObjectName(QStringLiteral("pic收款紀錄"));
    pic收款紀錄->setStyleSheet(QStringLiteral("color: red;"));
    pic收款紀錄->setGeometry(ui::twRect(10400, row(0), 1500, h + 30));
    pic收款紀錄->hide();
    line批價 = markLine(panel, "line批價", {10400, row(1) + 150, 600, 45});
    line交代 = markLine(panel, "line交代", {11100, row(1) + 150, 600, 45});

    auto* number = new QLineEdit(panel);
    number->setObjectName(QStringLiteral("txt印件編號"));
    number->hide();

    // A typed customer code is no longer the one found.
    connect(customer, &QLineEdit::textEdited, this, [this] { lbl客戶簡稱->clear(); });
    // The button opens the lookup window even for a complete code; Enter in the box, handled in
    // handleKey, tries an exact find first.
    connect(scmd客戶代號, &QToolButton::clicked, this, [this] { ChooseCustomer(true); });
}

// Builds the one box addJobBox leaves out. Unlike the other combos it is not editable, so the user
// picks from a list, which beforeFirstMode fills. Its display function passes the stored value
// through StoredDiagram before showRow sets it.
void frmJobdesk::buildDiagramBox(const JobColumn& c, QWidget* page)
{
    auto* caption = new QLabel(c.box.caption, page);
    caption->setGeometry(ui::twRect(c.box.captionAt.x(), c.box.captionAt.y(), c.box.captionAt.width(), c.box.captionAt.height()));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbo圖解 = new QComboBox(page);
    cbo圖解->setObjectName(c.box.name);
    cbo圖解->setGeometry(ui::twRect(c.box.boxAt.x(), c.box.boxAt.y(), c.box.boxAt.width(), c.box.boxAt.height()));
    orvane::RecordField diagram;
    diagram.column = c.name;
    diagram.box = cbo圖解;
    diagram.display = [](const QVariant& v) { return StoredDiagram(TrimBlanks(db::valueText(v))); };
    diagram.kept = true;
    addField(std::move(diagram));
}

void frmJobdesk::buildPages()
{
    QWidget* panel = recordPanel();
    tab工單明細 = new QTabWidget(panel);
    tab工單明細->setObjectName(QStringLiteral("tab工單明細"));
    tab工單明細->setGeometry(ui::twRect(120, 2000, 11700, 5200));
    QStringList captions{QStringLiteral("明細"), QStringLiteral("頁數"), QStringLiteral("說明"), QStringLiteral("圖解"),
                         QStringLiteral("備註")};
    // Indexed by the page number in JobColumns(), so such a number must lie between 0 and 4 unless
    // it is kStrip. The pages are made without a parent and belong to the tab widget after addTab.
    QWidget* pages[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QStringLiteral("page%1").arg(i));
        tab工單明細->addTab(pages[i], captions[i]);
    }
    // The boxes of the pages in the list's order, which is their tab order.
    for (const JobColumn& c : JobColumns()) {
        if (c.box.page == kStrip)
            continue;
        // The one Own control on a page is taken to be the diagram box. A second such column would
        // build another combo and overwrite cbo圖解.
        if (c.box.control == JobControl::Own)
            buildDiagramBox(c, pages[c.box.page]);
        else
            addJobBox(c, pages[c.box.page]);
    }
    const int h = 330;
    auto unit = [&](int page, const QString& t, int x, int y) {
        auto* l = new QLabel(t, pages[page]);
        l->setGeometry(ui::twRect(x, y + 30, 480, h));
    };

    // Page 1: the units after the counts; the staff rows' lookups.
    for (int k = 0; k < 3; ++k) {
        const int y = 150 + k * 450;
        unit(1, QStringLiteral("頁"), 1980, y);
        unit(1, QStringLiteral("台"), 3130, y);
        unit(1, QStringLiteral("版"), 4280, y);
    }
    unit(1, QStringLiteral("樣張"), 1980, 1650);
    unit(1, QStringLiteral("片"), 3530, 1650);
    unit(1, QStringLiteral("片"), 4880, 1650);
    for (int i = 0; i < 5; ++i) {
        const int y = 150 + i * 450;
        // Both boxes come from the loop over JobColumns() above; the connections below use them
        // unchecked.
        QLineEdit* name = text(QStringLiteral("txt員工姓名%1").arg(i));
        QLineEdit* code = text(QStringLiteral("txt員工代號%1").arg(i));
        orvane::fields::noSelectAllOnFocus(code);   // a code box the lookups fill keeps its cursor
        QToolButton* b =
            orvane::MakeLookupButton(pages[1], QStringLiteral("scmd員工代號%1").arg(i), QString(), {8230, y, 330, h + 30});
        // A changed name is no longer the employee of the code beside it.
        connect(name, &QLineEdit::textEdited, code, [code] { code->clear(); });
        // The row number is captured by value, as the slot runs long after this loop has ended.
        connect(b, &QToolButton::clicked, this, [this, i] { ChooseStaff(i, true); });
    }

    // Page 3: the drawing's sides repeat the printing size; a later change of it overwrites them.
    unit(3, QStringLiteral("ｃｍ"), 2200, 1800);
    // textChanged also fires when showRow fills the printing size, which then writes this side as
    // well. A job's own stored side therefore shows when its column is filled after the printing
    // size, so the order in JobColumns() matters.
    QLineEdit* paper1 = text(QStringLiteral("txt紙大1"));
    QLineEdit* paper2 = text(QStringLiteral("txt紙大2"));
    connect(text(QStringLiteral("txt印刷尺寸1")), &QLineEdit::textChanged, paper1,
            [paper1](const QString& t) { paper1->setText(TrimBlanks(t)); });
    connect(text(QStringLiteral("txt印刷尺寸2")), &QLineEdit::textChanged, paper2,
            [paper2](const QString& t) { paper2->setText(TrimBlanks(t)); });

    // Page 4: remarks keep the cursor where it was put.
    for (const char* r : {"txt備註", "txt備註2", "txt備註3", "txt備註4", "txt備註5"})
        orvane::fields::noSelectAllOnFocus(text(QString::fromUtf8(r)));

    // Connected after the pages were added: adding the first page already changes the current one,
    // and at that time there is no grid for the handler to use.
    connect(tab工單明細, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0) {
            fml明細->setCurrentCell(1, 1);
            fml明細->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The two grid buttons lie on the record panel and not on the first page, so they remain
        // visible beside the other pages and must be switched off there.
        for (QPushButton* b : {scmd輔助, scmd刪除}) {
            b->setEnabled(false);
            b->setStyleSheet(QStringLiteral("background: #C0C0C0;"));
        }
        // The box that gets the focus, by page number. Page 0 has returned above, and page 3
        // starts in a combo box, which text() cannot find.
        const char* first[5] = {"", "txt彩色頁數", "txt校對方式", "", "txt備註"};
        if (page == 3)
            cbo圖解->setFocus(Qt::OtherFocusReason);
        else if (QLineEdit* e = text(QString::fromUtf8(first[page])))
            e->setFocus(Qt::OtherFocusReason);
    });
}

void frmJobdesk::buildGrid()
{
    QWidget* page = tab工單明細->widget(0);
    fml明細 = new grid::SheetGrid(page);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(60, 60, 11500, 4100));
    fml明細->setMaxCol(kLineColumns);
    fml明細->setMaxRow(60);
    fml明細->setColumnHeadings(LineCaptions());
    // The cells in the small face, the widths in its characters: the twelve shown columns
    // then nearly fit the page, and the window grows by the rest below.
    fml明細->setFont(ui::font(QStringLiteral("新細明體"), 9));
    // One width for each line column, twelve shown and seven hidden below. The grid counts columns
    // from 1, while this table, PlateLine and the k constants count from 0; that is the reason for
    // the + 1 throughout this class.
    const double widths[kLineColumns] = {10, 9, 13.8, 18, 6, 6, 18, 8, 6, 6, 6, 6, 11, 6, 6, 6, 6, 6, 6};
    for (int c = 0; c < kLineColumns; ++c)
        fml明細->setColumnWidthChars(c + 1, widths[c]);
    // Hidden columns still hold data: gridLines reads them, and the lookups and the gripper panel
    // write to cells the user may not see. Removing one instead of hiding it would lose what is
    // stored there.
    for (int c : {12, 14, 15, 16, 17, 18, 19})
        fml明細->setColumnHidden(c, true);
    fml明細->setColumnAlignment(13, Qt::AlignRight); // 咬口: its figures line up
    orvane::SetGridRowHeight(400, fml明細);

    pic訊息 = new QLabel(QStringLiteral("此明細中包含「送版」、「外發」相關資料！"), page);
    pic訊息->setObjectName(QStringLiteral("pic訊息"));
    pic訊息->setStyleSheet(QStringLiteral("color: red;"));
    pic訊息->setGeometry(ui::twRect(60, 4250, 5000, 330));
    pic訊息->hide();

    QWidget* panel = recordPanel();
    scmd刪除 = orvane::MakeButton(panel, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), {9200, 1920, 1200, 330});
    scmd輔助 = orvane::MakeButton(panel, QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), {10500, 1920, 1200, 330});
    for (QPushButton* b : {scmd刪除, scmd輔助}) {
        // A click on these buttons must not take the focus out of the grid, since both act on its
        // current cell.
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
    }
    // No plate line scrolls sideways: the window, the page and the grid grow to the right
    // until every shown column fits, and the grid buttons stay at the page's right end.
    const int extra = fml明細->widthForShownColumns() - fml明細->width();
    // For example, a grid 760 pixels wide whose columns need 800 makes the window, the tab and
    // itself 40 wider and moves both buttons 40 to the right. When the columns already fit,
    // nothing shrinks.
    if (extra > 0) {
        widenBody(extra);
        tab工單明細->resize(tab工單明細->width() + extra, tab工單明細->height());
        fml明細->resize(fml明細->width() + extra, fml明細->height());
        for (QPushButton* b : {scmd刪除, scmd輔助})
            b->move(b->x() + extra, b->y());
    }

    // The text columns continue their entry; a typed count or colour replaces the cell.
    fml明細->onStartEdit = [this](grid::EditEvent& e) {
        static const QStringList continued{QStringLiteral("類別"), QStringLiteral("輸出尺寸"),
                                           QStringLiteral("拼版方式"), QStringLiteral("版材"), QStringLiteral("註")};
        if (continued.contains(fml明細->columnHeading(e.col)))
            e.text = fml明細->cellText(e.row, e.col);
    };
    // These handlers are the grid's way into the window's rules: the key handlers may swallow a
    // key before the grid uses it, and the end of an edit may refuse or rewrite the text.
    fml明細->onEndEdit = [this](grid::EditEvent& e) { gridEndEdit(e); };
    fml明細->onKeyPress = [this](ui::KeyChar& k) { gridKeyPress(k); };
    fml明細->onKeyDown = [this](ui::KeyDown& k) { gridKeyDown(k); };
    fml明細->onSelChange = [this] { gridSelChange(); };
    // Entering a 咬口 cell opens its panel; F9 on 版材 and the phrase columns opens a lookup.
    ui::markCellOpensWindow(fml明細->view(), kGripper, ui::CellOpener::entering());
    // The marks are set on the grid's inner view and take the constants as they are, without the +
    // 1 the grid's own calls need.
    for (int c : {kPlate, kKind, kOutputSize, kImposition})
        ui::markCellOpensWindow(fml明細->view(), c, ui::CellOpener::byKey(Qt::Key_F9));
    fml明細->onChange = [this] { UpdateTotals(); };
    connect(scmd刪除, &QPushButton::clicked, this, [this] {
        orvane::DeleteGridRow(fml明細, 0);
        // Lowered before the two calls below, because both read it: the delete button looks at the
        // rows up to the count, and the total adds just those. It stops at zero.
        plateLineCount_ = std::max(0, plateLineCount_ - 1);
        控制刪除按鈕();
        UpdateTotals();
        fml明細->setFocus(Qt::OtherFocusReason);
    });
    // The focus goes back first; gridLookup then works on the grid's current cell, the same as
    // after F9.
    connect(scmd輔助, &QPushButton::clicked, this, [this] {
        fml明細->setFocus(Qt::OtherFocusReason);
        gridLookup();
    });
}

// Builds the second toolbar from a table. Each action carries its key as data, through which
// jobCommand finds it and DispatchJobCommand acts on it.
void frmJobdesk::buildToolbar2()
{
    Toolbar2 = new QToolBar(QStringLiteral("Toolbar2"), this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setMovable(false);
    // Puts the bar on a line of its own below the record toolbar.
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, Toolbar2);
    orvane::ShowPictures(Toolbar2);
    // A window of this program opens, or another program starts (never pressed by the
    // self-check).
    const bool window = true, program = false;
    const struct {
        const char* caption;
        const char* key;
        const char* tip;
        QStyle::StandardPixmap icon;
        bool opensWindow;
    } buttons[] = {
        {"  片語  ", "片語", "Phrasebook", QStyle::SP_FileDialogInfoView, program},
        {"牌價", "牌價", "Listprices", QStyle::SP_FileDialogListView, program},
        {"版材", "版材", "Platestock", QStyle::SP_DriveHDIcon, program},
        {"複製", "複製", "複製一筆工單", QStyle::SP_FileLinkIcon, window},
        {"批價(F1)", "批價", "批價資料(F1)", QStyle::SP_DialogApplyButton, window},
        {"篩選", "未批價", "篩選未批價工單資料", QStyle::SP_FileDialogContentsView, window},
        {"交代", "交代", "送貨交代", QStyle::SP_MessageBoxInformation, window},
        {"預視", "預視", "預視製版交製單", QStyle::SP_FileDialogDetailedView, window},
        {"速查(F2)", "速查", "速查(F2)", QStyle::SP_FileDialogToParent, window},
        {"明細表", "明細表", "製作明細表", QStyle::SP_FileIcon, window},
        {"流程(F3)", "流程", "流程資料(F3)", QStyle::SP_ArrowRight, window},
        {"發票", "發票", "Invoprint", QStyle::SP_DirIcon, program},
    };
    for (const auto& b : buttons) {
        QAction* a = orvane::AddPictureButton(Toolbar2, QString::fromUtf8(b.caption), b.icon);
        if (b.opensWindow)
            orvane::OpensWindow(a);
        a->setData(QString::fromUtf8(b.key));
        a->setToolTip(QString::fromUtf8(b.tip));
        a->setObjectName(QStringLiteral("Toolbar2_") + QString::fromUtf8(b.key));
        const QString key = QString::fromUtf8(b.key);
        // The window is disabled while the command runs, so a second click cannot start another
        // one meanwhile. The key is captured by value, as the table is gone by then.
        connect(a, &QAction::triggered, this, [this, key] {
            setEnabled(false);
            DispatchJobCommand(key);
            setEnabled(true);
        });
    }
}

void frmJobdesk::DisableJobCommands()
{
    for (const QString& k : jobCommandKeys())
        if (QAction* a = jobCommand(k))
            a->setEnabled(false);
}

// Opens the entry as well as the commands: the grid, the customer button and the helper button are
// enabled along with Toolbar2. NotifyRecordShown makes use of this in add mode.
void frmJobdesk::EnableJobCommands()
{
    fml明細->setEnabled(true);
    scmd客戶代號->setEnabled(true);
    scmd輔助->setEnabled(true);
    for (const QString& k : jobCommandKeys())
        if (QAction* a = jobCommand(k))
            a->setEnabled(true);
}

// The counterpart for a window without a record, so no line or customer can be entered that
// belongs to no job.
void frmJobdesk::DisableJobEntry()
{
    fml明細->setEnabled(false);
    scmd客戶代號->setEnabled(false);
    scmd輔助->setEnabled(false);
    DisableJobCommands();
}

// In spite of its name this can only switch the button off. For an administrator it stays as the
// template set it, so the call has to come after the template has enabled its buttons.
void frmJobdesk::EnableDeleteForAdmin()
{
    // Only the administrator deletes jobs; two empty names are nobody.
    if (!orvane::IsAdministrator())
        setButtonEnabled(QStringLiteral("del"), false);
}

void frmJobdesk::hideMarks()
{
    pic咬口規格->hide();
    pic收款紀錄->hide();
    pic訊息->hide();
    line批價->hide();
    line交代->hide();
}

void frmJobdesk::beforeFirstMode()
{
    // Start on the line grid; the page is set before the first record arrives.
    tab工單明細->setCurrentIndex(0);
    // The first reads travel together: the password flags and the two phrase lists. Should
    // that fail, each is read as on its own, with its own message.
    std::vector<db::Rows> first;
    // The results are used by position below: the flags, then the work contents, then the product
    // specifications. Reordering the statements without the code that reads them would fill the
    // wrong combo box.
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        db::Statements reads = {{orvane::PasswordFlagsStatement(), {}},
                                orvane::PhrasesOfCategoryStatement(QStringLiteral("O-工作內容")),
                                orvane::PhrasesOfCategoryStatement(QStringLiteral("I-成品規格"))};
        first = conn.queryAll(reads);
    } catch (const db::Error&) {
        first.clear();
    }
    // Fewer than three results means the shared read failed, as the catch empties the list. The
    // separate reads then open the way again.
    if (first.size() == 3) {
        const orvane::PasswordFlags flags = orvane::PasswordFlagsOf(first[0]);
        orvane::SavePasswordSet = flags.save;
        orvane::PricingPasswordSet = flags.pricing;
        orvane::FillPhraseCombo(cbo工作內容, orvane::PhraseTexts(first[1]), orvane::ComboText::Keep);
        orvane::FillPhraseCombo(cbo成品規格, orvane::PhraseTexts(first[2]), orvane::ComboText::Keep);
    } else {
        orvane::LoadPasswordFlags();
        orvane::FillPhraseList(QStringLiteral("O-工作內容"), cbo工作內容);
        orvane::FillPhraseList(QStringLiteral("I-成品規格"), cbo成品規格);
    }
    // Emptied first so the layouts cannot appear twice.
    cbo圖解->clear();
    cbo圖解->addItems(DiagramLayouts());
    // The drop-down's rows get room above and below their names.
    const QFontMetrics fm(cbo圖解->font());
    for (int i = 0; i < cbo圖解->count(); ++i)
        cbo圖解->setItemData(i, QSize(fm.horizontalAdvance(cbo圖解->itemText(i)) + ui::tw(240), fm.height() + ui::tw(120)),
                            Qt::SizeHintRole);
    // Adding items to an empty combo box selects the first one, which would look like a chosen
    // diagram before any job is shown.
    cbo圖解->setCurrentIndex(-1);
}

// The first mode has set the record toolbar by now, so the delete right is applied on top of it.
void frmJobdesk::afterFirstMode()
{
    EnableDeleteForAdmin();
}

// Clears everything that belongs to one job and does not pass through the record fields. If
// onScreen_ kept its values, the tax rate and closing day of the last customer could reach the
// pricing of the next job. Adding, displaying and the empty window all start with it.
void frmJobdesk::resetJobState()
{
    hasReceipts_ = false;
    onScreen_ = {};
    hideMarks();
    loadedLines_.clear();
    plateLineCount_ = 0;
    lbl客戶簡稱->clear();
    orvane::ClearGrid(fml明細);
}

// With no job to show, the old lines and marks go before the entry is locked.
void frmJobdesk::noRecord()
{
    resetJobState();
    DisableJobEntry();
}

void frmJobdesk::NotifyRecordShown(const QString& mode)
{
    // Adding needs the grid and the lookup buttons but no job commands, as there is no stored job
    // to act on. The first call enables all of them and the second takes the commands back, so the
    // order must stay.
    if (mode == orvane::kModeAdd) {
        EnableJobCommands();
        DisableJobCommands();
    } else if (mode == orvane::kModeEdit) {
        // The delete right is checked last, after the other controls have been opened.
        EnableJobCommands();
        EnableDeleteForAdmin();
    }
}

// Prepares a new job: empties the job state, proposes the diagram 一模 and stamps the receipt with
// today's date and the current time. If the diagram list lacks 一模, findText gives -1 and nothing
// is selected.
void frmJobdesk::setAddDefaults()
{
    resetJobState();
    tab工單明細->setCurrentIndex(0);
    cbo工作內容->setEditText(QString());
    cbo成品規格->setEditText(QString());
    cbo圖解->setCurrentIndex(cbo圖解->findText(QStringLiteral("一模")));
    text(QStringLiteral("txt收件日期"))->setText(orvane::TodayRoc());
    text(QStringLiteral("txt收件時間"))->setText(orvane::TimeNow().toString(QStringLiteral("HH:mm")));
    // The number box stays open for a typed number; an empty box is numbered at the save.
    orvane::fields::UnlockField(keyBox());
    // The colour marks the number box as open for typing; prepareDisplay removes it when a stored
    // job is shown.
    keyBox()->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    // Called directly so that the helper and delete buttons fit the emptied grid, even when the
    // current cell has not moved.
    gridSelChange();
}

// Runs ahead of the new record, so a job whose customer is missing, where showRow stops early,
// does not show the lines of the job before it.
void frmJobdesk::prepareDisplay()
{
    resetJobState();
    keyBox()->setStyleSheet(QString());
}

orvane::StoredImage::Queries frmJobdesk::displayReads(const orvane::KeySql& key)
{
    // The lines come in the same round trip; showRow takes them with the header.
    return JobReads(key);
}

// Keeps the line rows for showRow, which must run after this. It takes the first result, so the
// line read has to stay first in JobReads.
void frmJobdesk::takeDisplayReads(std::vector<db::Rows>& further)
{
    shownLines_ = std::move(further.front());
}

// Fills the window from the header row and the line rows read with it. The boxes, the receipts
// mark and the delivery mark are set before the customer is checked; without a customer it returns
// false, and the grid, the total and the priced mark stay as resetJobState left them.
bool frmJobdesk::showRow(const db::Connection&, const db::Row& row)
{
    const JobView v = JobFromRows(row, shownLines_);
    // A field with a display function shows the converted value; the others show the stored value
    // as it is.
    for (const orvane::RecordField& f : fields())
        orvane::fields::setFieldText(f.box, f.display ? f.display(v.fields.value(f.column)) : v.fields.value(f.column));
    hasReceipts_ = v.hasReceipts;
    pic收款紀錄->setVisible(v.hasReceipts);
    line交代->setVisible(!v.deliveryInstruction.isEmpty());
    onScreen_.completionDate = TrimBlanks(text(QStringLiteral("txt完工日期"))->text());
    if (!v.customerFound)
        return false;
    lbl客戶簡稱->setText(v.customerName);
    // The percent as the customer stores it: 5 is 5 %.
    onScreen_.taxRate = v.taxRatePercent;
    onScreen_.closingDay = v.closingDay;
    QList<QStringList> block;
    for (const PlateLine& l : v.lines)
        block.push_back(QStringList(l.begin(), l.end()));
    if (!block.isEmpty())
        fml明細->setBlock(1, 1, block);
    // Set before the delete button and the total are worked out, since both go by this count and
    // not by the filled cells.
    plateLineCount_ = int(v.lines.size());
    loadedLines_ = v.lines;
    fml明細->setCurrentCell(1, 1);
    控制刪除按鈕();
    line批價->setVisible(v.priced);
    UpdateTotals();
    // One dispatched or exposed line is enough for the notice.
    for (const PlateLine& l : v.lines)
        if (LineLocked(l)) {
            pic訊息->show();
            break;
        }
    return true;
}

// Reads the first plateLineCount_ rows with all columns, the hidden ones too. Whatever stands
// below the counted rows is neither totalled nor saved.
std::vector<PlateLine> frmJobdesk::gridLines() const
{
    std::vector<PlateLine> out;
    for (int r = 1; r <= plateLineCount_; ++r) {
        PlateLine l;
        for (int c = 0; c < kLineColumns; ++c)
            l[size_t(c)] = fml明細->cellText(r, c + 1);
        out.push_back(l);
    }
    return out;
}

// The total is worked out from the lines each time and overwrites the box, so a number typed there
// does not last.
void frmJobdesk::UpdateTotals()
{
    txt版數->setText(PlateTotal(gridLines()));
}

// A line is locked once either column holds exactly "Y"; an empty cell and "N" both leave it free.
bool frmJobdesk::rowLocked(int row) const
{
    return fml明細->cellText(row, kDispatched + 1) == u"Y" || fml明細->cellText(row, kExposureOut + 1) == u"Y";
}

void frmJobdesk::控制刪除按鈕()
{
    const int row = fml明細->currentRow();
    bool on = row <= plateLineCount_ && !rowLocked(row);
    // Dispatch and exposure records name a line by its 序: no line above a locked one goes.
    for (int r = row + 1; on && r <= plateLineCount_; ++r)
        if (rowLocked(r))
            on = false;
    scmd刪除->setEnabled(on);
}

// Applies the rules of EndCellEdit to a finished cell, then brings the row count, the delete
// button and the total up to date. Refusing and writing are separate answers, so a result may also
// write a corrected text and carry a message.
void frmJobdesk::gridEndEdit(grid::EditEvent& e)
{
    const QString caption = fml明細->columnHeading(e.col);
    const CellEdit r = EndCellEdit(caption, e.text);
    if (r.refused)
        e.cancel = true;
    // Redrawing stops while several cells change and resumes before the message box, so the user
    // reads the message over a finished grid.
    fml明細->setRedraw(false);
    if (r.written) {
        fml明細->setCellText(e.row, e.col, r.text);
        if (r.recomputeTotal)
            fml明細->setCellText(e.row, kPlateCount + 1,
                                 LinePlateTotal(fml明細->cellText(e.row, kFrontPlates + 1),
                                                fml明細->cellText(e.row, kBackPlates + 1),
                                                fml明細->cellText(e.row, kRotary + 1)));
    }
    if (!e.cancel) {
        // Finishing a cell may turn the entry row into a real line. The count moves first, because
        // the delete button depends on it.
        orvane::AdvanceRowCount(plateLineCount_, fml明細);
        控制刪除按鈕();
    }
    // Each edited row gets an explicit "N" in both lock columns where nothing stands yet.
    for (int c : {kDispatched + 1, kExposureOut + 1})
        if (fml明細->cellText(e.row, c).isEmpty())
            fml明細->setCellText(e.row, c, QStringLiteral("N"));
    fml明細->setRedraw(true);
    UpdateTotals();
    if (!r.message.isEmpty())
        ui::msgBox(r.message, ui::Exclamation, QStringLiteral("訊息"));
}

// Guards typing in the grid; setting k.ch to 0 swallows the character. Lines must follow each
// other without a gap, as gridLines reads them as one block from row 1.
void frmJobdesk::gridKeyPress(ui::KeyChar& k)
{
    if (!orvane::CheckPrevRowFilled(fml明細)) {
        k.ch = 0;
        ui::msgBox(QStringLiteral("前一列資料尚未輸入!"), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    if (rowLocked(fml明細->currentRow())) {
        // Enter, character 13, still passes on a locked row, so the user can move through it
        // without changing it.
        if (k.ch != 13)
            k.ch = 0;
        return;
    }
    const QString caption = fml明細->currentHeading();
    if (caption == u"組")
        k.ch = char32_t(orvane::FilterKey(int(k.ch), 5));
    else if (QStringList{QStringLiteral("正色"), QStringLiteral("反色"), QStringLiteral("正版"), QStringLiteral("反版"),
                         QStringLiteral("輪轉"), QStringLiteral("計")}
                 .contains(caption))
        k.ch = char32_t(orvane::FilterKey(int(k.ch), 3));
}

// Works on keys before the grid does; a key marked consumed goes no further. The gap rule is the
// one of gridKeyPress, here without a message.
void frmJobdesk::gridKeyDown(ui::KeyDown& k)
{
    if (!orvane::CheckPrevRowFilled(fml明細)) {
        k.consumed = true;
        return;
    }
    if (k.key == Qt::Key_F9) {
        k.consumed = true;
        gridLookup();
    } else if (k.key == Qt::Key_F2) {
        k.consumed = true;
    } else if (k.key == Qt::Key_Delete) {
        if (rowLocked(fml明細->currentRow())) {
            k.consumed = true;
        } else if (fml明細->currentHeading() == u"版材") {
            // The note was filled from the picked material, so it goes when the material does. The
            // key is not marked consumed, which leaves the 版材 cell itself to the grid's own
            // handling of Delete.
            fml明細->setCellText(fml明細->currentRow(), kNote + 1, QString());
        }
    }
}

// Serves F9 and the helper button. 版材 is looked up among the plates, three other columns among the
// phrases of their category, and any further column does nothing. A choice is followed by the same
// bookkeeping as a typed cell and then by an Enter.
void frmJobdesk::gridLookup()
{
    const QString caption = fml明細->currentHeading();
    const int row = fml明細->currentRow();
    bool chosen = false;
    if (caption == u"版材") {
        // The typed text is stored by the end of the edit first; an exact code or
        // specification needs no window.
        fml明細->endEdit();
        const QString typed = fml明細->cellText(row, kPlate + 1);
        orvane::LookupRow found{};
        // A failed find shows its error and leaves found empty, so the lookup window still opens
        // below as the other way to a material.
        if (!TrimBlanks(typed).isEmpty()) {
            try {
                db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
                found = orvane::FindPlate(conn, TrimBlanks(typed));
            } catch (const db::Error& e) {
                orvane::showError(e, ui::Critical, QStringLiteral("依版材代號取得版材資料錯誤"));
            }
        }
        if (TrimBlanks(found[0]).isEmpty()) {
            found = orvane::OpenLookup<LookupOf<orvane::lookups::版材>>(typed, this).value_or(orvane::LookupRow{});
        }
        if (!TrimBlanks(found[0]).isEmpty()) {
            // One choice fills three cells: the material's text, its note and its code. Note and
            // code are cut to 10 bytes, not characters, so the number of characters that fit
            // depends on the text.
            fml明細->setCellText(row, kPlate + 1, TrimBlanks(found[1]));
            fml明細->setCellText(row, kNote + 1, orvane::TruncateToBytes(TrimBlanks(found[4]), 10));
            fml明細->setCellText(row, kPlateCode + 1, orvane::TruncateToBytes(TrimBlanks(found[0]), 10));
            // The panel shows the picked material now, not what the cell held when entered.
            ShowPlateStock(row);
            chosen = true;
        }
    } else {
        QString category;
        // Counted in bytes; 類別 is the shorter column and takes half of it.
        int limit = 20;
        if (caption == u"類別") {
            category = QStringLiteral("A-製版類別");
            limit = 10;
        } else if (caption == u"輸出尺寸") {
            category = QStringLiteral("C-輸出尺寸");
        } else if (caption == u"拼版方式") {
            category = QStringLiteral("D-拼版方式");
        }
        if (category.isEmpty())
            return;
        const orvane::LookupRow phrase =
            orvane::OpenLookup<LookupOf<orvane::lookups::片語>>(category, this).value_or(orvane::LookupRow{});
        if (!TrimBlanks(phrase[1]).isEmpty()) {
            fml明細->setCurrentText(orvane::TruncateToBytes(TrimBlanks(phrase[1]), limit));
            chosen = true;
        }
    }
    // Closing the lookup without a choice leaves the count and the selection as they were.
    if (!chosen)
        return;
    // The steps gridEndEdit takes after a typed cell are repeated for the chosen one, so a
    // material picked in the entry row makes that row a line.
    orvane::AdvanceRowCount(plateLineCount_, fml明細);
    for (int c : {kDispatched + 1, kExposureOut + 1})
        if (fml明細->cellText(row, c).isEmpty())
            fml明細->setCellText(row, c, QStringLiteral("N"));
    控制刪除按鈕();    // The selection moves on as after Enter.
    // The grid's inner view gets the key, as it would from the keyboard. sendEvent delivers at
    // once, so the event may live on the stack.
    if (auto* view = fml明細->findChild<QAbstractItemView*>()) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(view, &enter);
    }
}

// Fits the panels and buttons to the newly entered cell. Both panels are hidden first, so one from
// the last cell cannot linger, and with a gap above the current row nothing further opens.
void frmJobdesk::gridSelChange()
{
    pic版材數->hide();
    pic咬口規格->hide();
    if (!orvane::CheckPrevRowFilled(fml明細))
        return;
    const int col = fml明細->currentCol();
    const int row = fml明細->currentRow();
    // The four columns gridLookup knows, counted from 1. The button stays off on a locked row.
    const bool helper = (col == 1 || col == 3 || col == 4 || col == 7) && !rowLocked(row);
    scmd輔助->setEnabled(helper);
    scmd輔助->setStyleSheet(helper ? QStringLiteral("background: #FFC0C0;") : QStringLiteral("background: #C0C0C0;"));
    if (col == kPlate + 1 || col == kPlateCount + 1) {
        ShowPlateStock(row);
    } else if (col == kGripper + 1) {
        // The panel is modal, so the label below already shows the specification it came back
        // with.
        openGripper(row);
        lbl咬口規格->setText(fml明細->cellText(row, kGripperSpec + 1));
        pic咬口規格->show();
    }
    控制刪除按鈕();
}

void frmJobdesk::openGripper(int row)
{
    jobdesk::GripperLine line;
    // The panel is told about a lock of either kind, not just a dispatch.
    line.dispatched = rowLocked(row);
    line.gripper = fml明細->cellText(row, kGripper + 1);
    line.vendorCode = TrimBlanks(fml明細->cellText(row, kVendorCode + 1));
    line.vendorName = TrimBlanks(fml明細->cellText(row, kVendorName + 1));
    line.gripperSpec = fml明細->cellText(row, kGripperSpec + 1);
    {
        // The block ends the dialog's life before the cells are written. The answer of execModal
        // is not read, so d.line() is written back however the dialog was closed.
        frm咬口 d(line, this);
        ui::execModal(d);
        line = d.line();
    }
    fml明細->setCellText(row, kGripper + 1, TrimBlanks(line.gripper));
    fml明細->setCellText(row, kVendorCode + 1, TrimBlanks(line.vendorCode));
    fml明細->setCellText(row, kVendorName + 1, TrimBlanks(line.vendorName));
    fml明細->setCellText(row, kGripperSpec + 1, TrimBlanks(line.gripperSpec));
}

// Takes over a looked-up customer: code and name, the figures pricing needs, a proposed file name
// and the customer's two contacts. An empty code clears the code and name boxes and stops there.
void frmJobdesk::applyCustomer(const orvane::LookupRow& r)
{
    namespace customer = orvane::customer;
    text(QStringLiteral("txt客戶代號"))->setText(TrimBlanks(r[customer::Code]));
    lbl客戶簡稱->setText(TrimBlanks(r[customer::ShortName]));
    if (TrimBlanks(r[customer::Code]).isEmpty())
        return;
    // The percent as the customer stores it (pricing reads it so); none below zero.
    onScreen_.taxRate = std::max(0.0, db::val(r[customer::TaxRate]).toDouble());
    // Together with the tax rate this replaces what showRow had put there for the job's former
    // customer.
    onScreen_.closingDay = TrimBlanks(r[customer::ClosingDay]);
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        text(QStringLiteral("txt檔案名稱"))
            ->setText(NextJobFileName(conn, TrimBlanks(r[customer::Code]), kCategory, orvane::Today()));
    } catch (const db::Error& e) {
        // A failed read empties the name, as the old one may belong to another customer. The rest
        // of the customer is still taken over.
        text(QStringLiteral("txt檔案名稱"))->clear();
        orvane::showError(e, ui::Critical, QStringLiteral("依客戶代號與日期取得檔案名稱錯誤"));
    }
    // The customer's own salesperson and production contact replace rows 1 and 2, also
    // when it names none; names first, as a name change empties the code.
    text(QStringLiteral("txt員工姓名1"))->setText(TrimBlanks(r[customer::SalesName]));
    text(QStringLiteral("txt員工代號1"))->setText(TrimBlanks(r[customer::SalesCode]));
    text(QStringLiteral("txt員工姓名2"))->setText(TrimBlanks(r[customer::ProductionName]));
    text(QStringLiteral("txt員工代號2"))->setText(TrimBlanks(r[customer::ProductionCode]));
    text(QStringLiteral("txt收件日期"))->setFocus(Qt::OtherFocusReason);
}

// Enter tries the typed code as an exact match and opens the lookup window if that finds nothing
// or fails. The button goes straight to the window, with the typed text handed to it in either
// case.
void frmJobdesk::ChooseCustomer(bool byButton)
{
    QLineEdit* code = text(QStringLiteral("txt客戶代號"));
    const QString typed = TrimBlanks(code->text());
    orvane::LookupRow found{};
    if (!byButton && !typed.isEmpty()) {
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            found = orvane::FindCustomer(conn, typed);
        } catch (const db::Error& e) {
            // The window is the way on when the find fails.
            orvane::showError(e, ui::Critical, QStringLiteral("依客戶代號取得客戶資料錯誤"));
        }
    }
    if (TrimBlanks(found[0]).isEmpty()) {
        found = orvane::OpenLookup<LookupOf<orvane::lookups::客戶>>(typed, this).value_or(orvane::LookupRow{});
        if (TrimBlanks(found[0]).isEmpty())
            return;   // nothing chosen: the box keeps what was typed
    }
    applyCustomer(found);
}

// The same course as ChooseCustomer for staff row 0 to 4, but it starts from the name box, and the
// find may put a different name in it.
void frmJobdesk::ChooseStaff(int row, bool byButton)
{
    QLineEdit* name = text(QStringLiteral("txt員工姓名%1").arg(row));
    QLineEdit* code = text(QStringLiteral("txt員工代號%1").arg(row));
    // Enter in an empty box does nothing; blanks alone open the window unfiltered.
    if (!byButton && name->text().isEmpty())
        return;
    const QString typed = TrimBlanks(name->text());
    orvane::LookupRow found{};
    if (!byButton && !typed.isEmpty()) {
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            found = orvane::FindEmployee(conn, typed);
        } catch (const db::Error& e) {
            // The window is the way on when the find fails.
            orvane::showError(e, ui::Critical, QStringLiteral("依員工代號取得員工資料錯誤"));
        }
    }
    if (TrimBlanks(found[0]).isEmpty()) {
        found = orvane::OpenLookup<LookupOf<orvane::lookups::員工>>(byButton ? name->text() : typed, this)
                    .value_or(orvane::LookupRow{});
        if (TrimBlanks(found[0]).isEmpty())
            return;
    }
    // Name and code are replaced together; prepareJob later drops a name that has no code beside
    // it.
    name->setText(TrimBlanks(found[1]));
    code->setText(TrimBlanks(found[0]));
}

// Collects the job from the screen without checking or changing anything, so prepareJob has to run
// first.
JobOrder frmJobdesk::jobOnScreen() const
{
    JobOrder o;
    o.number = keyBox()->text();
    for (const orvane::RecordField& f : fields())
        if (f.column != kKey)
            o.fields.insert(f.column, orvane::fields::fieldText(f.box));
    o.lines = gridLines();
    return o;
}

// Brings the screen into the state that is checked and saved. Half-finished entries are dropped
// here: a customer code without a found name is emptied, and so is a staff name without a code.
void frmJobdesk::prepareJob()
{
    // Closes an open cell first; otherwise its text would be missing from the total and from the
    // saved lines.
    fml明細->endEdit();
    UpdateTotals();
    // Pads again, because a save can start before the box has lost the focus and run its
    // editingFinished handler.
    for (const char* d : {"txt收件日期", "txt交件日期"}) {
        QLineEdit* e = text(QString::fromUtf8(d));
        e->setText(orvane::PadRocDate(e->text()));
    }
    // A code typed over the old one and saved at once ends here: typing cleared the name, so the
    // code is cleared too, and checkJob then refuses the save.
    if (TrimBlanks(lbl客戶簡稱->text()).isEmpty())
        text(QStringLiteral("txt客戶代號"))->clear();
    for (int i = 0; i < 5; ++i)
        if (text(QStringLiteral("txt員工代號%1").arg(i))->text().isEmpty())
            text(QStringLiteral("txt員工姓名%1").arg(i))->clear();
}

// Stops at the first fault, shows it and returns false. An empty number is a fault only when an
// existing job is edited: a new job gets its number at the save, and a copy does not keep the one
// in the box.
bool frmJobdesk::checkJob(bool copying)
{
    auto refuse = [](const QString& m, unsigned icon) {
        ui::msgBox(m, icon, QStringLiteral("錯誤"));
        return false;
    };
    if (!copying && FormMode() == orvane::kModeEdit && TrimBlanks(keyBox()->text()).isEmpty())
        return refuse(QStringLiteral("「工單單號」欄位不可為空白!"), ui::Critical);
    for (const char* b : {"txt客戶代號", "txt印件名稱", "txt收件日期"})
        if (TrimBlanks(text(QString::fromUtf8(b))->text()).isEmpty() || TrimBlanks(lbl客戶簡稱->text()).isEmpty())
            return refuse(QStringLiteral("「客戶」、「印件名稱」、「收件日期」欄位不可為空白!"), ui::Critical);
    const char* dates[3][2] = {{"txt收件日期", "「收件日期」日期輸入錯誤!"},
                               {"txt交件日期", "「預交日期」日期輸入錯誤!"},
                               {"txt完工日期", "「完工日期」日期輸入錯誤!"}};
    // CheckRocDate answers 0 for a date it accepts. The dates are tested in the order of the
    // table, so receipt is reported before completion.
    for (const auto& d : dates)
        if (orvane::CheckRocDate(TrimBlanks(text(QString::fromUtf8(d[0]))->text())) != 0)
            return refuse(QString::fromUtf8(d[1]), ui::Exclamation);
    return true;
}

// Jobdesk owns its save: the job is written by SaveJobOrder, a store without a window that
// opens its own transaction, draws the number inside it and is proven on its own (rename
// cascade, stock given back, copy); the template's save would wrap it in a second
// transaction. Around the store the course differs as well: the save password before an
// edit, checks that know a copy, a failed copy titled 更新錯誤, no engine detail in the
// box, the number put in the box only after the commit, the saved job shown by its number.
void frmJobdesk::SaveRecord()
{
    // The tests run from left to right, so the password prompt appears only when a job is edited,
    // the user is not the administrator and a save password is set.
    if (FormMode() == orvane::kModeEdit && !orvane::IsAdministrator() && orvane::SavePasswordSet
        && !orvane::AskOperationPassword(QStringLiteral("製版儲存"), this)) {
        ui::msgBox(QStringLiteral("密碼錯誤，請確認密碼後再行儲存!!"), ui::Information, QStringLiteral("訊息"));
        return;
    }
    saveJob(FormMode() == orvane::kModeAdd ? SaveKind::New : SaveKind::Edit);
}

// Saves a new, an edited or a copied job: prepare, check, ask, write, settle a commit of unknown
// outcome, then show the result. All three kinds share the write; only an edit asks for
// confirmation and compares with the stored record.
void frmJobdesk::saveJob(SaveKind kind, const orvane::CopyAnswer& copy)
{
    prepareJob();
    if (!checkJob(kind == SaveKind::Copy))
        return;
    if (kind == SaveKind::Edit
        && ui::msgBox(QStringLiteral("確定更新此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("詢問")) != ui::Answer::Yes)
        return;
    jobdesk::SaveRequest r;
    r.adding = kind != SaveKind::Edit;
    r.copying = kind == SaveKind::Copy;
    r.kind = kind;
    // Taken after prepareJob has tidied the boxes, so the store gets what the user now sees.
    r.order = jobOnScreen();
    r.oldKey = CurrentKey();
    r.keyRenamed = KeyRenamed();
    // A pointer to a member, so the number drawn is still known after SaveJobOrder has thrown.
    r.drawn = &drawnJob_;
    r.copyNumber = copy.number;
    r.copyProposed = copyProposed_;
    r.copyDate = copy.date;
    orvane::StoredImage saved;
    QString number, title;
    std::optional<db::Error> failure;
    orvane::StoredImage before; // what the save compared with
    const bool ran = writeChecked(orvane::GuardCheck::Save, [&](const orvane::StoredImage& against) {
        before = against;
        if (kind == SaveKind::Edit) {
            // Both callbacks run inside SaveJobOrder and refer to locals of this call. The shown
            // record is compared before the first write, and the commit hands back the new image,
            // which is kept once the save has succeeded.
            r.beforeWrites = [&](db::Connection& c) { checkShownRecord(c, TrimBlanks(r.oldKey), against); };
            r.commit = [&](db::Transaction& t, const QString& n) { saved = commitSaved(t, n); };
        }
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            number = SaveJobOrder(conn, r);
        } catch (const NumberDrawFailed& e) {
            // Caught ahead of the general error so that a failed number draw keeps a title of its
            // own.
            failure = e;
            title = QStringLiteral("取得工單單號流水號錯誤");
        } catch (const db::Error& e) {
            // Two stations may try to store the same number; the database's duplicate key error is
            // turned into a message the user understands.
            failure = e.isDuplicateKey() ? db::Error(QStringLiteral("工單單號重複!")) : e;
        }
    });
    if (!ran)
        return;
    // The connection broke during the commit: what is stored now tells whether it went through.
    const bool lostCommit = failure && failure->isCommitUnknown() && kind != SaveKind::Copy;
    // A copy is left out: its failure is reported as it came.
    if (lostCommit) {
        // Three outcomes: true means stored, false means not stored, and empty means the check
        // itself failed, in which case the first error stays and is shown.
        std::optional<bool> stored;
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            const QString typed = TrimBlanks(r.order.number);
            QString key = typed;
            // An empty number box, or one that holds the last drawn number, means the job went out
            // under a drawn number. Any other typed number is looked up as it stands.
            if (kind == SaveKind::New && (typed.isEmpty() || typed == drawnJob_.last())) {
                key = drawnJob_.last();
                if (db::Connection::isLate(key))
                    key = FindDrawnJob(conn, r.order, orvane::Today());
            }
            stored = storedDespiteLostCommit(conn, key, kind == SaveKind::New, before, &saved);
            if (stored && *stored)
                number = key;
        } catch (const db::Error&) {
        }
        // The save did go through, so the error is dropped and the drawn number of a new job is
        // marked as used.
        if (stored && *stored) {
            failure.reset();
            if (kind == SaveKind::New)
                drawnJob_.committed();
        } else if (stored) {
            // The text now says that nothing was stored, while the detail of the first error is
            // kept.
            failure = db::Error(notStoredAfterLostCommit(), db::Error::Kind::Engine, db::Error::Cause::Other,
                                failure->detail());
        }
    }
    if (failure) {
        // A title set by the failed number draw survives. Otherwise a new job reports 儲存錯誤, and an
        // edit and a copy both report 更新錯誤.
        if (title.isEmpty())
            title = kind == SaveKind::New ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤");
        orvane::showError(*failure, ui::Critical, title);
        return;
    }
    // Later comparisons must start from what this save has written; with the old image the user's
    // own change would look like someone else's.
    if (kind == SaveKind::Edit)
        keepImage(std::move(saved), number);
    onScreen_.completionDate = TrimBlanks(text(QStringLiteral("txt完工日期"))->text());
    loadedLines_ = gridLines();
    switch (kind) {
    case SaveKind::New:
        keyBox()->setText(number);
        ui::msgBox(lostCommit ? storedAfterLostCommit() : QStringLiteral("資料儲存完畢!"), ui::Information,
                   QStringLiteral("資料儲存"));
        ShowRecordByKey(number);
        break;
    case SaveKind::Edit:
        ui::msgBox(lostCommit ? storedAfterLostCommit() : QStringLiteral("資料更新完畢!"), ui::Information,
                   QStringLiteral("資料更新"));
        // A renamed job is read again under its new number. An unchanged one stays on screen, and
        // just its key is set.
        if (KeyRenamed())
            ShowRecordByKey(number);
        else
            setCurrentKey(number);
        break;
    case SaveKind::Copy:
        ui::msgBox(QStringLiteral("資料複製完畢!"), ui::Information, QStringLiteral("資料更新"));
        ShowRecordByKey(number);
        break;
    }
}

// Asks for the number and receipt date of the copy and saves it from the screen. A failed proposal
// is reported but does not end the copy: the dialog then opens with an empty number.
void frmJobdesk::CopyJob()
{
    QString proposal;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        proposal = NextJobNumber(conn, orvane::Today());
    } catch (const db::Error& e) {
        orvane::showError(e, ui::Critical, QStringLiteral("取得工單單號流水號錯誤"));
    }
    // Kept for the save, which receives both the proposal and the user's answer.
    copyProposed_ = proposal;
    const std::optional<orvane::CopyAnswer> copy = orvane::AskCopy(QStringLiteral("工單"), proposal, this);
    if (!copy)
        return;
    // The date is refused when it is empty as well as when it is wrong, before the store is
    // touched.
    if (orvane::CheckRocDate(copy->date) != 0 || TrimBlanks(copy->date).isEmpty()) {
        ui::msgBox(QStringLiteral("「收件日期」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        return;
    }
    saveJob(SaveKind::Copy, *copy);
}

// hasReceipts_ is as old as the shown record, so this refusal merely spares the question;
// DeleteJobOrder may still refuse in deleteJob.
void frmJobdesk::DeleteRecord(const QString& key)
{
    if (hasReceipts_) {
        ui::msgBox(ReceiptsRefusalText(), ui::Exclamation, QStringLiteral("警告"));
        return;
    }
    if (ui::msgBox(QStringLiteral("確定要刪除此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("刪除詢問"))
        != ui::Answer::Yes)
        return;
    deleteJob(key);
}

// Deletes after comparing the stored record with the one shown. The failure is held back and shown
// once writeChecked and the wait cursor are done.
void frmJobdesk::deleteJob(const QString& key)
{
    std::optional<db::Error> failure;
    unsigned icon = ui::Critical;
    QString title = QStringLiteral("刪除錯誤");
    const bool ran = writeChecked(orvane::GuardCheck::Delete, [&](const orvane::StoredImage& against) {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            DeleteJobOrder(conn, key, [&](db::Connection& c) { checkShownRecord(c, TrimBlanks(key), against); });
        } catch (const DeleteRefused& e) {
            failure = db::Error(e.message);
            // A refusal because of receipts gets the same icon and title as the early one in
            // DeleteRecord, so the user sees one message for one reason. Other refusals look like
            // errors.
            if (e.message == ReceiptsRefusalText()) {
                icon = ui::Exclamation;
                title = QStringLiteral("警告");
            }
        } catch (const db::Error& e) {
            failure = e;
        }
    });
    if (!ran)
        return;
    if (failure) {
        orvane::showError(*failure, icon, title);
        return;
    }
    ui::msgBox(QStringLiteral("資料刪除完畢!"), ui::Information, QStringLiteral("資料刪除"));
    EnterEditMode();
}

// Runs one command by its key, from the toolbar or from F1 to F3. A key it does not know does
// nothing.
void frmJobdesk::DispatchJobCommand(const QString& key)
{
    // The right of a sibling is the catalogue's position of that program.
    auto sibling = [](const char* program) {
        const QString name = QString::fromUtf8(program);
        if (orvane::RequireProgramFunction(name))
            orvane::RunProgram(name + QStringLiteral(".EXE"));
    };
    if (key == u"片語") {
        sibling("Phrasebook");
    } else if (key == u"牌價") {
        sibling("Listprices");
    } else if (key == u"版材") {
        sibling("Platestock");
    } else if (key == u"發票") {
        sibling("Invoprint");
    } else if (key == u"複製") {
        CopyJob();
    } else if (key == u"批價") {
        if (!orvane::IsAdministrator() && orvane::PricingPasswordSet && !orvane::AskOperationPassword(QStringLiteral("批價"), this)) {
            ui::msgBox(QStringLiteral("密碼錯誤，請確認密碼後再行登入!!"), ui::Information, QStringLiteral("訊息"));
            return;
        }
        // Completes onScreen_ from the boxes. Tax rate and closing day are already there, from
        // showRow or from a customer chosen since.
        onScreen_.jobNumber = CurrentKey();
        onScreen_.customerCode = TrimBlanks(text(QStringLiteral("txt客戶代號"))->text());
        onScreen_.receiptDate = TrimBlanks(text(QStringLiteral("txt收件日期"))->text());
        jobdesk::Windows().openPricing(this, onScreen_, [this](bool priced) { line批價->setVisible(priced); });
        // Shows the date pricing left behind. Without it the box would keep the old date, and the
        // next save would write that over the new one.
        text(QStringLiteral("txt完工日期"))->setText(onScreen_.completionDate);
        // The pricing stamps the completion date itself: no other workstation's change.
        keepStoredImage();
    } else if (key == u"未批價") {
        const QString chosen = TrimBlanks(jobdesk::Windows().openUnpriced(this));
        if (!chosen.isEmpty())
            ShowRecordByKey(chosen);
    } else if (key == u"預視") {
        jobdesk::Windows().printJobTicket(this, true, CurrentKey());
    } else if (key == u"明細表") {
        jobdesk::Windows().printProductionDetail(this, TrimBlanks(keyBox()->text()));
    } else if (key == u"交代") {
        // Cancelling gives no value and saves nothing. The mark follows the new text only after
        // the save has succeeded, so it shows what is stored.
        if (const auto typed = jobdesk::EditDeliveryInstruction(CurrentKey(), this);
            typed && jobdesk::SaveDeliveryInstruction(CurrentKey(), *typed))
            line交代->setVisible(!typed->isEmpty());
    } else if (key == u"速查") {
        const QString found = jobdesk::QuickSearch(this);
        if (!found.isEmpty())
            ShowRecordByKey(found);
    } else if (key == u"流程") {
        jobdesk::Windows().openProcessFlow(this, CurrentKey());
    }
}

// True means the key is used up; false leaves it to the template. F1 to F3 count only without a
// modifier, and they return true even when their command is disabled, so the template does not
// fall back to its own use of them.
bool frmJobdesk::handleKey(ui::KeyDown& k)
{
    if (k.modifiers == Qt::NoModifier && (k.key == Qt::Key_F1 || k.key == Qt::Key_F2 || k.key == Qt::Key_F3)) {
        // F1-F3 serve the job commands here, never add, query or delete: F1 while 複製 is
        // enabled, F3 while 流程 is.
        const QString key = k.key == Qt::Key_F1 ? QStringLiteral("批價")
                            : k.key == Qt::Key_F2 ? QStringLiteral("速查")
                                                  : QStringLiteral("流程");
        QAction* a = jobCommand(k.key == Qt::Key_F1 ? QStringLiteral("複製") : key);
        if (a && a->isEnabled())
            DispatchJobCommand(key);
        return true;
    }
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* f = focusWidget();
    // Enter first completes the entry in this box and is then still passed on, so its usual effect
    // follows.
    if (f == text(QStringLiteral("txt客戶代號"))) {
        ChooseCustomer(false);
        return false;
    }
    for (int i = 0; i < 5; ++i)
        if (f == text(QStringLiteral("txt員工姓名%1").arg(i))) {
            ChooseStaff(i, false);
            return false;
        }
    return false;
}

} // namespace jobdesk
