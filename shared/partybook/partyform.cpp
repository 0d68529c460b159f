/*
 * Builds the window shared by the customer and vendor programs and supplies the party-specific
 * steps of a record form. The constructor places the boxes from PartyColumns, the quick search and
 * the side toolbar; from then on the base form's hooks drive saving, checking and deleting.
 * PartyNames carries what differs between the variants, including the list of places that hold a
 * party's code, which the rename, the delete check and the delete all walk. The side buttons take
 * their state from the toolbar's del button and the form mode.
 */
#include "partyform.h"

#include "platform/db/val.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/keys.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/toolbarbuilder.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>

namespace orvane {

namespace {

using db::q;

} // namespace

// The values are matched to the members by position, so they must keep the struct's order: most
// are strings, and two swapped ones would still compile. The reference list is held by pointer and
// is used later without a null test, so it must be set and must outlive the form.
PartyNames PartyNames::customer()
{
    return {QStringLiteral("客戶"),     QStringLiteral("客戶資料"), QStringLiteral("客戶代號"),
            QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜"), QStringLiteral("收款方式"),
            QStringLiteral("客戶明細"), &schema::CustomerCodeReferences(), PartyKind::Customer};
}

PartyNames PartyNames::vendor()
{
    return {QStringLiteral("廠商"),     QStringLiteral("廠商資料"), QStringLiteral("廠商代號"),
            QStringLiteral("廠商簡稱"), QStringLiteral("廠商全銜"), QStringLiteral("付款方式"),
            QStringLiteral("廠商明細"), &schema::VendorCodeReferences(), PartyKind::Vendor};
}

// ---------------------------------------------------------------- cascades

void PartyForm::carryKey(db::Connection& conn, const QString& oldKey, const QString& newKey)
{
    schema::CarryKey(conn, *names_.references, oldKey, newKey,
                     schema::CopyValuesOf(*names_.references, [this](const QString& c) { return TrimBlanks(boxText(c)); }));
}

// The base writes the party's own row first, and the copies follow on the same connection. An
// added party and a changed code skip the extra call here.
void PartyForm::writeRecord(db::Connection& conn, const SaveRequest& s)
{
    RecordForm::writeRecord(conn, s);
    // A save that keeps the code still brings the copies of the short name up to date.
    if (!s.adding && s.oldKey == s.newKey)
        carryKey(conn, s.oldKey, s.newKey);
}

// The first entry of the reference list that refuses the delete ends it: its own text is thrown as
// a Refusal. A null result means nothing stands in the way.
void PartyForm::checkDelete(db::Connection& conn, const QString& key)
{
    if (const schema::KeyReference* r = schema::FirstRefusal(conn, *names_.references, key))
        throw Refusal(r->refusal);
}

void PartyForm::deleteDependents(db::Connection& conn, const QString& key)
{
    schema::DeleteWithOwner(conn, *names_.references, key);
}

// ---------------------------------------------------------------- description

RecordFormSpec PartySpec(const PartyNames& n)
{
    RecordFormSpec s;
    s.size = {11100, 7800};
    s.table = n.table;
    s.keyColumn = n.keyColumn;
    s.keyLimit = 10;
    s.captions = KeyCaptions::all(n.keyColumn);
    s.captions.nextKey = n.keyColumn;
    s.firstKey = QString(); // an empty table: the first code is typed
    // These three columns and the three names put into the message below belong together; a column
    // added to one must be added to the other.
    s.requiredColumns = {n.keyColumn, n.shortColumn, n.fullColumn};
    s.requiredMessage = QStringLiteral("「%1」、「%2」、「%3」欄位不可為空白!").arg(n.keyColumn, n.shortColumn, n.fullColumn);
    s.editWrite = RecordFormSpec::EditWrite::InPlace;
    s.focusColumn = n.shortColumn;
    // The same number QuickSearch passes for the short name when it opens the candidates.
    s.queryField = 1;
    s.queryResetField = 1;
    s.rangeLimit = 10;
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.hotKeysRecordReturn = true;
    s.options.reloadFailureSilent = true;
    return s;
}

// ---------------------------------------------------------------- the window

PartyForm::PartyForm(RecordFormSpec spec, PartyNames names, QWidget* parent)
    : RecordForm(std::move(spec), parent), names_(std::move(names))
{
    buildPartyBoxes();
    buildQuickSearch();

    Toolbar2 = new QToolBar(recordPanel());
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setOrientation(Qt::Vertical);
    ShowPictures(Toolbar2);
    Toolbar2->setGeometry(ui::twRect(9360, 120, 1500, 1800));

    QAction* list = addToolbarButton(QStringLiteral("list"), QStringLiteral("郵件表"), QStringLiteral("郵件表"),
                                     QStringLiteral("del"), QStyle::SP_FileDialogInfoView);
    list->setEnabled(true);
    OpensWindow(list);
    // The side buttons follow the record buttons: on exactly while a stored record is shown
    // in 修改 (add mode, the panels and an empty table turn both off).
    if (QAction* del = button(QStringLiteral("del")))
        QObject::connect(del, &QAction::changed, this, [this] { syncSideToolbar(); });
}

int PartyForm::ownRowTop() const
{
    // Example: with the last box in row 9, whose top is 120 + 9 × 420 = 3900, the result is 120 +
    // 10 × 420 - 30 = 4290. The row follows the column list, so a box added in row 10 moves the
    // instance's own controls down by 420.
    int last = 0;
    for (const PartyColumn& c : PartyColumns(names_.kind))
        if (c.box)
            last = std::max(last, c.box->row);
    // A row's top as the boxes' (120 + row × 420), raised by 30 twips as the row has always stood.
    return 120 + (last + 1) * 420 - 30;
}

void PartyForm::buildPartyBoxes()
{
    const int h = 360, step = 420;
    // The boxes in the window's order, row by row, left before right: the tab order.
    std::vector<const PartyColumn*> placed;
    for (const PartyColumn& c : PartyColumns(names_.kind))
        if (c.box)
            placed.push_back(&c);
    // False sorts before true, so (2, left) comes before (2, right), and both before (3, left).
    // Boxes given the same place keep their order in the list.
    std::stable_sort(placed.begin(), placed.end(), [](const PartyColumn* a, const PartyColumn* b) {
        return std::pair(a->box->row, a->box->right) < std::pair(b->box->row, b->box->right);
    });
    // Both are used below as they stand, so the list of either kind must give 建檔日期 and 發票稅率 a box
    // under exactly these names; 結帳日 is looked up by name in the same way.
    QLineEdit *date = nullptr, *tax = nullptr;
    for (const PartyColumn* c : placed) {
        const PartyBox& b = *c->box;
        const int top = 120 + b.row * step;
        QLineEdit* e = addTextField(c->name, QStringLiteral("txt") + c->name, b.caption, b.limit,
                                    {b.right ? rightCaptionLeft : captionLeft, top, 1380, h},
                                    {b.right ? rightBoxLeft : boxLeft, top, b.width, h});
        if (c->name == u"建檔日期")
            date = e;
        else if (c->name == u"發票稅率")
            tax = e;
    }

    // This sign is placed by hand, at row 4 (120 + 4 × 420 = 1800) and 660 twips into the left
    // column. It does not follow PartyColumns, so moving the tax rate's box there means moving the
    // sign here.
    addCaption(QStringLiteral("lbl百分比"), QStringLiteral("%"), {boxLeft + 660, 120 + 4 * step, 240, h});
    tax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto digits = [](int k) { return FilterKey(k, 1); };
    for (const char* c : {"建檔日期", "發票稅率", "結帳日"})
        field(QString::fromUtf8(c))->keyFilter = digits;
    RecordField* rate = field(QStringLiteral("發票稅率"));
    // The rate goes to the database as a number, not as the typed text. On the way back a null
    // shows as an empty box, which keeps it apart from a stored 0.
    rate->store = [](const QString& t) { return QVariant(db::val(t).toDouble()); };
    rate->display = [](const QVariant& v) { return v.isNull() ? QString() : StoredNumberText(v); };
    // The date is padded on Enter or when the cursor leaves the box. A read-only box is left
    // alone, so that merely passing through a displayed record does not change its text.
    QObject::connect(date, &QLineEdit::editingFinished, date, [date] {
        if (!date->isReadOnly())
            date->setText(PadRocDate(date->text()));
    });
}

void PartyForm::buildQuickSearch()
{
    SSFrame1 = new QFrame(recordPanel());
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    SSFrame1->setGeometry(ui::twRect(9240, 3000, 1740, 2520));
    auto* title = new QLabel(QStringLiteral("速查"), SSFrame1);
    title->setGeometry(ui::twRect(60, 30, 1600, 300));
    // A row is a caption at top with its box and button 300 twips lower: the phone row at 360 has
    // its box at 660, the name row at 1380 has its box at 1680. Both buttons run the same search
    // over both boxes.
    auto row = [&](const char* name, const QString& caption, int limit, int top, const char* buttonName) {
        auto* l = new QLabel(caption, SSFrame1);
        l->setGeometry(ui::twRect(60, top, 1600, 300));
        auto* e = new QLineEdit(SSFrame1);
        e->setObjectName(QString::fromUtf8(name));
        e->setGeometry(ui::twRect(60, top + 300, 1200, 360));
        ui::limitBytes(e, limit);
        e->setProperty("Tag", QStringLiteral("-1")); // the search boxes keep their text across records
        QPalette p = e->palette();
        p.setColor(QPalette::Base, ui::vbColor(0xFFC0C0));
        e->setPalette(p);
        QPushButton* b = MakeButton(SSFrame1, QString::fromUtf8(buttonName), QStringLiteral("…"), {1290, top + 300, 360, 360});
        b->setToolTip(names_.noun + QStringLiteral("視窗"));
        QObject::connect(b, &QPushButton::clicked, this, [this] { QuickSearchClicked(); });
        fields::selectAllOnFocus(e);
        return e;
    };
    txt電話 = row("txt電話", QStringLiteral("電話:"), 19, 360, "scmd電話查詢");
    txt簡稱 = row("txt簡稱", names_.noun + QStringLiteral(":"), 20, 1380, "scmd簡稱查詢");
}

// The key is both the action's data, by which sideButton finds it, and the argument its click
// hands to sideCommand. The button starts disabled and the sync at the end gives it the state of
// the others, so it may also be added while a record is shown.
QAction* PartyForm::addSideButton(const QString& key, const QString& caption, const QString& toolTip,
                                  QStyle::StandardPixmap icon)
{
    QAction* a = OpensWindow(AddPictureButton(Toolbar2, caption, icon));
    a->setObjectName(key);
    a->setData(key);
    a->setToolTip(toolTip);
    a->setEnabled(false);
    QObject::connect(a, &QAction::triggered, this, [this, key] { sideCommand(key); });
    side_.push_back(a);
    syncSideToolbar();
    return a;
}

QAction* PartyForm::sideButton(const QString& key) const
{
    for (QAction* a : side_) {
        if (a->data().toString() == key)
            return a;
    }
    return nullptr;
}

// Runs whenever del reports a change and after a button is added. Without a del button the side
// buttons stay off.
void PartyForm::syncSideToolbar()
{
    QAction* del = button(QStringLiteral("del"));
    const bool on = del && del->isEnabled() && FormMode() == kModeEdit;
    for (QAction* a : side_)
        a->setEnabled(on);
}

QString PartyForm::typedKey() const
{
    return keyBox() ? TrimBlanks(keyBox()->text()) : QString();
}

// Answers the list button made in the constructor; the two must use the same key.
void PartyForm::toolbarCommand(const QString& key)
{
    if (key == QLatin1String("list"))
        openBulkMail();
}

void PartyForm::QuickSearchClicked()
{
    // Blanks count as nothing typed. This test also protects QuickSearch, whose where clause needs
    // at least one of the two texts.
    const QString name = TrimBlanks(txt簡稱->text());
    const QString phone = TrimBlanks(txt電話->text());
    if (name.isEmpty() && phone.isEmpty()) {
        ui::msgBox(QStringLiteral("請輸入欲查詢資料!"), ui::Exclamation, QStringLiteral("訊息"));
        return;
    }
    QuickSearch(name, phone);
}

void PartyForm::QuickSearch(const QString& shortName, const QString& phone)
{
    QString hit;
    try {
        // The wait cursor and the connection end with this block, before the error message, the
        // found party or the query panel comes up.
        ui::WaitCursor wait;
        catchUp();
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // The conditions and their parameters are added in the same order, as the ? marks are
        // filled by position. With both texts given, a party must match the name and 電話1 together.
        QString where;
        db::Params p;
        if (!shortName.isEmpty()) {
            where = q(names_.shortColumn) + QStringLiteral(" = ?");
            p.push_back(shortName);
        }
        if (!phone.isEmpty()) {
            where += (where.isEmpty() ? QString() : QStringLiteral(" and ")) + q(QStringLiteral("電話1")) + QStringLiteral(" = ?");
            p.push_back(phone);
        }
        // One row is enough to show a party. When several share the short name or phone, no order
        // is set, so which of them comes first is up to the database.
        const db::Rows r =
            conn.query(QStringLiteral("select %1 from %2 where %3 limit 1").arg(q(names_.keyColumn), q(names_.table), where), p);
        if (!r.empty())
            hit = TrimBlanks(r.first().text(0));
    } catch (const std::exception& e) {
        showError(e, ui::Critical, QStringLiteral("速查錯誤"));
        return;
    }
    if (!hit.isEmpty()) {
        ShowRecordByKey(hit);
        return;
    }
    // No exact match: the candidates, the short name winning over the phone.
    if (!shortName.isEmpty())
        RecordForm::QuickSearch(1, shortName);
    else
        RecordForm::QuickSearch(2, phone);
}

bool PartyForm::handleKey(ui::KeyDown& k)
{
    // Return is the main key, Enter the one on the number pad; both act alike.
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* focus = QApplication::focusWidget();
    // True takes the key, so the cursor stays with the search and does not move on as in the
    // record's boxes.
    if (focus == txt電話 || focus == txt簡稱) {
        QuickSearchClicked();
        return true;
    }
    auto* e = qobject_cast<QLineEdit*>(focus);
    // Enter in the short name proposes a full name: 甲 gives 甲有限公司. A full name already typed, or a
    // read-only box, is not touched; the mailing address is offered as the first delivery address
    // on the same terms.
    if (e && e == box(names_.shortColumn)) {
        auto* full = qobject_cast<QLineEdit*>(box(names_.fullColumn));
        if (full && !full->isReadOnly() && TrimBlanks(full->text()).isEmpty())
            full->setText(e->text() + QStringLiteral("有限公司"));
    } else if (e && e == box(QStringLiteral("通訊地址"))) {
        auto* first = qobject_cast<QLineEdit*>(box(QStringLiteral("送貨地址1")));
        if (first && !first->isReadOnly() && TrimBlanks(first->text()).isEmpty())
            first->setText(e->text());
    } else if (focus) {
        enterIn(focus);
    }
    return false; // Enter then moves on as Tab
}

void PartyForm::setAddDefaults()
{
    fields::setFieldText(box(QStringLiteral("建檔日期")), TodayRoc());
    // The rate is a percentage, as the sign after its box says: 5, not 0.05.
    fields::setFieldText(box(QStringLiteral("發票稅率")), QStringLiteral("5"));
    fields::setFieldText(box(QStringLiteral("結帳日")), QStringLiteral("31"));
}

// Leaving the box pads the date already, but a save can start with the cursor still in it, and
// then the padding has not yet run.
void PartyForm::prepareSave()
{
    if (auto* e = qobject_cast<QLineEdit*>(box(QStringLiteral("建檔日期"))))
        e->setText(PadRocDate(e->text()));
}

// CheckRocDate gives 0 for a date it accepts. On anything else the cursor goes back to the box
// with the text selected, ready to be typed over, and false reports the failed check.
bool PartyForm::checkRecord()
{
    auto* e = qobject_cast<QLineEdit*>(box(QStringLiteral("建檔日期")));
    if (e && CheckRocDate(TrimBlanks(e->text())) != 0) {
        ui::msgBox(QStringLiteral("「建檔日期」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        return false;
    }
    return true;
}

} // namespace orvane
