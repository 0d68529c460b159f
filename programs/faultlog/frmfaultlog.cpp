/*
 * Runs the record window over 錯誤記錄資料: it builds the boxes, fills them from a stored row, completes
 * codes through finders and lookup windows, and gathers the screen into a DefectRecord for
 * WriteDefect. Changing a code or the handler's name clears what was derived from it, so code that
 * fills the boxes must set the source first and the derived value after. The operator's name sits
 * in a label and the handler's code in a hidden box; when either is empty, saving treats the entry
 * as unresolved and drops it.
 */
#include "frmfaultlog.h"

#include "rptdefectrecord.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/records/finders.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/copydialog.h"
#include "shared/lookups/joblookup.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/core/records/printrange.h"
#include "shared/widgets/toolbarbuilder.h"

#include "platform/db/val.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

using orvane::TrimBlanks;

namespace faultlog {

namespace {

const QString kTable = QStringLiteral("錯誤記錄資料");
const QString kKey = QStringLiteral("單號");
// Entry i labels the column 結果(i+1), so 重輸出 is stored in 結果1 and 重噴墨 in 結果8. Reordering the list
// would change the meaning of flags already stored.
const char* const kResults[8] = {"重輸出", "重晒版", "重分色", "重印", "重打樣", "重拼版", "重入圖輸出", "重噴墨"};

int upper(int k) { return orvane::UpperCaseKey(k); }
int digits(int k) { return orvane::FilterKey(k, 1); }


} // namespace

orvane::RecordFormSpec frmFaultlog::description()
{
    orvane::RecordFormSpec s = orvane::NumberedDocumentSpec(QStringLiteral("Faultlog"), {11100, 7500}, kTable, kKey, 10,
                                                            QStringLiteral("作業人員代號"));
    auto condition = [](const char* option, const char* label, int limit) {
        return orvane::QueryCondition(option, label, limit, 0x6);
    };
    // The order matches the cases of BuildDefectQuery: 單號 is option 0 and 處理人員 option 5. A
    // condition inserted here needs its case moved there.
    s.queryFields = {condition("單　　號", "單　　號:", 10), condition("作業人員", "作業人員:", 20),
                     condition("工單單號", "工單單號:", 10), condition("客戶名稱", "客戶名稱:", 20),
                     condition("品　　名", "品　　名:", 20), condition("處理人員", "處理人員:", 20)};
    // BuildQuerySql reads the range back from the same places, queryText(2) and queryText(3).
    s.queryBoxes = orvane::DateRangeInBoxes2And3();
    auto column = [](const char* name, int width, Qt::Alignment a = Qt::AlignLeft) {
        return orvane::ListColumn{QString::fromUtf8(name), width, a};
    };
    // Only the alignments count: the statement is the window's own.
    s.listColumns = {column("單號", 1000),        column("日期", 900),  column("作業人員", 900),
                     column("工單單號", 1000),    column("客戶", 900),  column("品名", 2500),
                     column("損失金額", 900, Qt::AlignRight), column("個人負擔", 900, Qt::AlignRight),
                     column("處理人員", 900)};
    s.printOption = 0;
    s.reports = {QStringLiteral("錯誤記錄單")};
    s.options.queryKeepsFocus = true;
    s.options.afterAdd = orvane::RecordFormOptions::AfterAdd::SavedInEditMode;
    s.options.renameShowsSaved = true;
    return s;
}

// Places the controls row by row in twips, then connects them, then sets the tab order. The column
// names and object names given here are the keys by which field(), text() and findChild() reach
// the boxes later, so renaming one means renaming it in the other methods too.
frmFaultlog::frmFaultlog(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmFaultlog"));
    QWidget* panel = recordPanel();
    const int h = 330, bh = 360;
    auto lookupButton = [&](const char* name, const char* tip, int left, int top) {
        return orvane::MakeLookupButton(panel, QString::fromUtf8(name), QString::fromUtf8(tip), {left, top, 330, bh});
    };
    auto nameLabel = [&](const char* name, int left, int top, int width) {
        return orvane::MakeNameLabel(panel, QString::fromUtf8(name), {left, top, width, bh}, true);
    };
    // Adds one captioned box bound to a column. The caption starts 30 twips below the box's top
    // and ends 30 before its left edge: for 單號, caption left 60 and box left 1320 give a width of
    // 1230. An empty caption gets width 0, which the second and third lines of 處理方式 and 改進方式 use.
    auto tf = [&](const char* column, const char* box, const char* caption, int limit, int capLeft, int top,
                  int boxLeft, int boxWidth) {
        const QString cap = QString::fromUtf8(caption);
        return addTextField(QString::fromUtf8(column), QString::fromUtf8(box), cap, limit,
                            {capLeft, top + 30, cap.isEmpty() ? 0 : boxLeft - capLeft - 30, h}, {boxLeft, top, boxWidth, bh});
    };

    // The column of 日期, 部門 and 個人負擔 stands right of the customer's short name, which
    // holds its longest (15 bytes).
    const int capRight = 7790, boxRight = 9050;
    // 1: number, operator, date.
    QLineEdit* number = tf("單號", "txt單號", "單　　號:", 10, 60, 120, 1320, 1500);
    QLineEdit* op = tf("作業人員代號", "txt作業人員代號", "作業人員:", 10, 3240, 120, 4500, 1000);
    scmd作業人員代號 = lookupButton("scmd作業人員代號", "員工視窗", 5530, 120);
    lbl作業人員 = nameLabel("lbl作業人員", 5890, 120, 1560);
    QLineEdit* date = tf("日期", "txt日期", "日　　期:", 7, capRight, 120, boxRight, 1200);
    // 2: job, customer, department.
    QLineEdit* job = tf("工單單號", "txt工單單號", "工單單號:", 9, 60, 600, 1320, 1500);
    scmd工單單號 = lookupButton("scmd工單單號", "製版視窗", 2850, 600);
    QLineEdit* customer = tf("客戶代號", "txt客戶代號", "客戶名稱:", 10, 3240, 600, 4500, 1000);
    scmd客戶代號 = lookupButton("scmd客戶代號", "客戶視窗", 5530, 600);
    lbl客戶簡稱 = nameLabel("lbl客戶簡稱", 5890, 600, 1890);
    addCaption(QStringLiteral("lbl部門"), QStringLiteral("部　　門:"), {capRight, 630, 1230, h});
    cbo部門 = new QComboBox(panel);
    cbo部門->setObjectName(QStringLiteral("cbo部門"));
    // Editable, so that a stored department missing from the phrase list can still be shown by
    // showRow and is kept by a save, which reads the current text.
    cbo部門->setEditable(true);
    // Its right edge is the full-width boxes'.
    cbo部門->setGeometry(ui::twRect(boxRight, 600, 1870, bh));
    // 3: item name.
    QLineEdit* item = tf("品名", "txt品名", "品　　名:", 40, 60, 1080, 1320, 6060);
    // 4: handler, amounts.
    QLineEdit* handler = tf("處理人員", "txt處理人員", "處理人員:", 20, 60, 1560, 1320, 1500);
    scmd處理人員代號 = lookupButton("scmd處理人員代號", "員工視窗", 2850, 1560);
    // Carries the handler's code unseen. It is made without addTextField, so no column is bound to
    // it: chooseHandler and showRow fill it and recordOnScreen reads it.
    auto* handlerCode = new QLineEdit(panel);
    handlerCode->setObjectName(QStringLiteral("txt處理人員代號"));
    handlerCode->hide();
    QLineEdit* loss = tf("損失金額", "txt損失金額", "損失金額:", 10, 3240, 1560, 4500, 1200);
    QLineEdit* share = tf("個人負擔", "txt個人負擔", "個人負擔:", 10, capRight, 1560, boxRight, 1200);
    for (QLineEdit* a : {loss, share})
        a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 5-7: handling, results, improvement.
    std::array<QLineEdit*, 3> handling{}, improvement{};
    for (int i = 0; i < 3; ++i) {
        // The byte arrays are named variables because tf takes plain pointers into them; they have
        // to live until the call returns.
        const QByteArray col = QStringLiteral("處理方式%1").arg(i + 1).toUtf8();
        const QByteArray box = (QStringLiteral("txt") + QString::fromUtf8(col)).toUtf8();
        handling[size_t(i)] = tf(col.constData(), box.constData(), i == 0 ? "處理方式:" : "", 255, 60, 2040 + i * 390, 1320, 9600);
    }
    addCaption(QStringLiteral("lbl結果"), QStringLiteral("結　　果:"), {60, 3330, 1230, h});
    for (int i = 0; i < 8; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(kResults[i]), panel);
        c->setObjectName(QStringLiteral("schk結果(%1)").arg(i));
        // Four boxes to a row: i = 5 falls in the second column of the second row, at left 1320 +
        // 2100 = 3420 and top 3300 + 420 = 3720.
        c->setGeometry(ui::twRect(1320 + (i % 4) * 2100, 3300 + (i / 4) * 420, 2000, bh));
        schk結果[size_t(i)] = c;
    }
    for (int i = 0; i < 3; ++i) {
        const QByteArray col = QStringLiteral("改進方式%1").arg(i + 1).toUtf8();
        const QByteArray box = (QStringLiteral("txt") + QString::fromUtf8(col)).toUtf8();
        improvement[size_t(i)] = tf(col.constData(), box.constData(), i == 0 ? "改進方式:" : "", 255, 60, 4260 + i * 390, 1320, 9600);
    }
    orvane::ColourCaptions(panel, ui::vbColor(0xFF0000), {lbl作業人員, lbl客戶簡稱});
    // 8: Toolbar2.
    Toolbar2 = new QToolBar(panel);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    // A picture button as the other windows' second toolbars have, its caption under it.
    orvane::ShowPictures(Toolbar2);
    copyButton = orvane::AddPictureButton(Toolbar2, QStringLiteral("  複製  "), QStyle::SP_FileLinkIcon);
    Toolbar2->setGeometry(ui::twRect(120, 5520, 1500, 480));
    // The fixed 480 twips may be too low for a picture with its caption, so the height grows to
    // the size hint where that is larger.
    Toolbar2->resize(Toolbar2->width(), std::max(Toolbar2->height(), Toolbar2->sizeHint().height()));
    copyButton->setObjectName(QStringLiteral("複製"));
    copyButton->setToolTip(QStringLiteral("複製"));
    // Off from the start, since the connection below acts only once the delete button changes.
    copyButton->setEnabled(false);
    orvane::OpensWindow(copyButton);
    connect(copyButton, &QAction::triggered, this, [this] { CopyRecord(); });
    // The copy button goes with the record buttons: on while a stored record is shown.
    if (QAction* del = button(QStringLiteral("del")))
        connect(del, &QAction::changed, copyButton, [this, del] { copyButton->setEnabled(del->isEnabled()); });

    // These filters work on typed keys only; text set by code, as in showRow, does not pass
    // through them.
    for (const char* c : {"單號", "工單單號", "客戶代號", "作業人員代號", "處理人員"})
        field(QString::fromUtf8(c))->keyFilter = upper;
    for (const char* c : {"日期", "損失金額", "個人負擔"})
        field(QString::fromUtf8(c))->keyFilter = digits;
    // Pads when the box is left; prepareSave does the same again before a save.
    connect(date, &QLineEdit::editingFinished, date, [date] { date->setText(orvane::PadRocDate(date->text(), 7)); });

    // A change of a code empties what depended on it.
    connect(job, &QLineEdit::textChanged, this, [this] {
        // Clearing a filled customer code also clears its label through the next connection, but a
        // box that is already empty sends no textChanged, so the label is cleared here as well.
        text("txt客戶代號")->clear();
        lbl客戶簡稱->clear();
        text("txt品名")->clear();
    });
    connect(customer, &QLineEdit::textChanged, lbl客戶簡稱, &QLabel::clear);
    connect(op, &QLineEdit::textChanged, lbl作業人員, &QLabel::clear);
    // The hidden code is valid only for the exact name it was chosen with; editing one letter of
    // the name drops it.
    connect(handler, &QLineEdit::textChanged, handlerCode, &QLineEdit::clear);
    connect(scmd工單單號, &QToolButton::clicked, this, [this] { chooseJob(false); });
    connect(scmd客戶代號, &QToolButton::clicked, this, [this] { chooseCustomer(false); });
    connect(scmd作業人員代號, &QToolButton::clicked, this, [this] { chooseOperator(false); });
    connect(scmd處理人員代號, &QToolButton::clicked, this, [this] { chooseHandler(false); });

    // Tab order: the operator code and the buttons come last.
    for (QToolButton* b : {scmd工單單號, scmd客戶代號, scmd作業人員代號, scmd處理人員代號})
        b->setFocusPolicy(Qt::TabFocus);
    // The hidden box of the handler's code is left out of the chain. Each widget is linked to the
    // one before it in this list, so a new control gets its place by its position here.
    QList<QWidget*> order{number, date, job, customer, cbo部門, item, handler, loss, share};
    for (QLineEdit* e : handling)
        order << e;
    for (QCheckBox* c : schk結果)
        order << c;
    for (QLineEdit* e : improvement)
        order << e;
    order << scmd工單單號 << scmd客戶代號 << op << scmd作業人員代號 << scmd處理人員代號;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

frmFaultlog::~frmFaultlog() = default;

// ---------------------------------------------------------------- entries

void frmFaultlog::chooseJob(bool byEnter)
{
    // Completes the job entry. With Enter the typed number is looked up first and the window opens
    // only if nothing is found; the button opens the window at once.
    QLineEdit* job = text("txt工單單號");
    const QString typed = TrimBlanks(job->text());
    orvane::LookupRow r;
    if (byEnter)
        r = orvane::FindJobByNumber(orvane::lookups::錯誤記錄, typed);
    // An empty first cell is the sign of no hit, both for the finder's row and for the window's
    // result below.
    if (!byEnter || TrimBlanks(r[0]).isEmpty()) {
        frm製版輔助視窗_錯誤記錄 w(typed, this);
        ui::execModal(w);
        r = w.result();
    }
    // Nothing chosen: the boxes stay as they are, the typed number included.
    if (TrimBlanks(r[0]).isEmpty())
        return;
    // The order matters. Setting the job empties customer code, short name and item, and setting
    // the customer code empties the short name, so each value goes in after the one that would
    // wipe it.
    job->setText(TrimBlanks(r[0]));
    text("txt客戶代號")->setText(TrimBlanks(r[2]));
    lbl客戶簡稱->setText(TrimBlanks(r[3]));
    text("txt品名")->setText(TrimBlanks(r[4]));
    text("txt客戶代號")->setFocus(Qt::OtherFocusReason);
}

// Follows the pattern of chooseJob, with the finder first on Enter and the window otherwise. It
// changes only the code and the short name, leaving the job and the item alone, and sends the
// focus on to the department.
void frmFaultlog::chooseCustomer(bool byEnter)
{
    QLineEdit* code = text("txt客戶代號");
    const QString typed = TrimBlanks(code->text());
    orvane::LookupRow r;
    if (byEnter)
        r = orvane::FindCustomer(typed, QStringLiteral("依客戶代號取得客戶資料錯誤"));
    if (!byEnter || TrimBlanks(r[0]).isEmpty()) {
        // The button lists every customer.
        r = orvane::OpenLookup<frm客戶輔助視窗>(byEnter ? typed : QString(), this).value_or(orvane::LookupRow{});
    }
    if (TrimBlanks(r[0]).isEmpty())
        return;
    // Code before short name, because a changed code clears the label.
    code->setText(TrimBlanks(r[0]));
    lbl客戶簡稱->setText(TrimBlanks(r[1]));
    cbo部門->setFocus(Qt::OtherFocusReason);
}

// Enter and the button differ when nothing is chosen. The button returns early and leaves code and
// name as they were; Enter writes back whatever row it got, so an empty row empties both.
void frmFaultlog::chooseOperator(bool byEnter)
{
    QLineEdit* code = text("txt作業人員代號");
    orvane::LookupRow r;
    if (byEnter) {
        const QString typed = TrimBlanks(code->text());
        r = orvane::FoundOrChosen<frm員工輔助視窗>(orvane::FindEmployee(typed), typed, this);
    } else if (const auto chosen = orvane::OpenLookup<frm員工輔助視窗>(code->text(), this)) {
        r = *chosen;
    } else {
        return;
    }
    // Whatever came back, nothing included: a name typed turns into its code.
    code->setText(TrimBlanks(r[0]));
    lbl作業人員->setText(TrimBlanks(r[1]));
}

// Works like chooseOperator with the roles turned round: the visible box holds the name, from
// r[1], and the hidden box the code, from r[0].
void frmFaultlog::chooseHandler(bool byEnter)
{
    QLineEdit* name = text("txt處理人員");
    QLineEdit* code = recordPanel()->findChild<QLineEdit*>(QStringLiteral("txt處理人員代號"));
    orvane::LookupRow r;
    if (byEnter) {
        const QString typed = TrimBlanks(name->text());
        r = orvane::FoundOrChosen<frm員工輔助視窗>(orvane::FindEmployee(typed), typed, this);
    } else if (const auto chosen = orvane::OpenLookup<frm員工輔助視窗>(name->text(), this)) {
        r = *chosen;
    } else {
        return;
    }
    name->setText(TrimBlanks(r[1])); // empties the code
    code->setText(TrimBlanks(r[0]));
}

bool frmFaultlog::handleKey(ui::KeyDown& k)
{
    // Return and the keypad's Enter count alike; other keys are passed on untouched.
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    // Only the four boxes with a lookup react; on another control Enter starts no lookup.
    QWidget* f = focusWidget();
    if (f == text("txt工單單號"))
        chooseJob(true);
    else if (f == text("txt客戶代號"))
        chooseCustomer(true);
    else if (f == text("txt作業人員代號"))
        chooseOperator(true);
    else if (f == text("txt處理人員"))
        chooseHandler(true);
    return false; // Enter then moves on from wherever the entry left the focus
}

// ---------------------------------------------------------------- modes and display

void frmFaultlog::setAddDefaults()
{
    // Resets the controls that were not made by addTextField and fills in today's date. The hidden
    // handler code needs no line of its own here, because a change of the handler's name clears
    // it.
    lbl作業人員->clear();
    lbl客戶簡稱->clear();
    orvane::FillPhraseList(QStringLiteral("3-部門"), cbo部門);
    orvane::fields::UnlockControl(cbo部門);
    for (QCheckBox* c : schk結果)
        c->setChecked(false);
    text("txt日期")->setText(orvane::TodayRoc());
}

void frmFaultlog::prepareDisplay()
{
    // The check boxes are not touched here, since showRow sets all eight from the row.
    lbl作業人員->clear();
    lbl客戶簡稱->clear();
    orvane::FillPhraseList(QStringLiteral("3-部門"), cbo部門);
}

// Fills the screen from one stored row. Setting the boxes fires the same textChanged connections
// as typing does, so the sequence below has to respect them; the customer code comes near the end,
// well after the job that would clear it.
bool frmFaultlog::showRow(const db::Connection& conn, const db::Row& row)
{
    auto t = [&](const char* column) { return TrimBlanks(row.text(QString::fromUtf8(column))); };
    // In this order: the job empties customer and 品名, the handler's name its code.
    text("txt單號")->setText(t("單號"));
    text("txt日期")->setText(t("日期"));
    // The code first: if it differs from the one shown before, setting it clears the name label
    // that the next line fills.
    text("txt作業人員代號")->setText(t("作業人員代號"));
    lbl作業人員->setText(t("作業人員"));
    text("txt工單單號")->setText(t("工單單號"));
    cbo部門->setEditText(t("部門"));
    text("txt品名")->setText(t("品名"));
    text("txt處理人員")->setText(t("處理人員"));
    recordPanel()->findChild<QLineEdit*>(QStringLiteral("txt處理人員代號"))->setText(t("處理人員代號"));
    text("txt損失金額")->setText(orvane::StoredNumberText(row.value(QStringLiteral("損失金額"))));
    text("txt個人負擔")->setText(orvane::StoredNumberText(row.value(QStringLiteral("個人負擔"))));
    for (int i = 1; i <= 3; ++i) {
        text(QStringLiteral("txt處理方式%1").arg(i).toUtf8().constData())->setText(row.text(QStringLiteral("處理方式%1").arg(i)));
        text(QStringLiteral("txt改進方式%1").arg(i).toUtf8().constData())->setText(row.text(QStringLiteral("改進方式%1").arg(i)));
    }
    // Only a stored "1" ticks the box; "0", an empty text or another value leaves it clear.
    for (int i = 0; i < 8; ++i)
        schk結果[size_t(i)]->setChecked(TrimBlanks(row.text(QStringLiteral("結果%1").arg(i + 1))) == u"1");
    // The stored code shows even when the master lost it (an empty short name then), so
    // that a save keeps it.
    text("txt客戶代號")->setText(t("客戶代號"));
    const db::Rows c = conn.query(QStringLiteral(R"(select e."客戶代號", k."客戶簡稱" from "錯誤記錄資料" e)"
                                                 R"( inner join "客戶資料" k on k."客戶代號" = e."客戶代號" where e."單號" = ?)"),
                                  {t("單號")});
    // The inner join gives no row when 客戶資料 lacks the code, and then the label is not filled.
    if (!c.empty())
        lbl客戶簡稱->setText(TrimBlanks(c.first().text(1)));
    setCurrentKey(t("單號"));
    return true;
}

// ---------------------------------------------------------------- save and copy

void frmFaultlog::prepareSave()
{
    // An operator code without a name and a handler name without a code do not count.
    if (lbl作業人員->text().isEmpty())
        text("txt作業人員代號")->clear();
    // A name altered by hand after a lookup is dropped here too, because the change emptied its
    // code. Without this step a name could be stored without the code belonging to it.
    if (recordPanel()->findChild<QLineEdit*>(QStringLiteral("txt處理人員代號"))->text().isEmpty())
        text("txt處理人員")->clear();
    QLineEdit* date = text("txt日期");
    // A save may begin while the cursor is still in the date box, before editingFinished has
    // padded it. Padding again also gives checkRecord the full form to test.
    date->setText(orvane::PadRocDate(date->text(), 7));
}

// Stops at the first rule broken: it shows the message, puts the cursor in a box and returns
// false. It relies on prepareSave having dropped unresolved entries and padded the date.
bool frmFaultlog::checkRecord()
{
    auto refuse = [](const QString& message, unsigned icon, QLineEdit* box) {
        ui::msgBox(message, icon, QStringLiteral("錯誤"));
        box->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Only the edit mode demands a number on screen; when adding, a blank one passes, as
    // drawNumber can supply it.
    if (FormMode() == orvane::kModeEdit && TrimBlanks(keyBox()->text()).isEmpty())
        return refuse(QStringLiteral("「單號」欄位不可為空白!"), ui::Critical, keyBox());
    // Tests the name label and not the code box, so a code typed but never resolved counts as
    // missing.
    if (TrimBlanks(text("txt日期")->text()).isEmpty() || TrimBlanks(lbl作業人員->text()).isEmpty())
        return refuse(QStringLiteral("「日期」、「作業人員」欄位不可為空白!"), ui::Critical, text("txt作業人員代號"));
    // CheckRocDate answers 0 for a date it accepts.
    if (orvane::CheckRocDate(text("txt日期")->text()) != 0)
        return refuse(QStringLiteral("「日期」日期輸入錯誤!"), ui::Exclamation, text("txt日期"));
    return true;
}

// Uses the same numbering as the suggestion in CopyRecord, so drawn and suggested numbers share
// one pattern and one serial.
QString frmFaultlog::drawNumber(db::Connection& conn)
{
    return orvane::DrawDocumentNumber(conn, faultlog::DefectNumbering());
}

// Collects the texts just as they stand; WriteDefect trims them and turns the two amounts into
// numbers. The operator's name comes from the label, so the record stores the name as it was
// looked up.
faultlog::DefectRecord frmFaultlog::recordOnScreen() const
{
    faultlog::DefectRecord r;
    r.number = keyBox()->text();
    r.date = text("txt日期")->text();
    r.operatorCode = text("txt作業人員代號")->text();
    r.operatorName = lbl作業人員->text();
    r.job = text("txt工單單號")->text();
    r.customer = text("txt客戶代號")->text();
    r.department = cbo部門->currentText();
    r.item = text("txt品名")->text();
    r.handler = text("txt處理人員")->text();
    r.handlerCode = recordPanel()->findChild<QLineEdit*>(QStringLiteral("txt處理人員代號"))->text();
    r.loss = text("txt損失金額")->text();
    r.share = text("txt個人負擔")->text();
    for (int i = 0; i < 3; ++i) {
        r.handling[size_t(i)] = text(QStringLiteral("txt處理方式%1").arg(i + 1).toUtf8().constData())->text();
        r.improvement[size_t(i)] = text(QStringLiteral("txt改進方式%1").arg(i + 1).toUtf8().constData())->text();
    }
    for (int i = 0; i < 8; ++i)
        r.results[size_t(i)] = schk結果[size_t(i)]->isChecked();
    return r;
}

// Contents come from the screen, but the number comes from the request, and for a copy the date as
// well. The boxes themselves are not changed here, so a copy takes its new number and date without
// their being typed into the window.
void frmFaultlog::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    faultlog::DefectRecord r = recordOnScreen();
    r.number = s.newKey;
    if (s.copying)
        r.date = s.copyDate;
    try {
        faultlog::WriteDefect(conn, r, s.adding ? faultlog::Write::Add : faultlog::Write::Edit, s.oldKey);
    } catch (const db::Error& e) {
        // A copy is made in the edit mode: its refusal is an update's.
        if (s.copying && e.isDuplicateKey())
            throw orvane::Refusal(QStringLiteral("單號重複!"), QStringLiteral("更新錯誤"), ui::Critical);
        // Other errors, and a duplicate number met outside copying, go on to the caller unchanged.
        throw;
    }
}

void frmFaultlog::CopyRecord()
{
    // The window stays disabled while the dialog is open and the copy is being saved, so the
    // record on screen, which the copy is made from, cannot be edited meanwhile. Cancelling and
    // both refusals below also reach the line that enables it again.
    setEnabled(false);
    // The next number is only a proposal: what counts is the number in the answer, which is why it
    // is checked below and may still turn out to be taken when writeRecord stores it.
    const std::optional<orvane::CopyAnswer> copy =
        orvane::AskCopy(QStringLiteral("錯誤記錄"), orvane::NextDocumentNumber(faultlog::DefectNumbering()), this);
    if (copy) {
        // The dialog checks neither: an empty number or an impossible date writes nothing.
        if (TrimBlanks(copy->number).isEmpty())
            ui::msgBox(QStringLiteral("「單號」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        else if (TrimBlanks(copy->date).isEmpty() || orvane::CheckRocDate(copy->date) != 0)
            ui::msgBox(QStringLiteral("「日期」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        else
            SaveCopy(copy->number, copy->date);
    }
    setEnabled(true);
}

// ---------------------------------------------------------------- query and print

void frmFaultlog::BuildQuerySql()
{
    // Box 0 holds the search text, boxes 2 and 3 the start and end of the date range. The widths
    // are passed along with the statement because they belong to its columns by position.
    const faultlog::DefectQuery q = faultlog::BuildDefectQuery(chosenQueryField(), queryText(0), queryText(2), queryText(3));
    setQuery(q.sql, q.params, faultlog::DefectQueryWidths());
}

void frmFaultlog::printPanelOpening()
{
    // Every opening starts on the record on screen.
    ChoosePrintRange(0);
}

// Counts over the form's own row query and the same printRequest() that makeRoster hands to the
// form, so the count and the printout start from one choice of records.
int frmFaultlog::countPrintRows(db::Connection& conn)
{
    return orvane::CountRows(conn, rpt錯誤記錄單::rowQuery(printRequest()));
}

std::unique_ptr<report::Layout> frmFaultlog::makeRoster()
{
    return std::make_unique<rpt錯誤記錄單>(printRequest());
}

} // namespace faultlog
