/*
 * Builds the editor dialog, fills it from the database when it is first shown, and turns its
 * controls back into one UserSave on saving. The catalogue's area index ties the parts together:
 * the same number picks an area's place in the frame, its box, its position boxes and its stored
 * strings. LoadUser keeps an image of the stored rows in shown_, and SaveUser hands it to the
 * write, so that a change made elsewhere in between is noticed. The name the editor opened with is
 * kept apart from the typed one, which lets a save carry a rename.
 */
#include "frmusersettings.h"

#include "userstore.h"

#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/rights.h"
#include "shared/core/values/fields.h"
#include "shared/lookups/dialogparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/recordform/recorddescription.h"
#include "shared/widgets/conflictbox.h"
#include "shared/widgets/errorbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>

using orvane::RightsArea;
using orvane::RightsCatalog;
using orvane::TrimBlanks;

namespace rightsdesk {

namespace {

constexpr int kPasswordLimit = 15;

// Where the areas stand in the rights frame: three rows of areas side by side, each area
// box above its position boxes; 薪資作業 breaks into a second column after box 7.
constexpr int kFieldsTop = 10;   // below the toolbar: the name row, then the passwords
constexpr int kRowStep = 32;
// Counted from the toolbar's lower edge: 10 + 2 * 32 + 8 = 82 pixels, just under the two field
// rows.
constexpr int kFrameTop = kFieldsTop + 2 * kRowStep + 8;
constexpr int kColumnWidth = 150;
constexpr int kBoxHeight = 20;
constexpr int kBoxStep = 21;
constexpr int kIndent = 16;
constexpr int kRowTops[] = {8, 208, 386};
// row indexes kRowTops, column counts steps of kColumnWidth from the left.
struct AreaPlace {
    int row;
    int column;
};
// Indexed by area number, so the order must follow RightsCatalog. An area without an entry here
// would get {0, 0} and lie on top of the first one.
constexpr AreaPlace kPlaces[orvane::kAreaCount] = {
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, // 製版作業 … 基本資料
    {1, 0}, {1, 1}, {1, 2}, {1, 3},         // 報價作業 … 薪資作業
    {2, 0}, {2, 1},                         // 發票作業, 系統維護
};
// The middle row has 386 - 208 = 178 pixels. The area box and seven positions take 8 * 21 = 168;
// an eighth position would run into the row below.
constexpr int kPayFirstColumnBoxes = 7;

QLineEdit* passwordBox(QWidget* parent, const QString& name, QRect r)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    e->setMaxLength(kPasswordLimit);
    orvane::fields::selectAllOnFocus(e);
    return e;
}

} // namespace

// The order of building matters: the toolbar's height places the fields and the rights frame, and
// the frame's lower edge sets the dialog's height.
frm使用者設定::frm使用者設定(const QString& mode, const QString& selectedUser, QWidget* parent)
    : QDialog(parent), mode_(mode), selectedUser_(selectedUser)
{
    setObjectName(QStringLiteral("frm使用者設定"));
    setWindowTitle(QStringLiteral("使用者設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("新細明體"), 10));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    exitAction = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("   離開   "));
    exitAction->setObjectName(QStringLiteral("exit"));
    exitAction->setToolTip(QStringLiteral("離開(ESC)"));
    saveAction = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("儲存"));
    saveAction->setObjectName(QStringLiteral("save"));
    saveAction->setToolTip(QStringLiteral("儲存(F8)"));
    connect(exitAction, &QAction::triggered, this, [this] { reject(); });
    connect(saveAction, &QAction::triggered, this, [this] { SaveSequence(); });
    // A QDialog has no toolbar area, so the bar is placed by hand over the full 5 * 150 + 24 = 774
    // pixels, and whatever lies below adds its height itself.
    Toolbar1->setGeometry(0, 0, 5 * kColumnWidth + 24, Toolbar1->sizeHint().height());

    auto label = [this](const QString& text, QRect r) {
        auto* l = new QLabel(text, this);
        l->setGeometry(r);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const int top = Toolbar1->sizeHint().height() + kFieldsTop;
    label(QStringLiteral("使用者名稱："), {12, top, 100, 24});
    cbo使用者名稱 = new QComboBox(this);
    cbo使用者名稱->setObjectName(QStringLiteral("cbo使用者名稱"));
    cbo使用者名稱->setEditable(true);
    // Names outside the employee list may be typed; they are read from the edit text and do not
    // become items of the list.
    cbo使用者名稱->setInsertPolicy(QComboBox::NoInsert);
    cbo使用者名稱->setGeometry(116, top, 180, 24);

    label(QStringLiteral("密　　碼："), {12, top + kRowStep, 100, 24});
    txt密碼 = passwordBox(this, QStringLiteral("txt密碼"), {116, top + kRowStep, 150, 24});
    label(QStringLiteral("確認密碼："), {290, top + kRowStep, 100, 24});
    txt確認密碼 = passwordBox(this, QStringLiteral("txt確認密碼"), {394, top + kRowStep, 150, 24});

    // The loaded 管理者, written back as it was: never shown.
    auto* adminLabel = label(QStringLiteral("管理者："), {560, top + kRowStep, 70, 24});
    adminLabel->setObjectName(QStringLiteral("lbl管理者"));
    adminLabel->hide();
    txt管理者 = new QLineEdit(this);
    txt管理者->setObjectName(QStringLiteral("txt管理者"));
    txt管理者->setMaxLength(1);
    txt管理者->setGeometry(634, top + kRowStep, 30, 24);
    txt管理者->hide();

    setTabOrder(cbo使用者名稱, txt密碼);
    setTabOrder(txt密碼, txt確認密碼);

    buildRightsFrame();
    setFixedSize(5 * kColumnWidth + 24, fra權限設定->geometry().bottom() + 10);

    keys_ = new ui::KeyPreview(this);
    keys_->setEnterAsTab(true);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        // F8 counts only without a modifier, while Escape closes with or without one.
        if (k.key == Qt::Key_F8 && k.modifiers == Qt::NoModifier) {
            k.consumed = true;
            SaveSequence();
        } else if (k.key == Qt::Key_Escape) {
            k.consumed = true;
            reject();
        }
    };
    orvane::CenterForm(this);
    orvane::fields::ClearForm(this);
}

// Makes the boxes from RightsCatalog and files them under the area's index in areaBoxes and
// positionBoxes. The position boxes keep catalogue order, because their index is also the
// character index in the stored detail string.
void frm使用者設定::buildRightsFrame()
{
    fra權限設定 = new QFrame(this);
    fra權限設定->setObjectName(QStringLiteral("fra權限設定"));
    fra權限設定->setFrameShape(QFrame::Box);
    fra權限設定->setFrameShadow(QFrame::Sunken);
    const int top = Toolbar1->sizeHint().height() + kFrameTop;
    // The last row gets room for six lines, an area box and five positions: 386 + 6 * 21 + 14 =
    // 526 pixels high.
    fra權限設定->setGeometry(8, top, 5 * kColumnWidth + 8, kRowTops[2] + 6 * kBoxStep + 14);

    for (int a = 0; a < orvane::kAreaCount; ++a) {
        const RightsArea& area = RightsCatalog[size_t(a)];
        const QString name = QString::fromUtf16(area.name);
        const int x = 8 + kPlaces[a].column * kColumnWidth;
        const int y = kRowTops[kPlaces[a].row];
        auto* box = new QCheckBox(QString::fromUtf16(area.boxCaption), fra權限設定);
        box->setObjectName(QStringLiteral("chk") + QString::fromUtf16(area.flagColumn));
        box->setGeometry(x, y, kColumnWidth - 4, kBoxHeight);
        areaBoxes[size_t(a)] = box;
        for (int i = 0; i < area.positionCount; ++i) {
            // 薪資作業's boxes 8 to 11 stand in a second column beside 1 to 7.
            const bool second = a == orvane::Area::薪資作業 && i >= kPayFirstColumnBoxes;
            // For 薪資作業 x is 8 + 3 * 150 = 458. Box 0 lands at 474, 229; box 7 starts the second
            // column at 458 + 16 + 150 = 624, again at 229.
            const int px = x + kIndent + (second ? kColumnWidth : 0);
            const int py = y + kBoxStep * (1 + (second ? i - kPayFirstColumnBoxes : i));
            auto* p = new QCheckBox(QString::fromUtf16(area.positions[i].caption), fra權限設定);
            p->setObjectName(QStringLiteral("chk%1(%2)").arg(name).arg(i));
            p->setGeometry(px, py, kColumnWidth - kIndent - 4, kBoxHeight);
            positionBoxes[size_t(a)].push_back(p);
        }
        // The area box sets every box of its area; the position boxes change nothing else.
        connect(box, &QCheckBox::toggled, this, [this, a](bool on) {
            for (QCheckBox* p : positionBoxes[size_t(a)])
                p->setChecked(on);
        });
    }
}

// Goes by the user the editor was opened for, not by the typed name, so typing a new name does not
// change the answer. An empty CurrentAdmin means no administrator is signed in and must not match
// an empty selectedUser_.
bool frm使用者設定::ownAdministratorRow() const
{
    return mode_ == kModeEdit && !orvane::ctx.CurrentAdmin.isEmpty() && selectedUser_ == orvane::ctx.CurrentAdmin;
}

void frm使用者設定::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (firstActivation_) {
        firstActivation_ = false;
        // TickAllRights runs pending events while loading; disabled controls take no clicks or
        // typing that arrive then.
        setEnabled(false);
        // Has to come before LoadUser, because it ends by emptying the name field.
        LoadEmployeeNames();
        if (mode_ == kModeEdit) {
            if (ownAdministratorRow()) {
                fra權限設定->hide();
                // LoadUser ticks again after the stored rights have gone into the boxes.
                TickAllRights();
            }
            LoadUser();
        }
        // Stays fixed from here on, even when LoadUser runs again after a conflict; a save uses it
        // to find the row the typed name replaces.
        openedUserName_ = TrimBlanks(cbo使用者名稱->currentText());
        setEnabled(true);
    }
    // Comes after setEnabled(true), since a disabled widget does not take the focus.
    cbo使用者名稱->setFocus();
}

// A failed read is shown and then passed over: the list stays empty, but a name can still be
// typed.
void frm使用者設定::LoadEmployeeNames()
{
    cbo使用者名稱->clear();
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        const db::Rows rows =
            conn.query(QStringLiteral(R"(select "員工代號", "員工姓名" from "員工資料" order by "員工代號")"));
        for (const db::Row& r : rows)
            cbo使用者名稱->addItem(TrimBlanks(r.text(1)));
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得所有員工資料錯誤"));
    }
    // Qt selects the first item added to an empty combo box, so without this an add would open
    // with the first employee's name filled in.
    cbo使用者名稱->setCurrentIndex(-1);
    cbo使用者名稱->setEditText(QString());
}

void frm使用者設定::LoadUser()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        // Read before the values that are shown. A change arriving between the two reads then
        // differs from the image and is noticed at the save; the other way round it would be
        // overwritten unseen.
        shown_ = orvane::StoredImage::read(conn, UserImageQueries(selectedUser_));
        if (const std::optional<StoredUser> u = ReadUser(conn, selectedUser_)) {
            txt管理者->setText(u->admin);
            cbo使用者名稱->setEditText(u->name);
            // The stored value is a hash: the boxes stay empty, and an empty pair keeps it.
            txt密碼->clear();
            txt確認密碼->clear();
        }
        if (const std::optional<UserRights> r = ReadUserRights(conn, selectedUser_)) {
            for (int a = 0; a < orvane::kAreaCount; ++a) {
                // The area box goes first because its toggle sets all its positions. With detail
                // "10100000" it ticks eight boxes and the loop then clears all but the first and
                // third; in the reverse order all eight would stay ticked.
                areaBoxes[size_t(a)]->setChecked(r->areaBox[size_t(a)]);
                const QString& detail = r->detail[size_t(a)];
                const std::vector<QCheckBox*>& boxes = positionBoxes[size_t(a)];
                // A detail string shorter than the area leaves the remaining boxes unticked, as
                // does an empty one.
                for (size_t i = 0; i < boxes.size(); ++i)
                    boxes[i]->setChecked(qsizetype(i) < detail.size() && detail.at(qsizetype(i)) == u'1');
            }
        }
        // The stored rights have just overwritten the boxes; the signed-in administrator's own row
        // is always saved with everything ticked.
        if (ownAdministratorRow())
            TickAllRights();
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得使用者資料錯誤"));
    }
}

// Finds the boxes through the dialog's children, so hidden ones in the rights frame are ticked as
// well. Running events after each box lets other handlers in halfway through.
void frm使用者設定::TickAllRights()
{
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        box->setChecked(true);
        QApplication::processEvents();
    }
}

void frm使用者設定::SaveSequence()
{
    // Compared untrimmed, although SaveUser trims later: "abc" and "abc " are refused here.
    if (txt密碼->text() != txt確認密碼->text()) {
        ui::msgBox(QStringLiteral("密碼與確認密碼不符合! 請重新輸入密碼!"), ui::Critical, QStringLiteral("儲存錯誤"));
        txt密碼->clear();
        txt確認密碼->clear();
        txt密碼->setFocus();
        return;
    }
    if (SaveUser() == orvane::DataStatus::Done)
        accept();
}

// Checks the name, asks, collects the controls into s and writes. The session's names change only
// after the write has succeeded.
int frm使用者設定::SaveUser()
{
    const QString name = TrimBlanks(cbo使用者名稱->currentText());
    if (name.isEmpty()) {
        ui::msgBox(QStringLiteral("「使用者名稱」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        cbo使用者名稱->setFocus();
        return orvane::DataStatus::NothingToDo;
    }
    if (ui::msgBox(QStringLiteral("確定儲存此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("儲存詢問")) !=
        ui::Answer::Yes)
        return orvane::DataStatus::NothingToDo;

    UserSave s;
    // Any mode other than kModeEdit counts as an add.
    s.adding = mode_ != kModeEdit;
    s.openedName = openedUserName_;
    s.name = name;
    s.admin = TrimBlanks(txt管理者->text());
    s.ownAdministratorRow = ownAdministratorRow();
    // Blanks around a password are dropped, so " abc" is saved as "abc", and an entry of blanks
    // alone counts as empty.
    const QString password = TrimBlanks(txt密碼->text());
    // A stored password is never shown: in an edit an empty entry keeps it.
    if (s.adding || !password.isEmpty())
        s.password = password;
    for (int a = 0; a < orvane::kAreaCount; ++a) {
        s.rights.areaBox[size_t(a)] = areaBoxes[size_t(a)]->isChecked();
        // One character per position in box order: eight boxes with the third unticked give
        // "11011111".
        QString detail;
        for (QCheckBox* p : positionBoxes[size_t(a)])
            detail += p->isChecked() ? u'1' : u'0';
        s.rights.detail[size_t(a)] = detail;
    }

    ui::WaitCursor wait;
    try {
        const orvane::ConflictEnd end = orvane::writeOverConflicts(
            windowTitle(), orvane::ConflictOf::Save, shown_, [&](const orvane::StoredImage& against) {
                // The image to compare with comes in as a parameter and not from shown_, so each
                // run takes the one it is given while the collected entries stay the same.
                s.shown = against;
                db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
                WriteUser(conn, s);
            });
        if (end != orvane::ConflictEnd::Written) {
            wait.restore();
            // Reload replaces the entries with the stored user and renews shown_. The other ending
            // leaves the entries alone; in both cases the editor stays open.
            if (end == orvane::ConflictEnd::Reload)
                LoadUser();
            return orvane::DataStatus::NothingToDo;
        }
    } catch (const db::Error& e) {
        wait.restore();
        // A taken name is something the user can correct, so it gets its own message and does not
        // count as a failure.
        if (e.isDuplicateKey()) {
            ui::msgBox(QStringLiteral("使用者名稱重複!"), ui::Critical, QStringLiteral("儲存錯誤"));
            return orvane::DataStatus::NothingToDo;
        }
        orvane::showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
        return orvane::DataStatus::Failed;
    } catch (const std::exception& e) {
        wait.restore();
        ui::msgBox(orvane::describeError(e), ui::Critical, QStringLiteral("儲存錯誤"));
        return orvane::DataStatus::Failed;
    }
    // Only the signed-in administrator's own row carries the session's name along.
    if (txt管理者->text() == QLatin1String("Y") && !orvane::ctx.CurrentAdmin.isEmpty() &&
        openedUserName_ == orvane::ctx.CurrentAdmin) {
        // ownAdministratorRow compares with CurrentAdmin, so after a rename the old name would no
        // longer recognise the administrator's own row.
        orvane::ctx.CurrentAdmin = name;
        orvane::ctx.CurrentUser = name;
    }
    wait.restore();
    ui::msgBox(QStringLiteral("資料儲存完畢!"), ui::Information, QStringLiteral("資料儲存"));
    return orvane::DataStatus::Done;
}

} // namespace rightsdesk
