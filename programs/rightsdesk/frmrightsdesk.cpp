/*
 * Lists the users with a mark for each right and lets an administrator add, edit and delete them.
 * The first show event loads the list: LoadUsers reads the rows and FillUserList turns them into
 * marks in the grid. The grid, userRows_ and shownUsers_ share one order, with grid rows counted
 * from 1, and DeleteUser relies on it to find the row as it was read. Add and edit open a modal
 * editor and reload afterwards, whatever its outcome. setBusy locks the list and the toolbar
 * around these steps.
 */
#include "frmrightsdesk.h"

#include "frmusersettings.h"
#include "userstore.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/recordform/recorddescription.h"
#include "shared/widgets/conflictbox.h"
#include "shared/widgets/errorbox.h"
#include "shared/widgets/gridhelpers.h"
#include "shared/widgets/toolbarbuilder.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

using orvane::TrimBlanks;

namespace rightsdesk {

namespace {

constexpr int kRowHeightTwips = 400;

// The order has to follow the columns ReadUsers returns: FillUserList puts column c of a row into
// grid column c + 1 without looking at the heading.
const QStringList kHeadings = {
    QStringLiteral("管理者"), QStringLiteral("使用者名稱"), QStringLiteral("製版"), QStringLiteral("生產"),
    QStringLiteral("帳務"),   QStringLiteral("物料"),       QStringLiteral("基本"), QStringLiteral("報價"),
    QStringLiteral("外發"),   QStringLiteral("其它"),       QStringLiteral("薪資"), QStringLiteral("發票"),
    QStringLiteral("維護")};

// The first text of an entry is the key that the click handler and button() compare. The handler
// closes the window for a key it does not know, so a new button needs its own branch there.
const orvane::ToolbarButton kButtons[] = {
    {"add", u"   新增   ", u"新增", QStyle::SP_FileIcon, false, true},
    {"edit", u"修改", u"修改", QStyle::SP_FileDialogDetailedView, false, true},
    {"del", u"刪除", u"刪除", QStyle::SP_TrashIcon},
    {"exit", u"離開", u"離開(ESC)", QStyle::SP_DialogCloseButton},
};

// A value other than Y or N is shown as it stands, so odd data stays visible in the list.
QString adminMark(const QString& v)
{
    if (v == QLatin1String("Y"))
        return QStringLiteral("V");
    if (v == QLatin1String("N"))
        return QString();
    return v;
}

// The marks are those of the legend below the list: 1 gives Y for full rights, 2 gives * for
// partial ones. Anything else, an empty value included, is blank and reads as no right.
QString flagMark(const QString& v)
{
    if (v == QLatin1String("1"))
        return QStringLiteral("Y");
    if (v == QLatin1String("2"))
        return QStringLiteral("*");
    return QString();
}

} // namespace

frmRightsdesk::frmRightsdesk(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmRightsdesk"));
    setWindowTitle(QStringLiteral("Rightsdesk"));
    setFont(QFont(QStringLiteral("新細明體"), 11));
    setCentralWidget(new QWidget(this));

    Toolbar1 = orvane::AddMainToolbar(this);
    for (QAction* a : orvane::AddToolbarButtons(this, Toolbar1, kButtons)) {
        // Captured by value below, because the handler runs long after this loop has ended.
        const QString key = a->objectName();
        connect(a, &QAction::triggered, this, [this, key] {
            if (key == u"add")
                AddUser();
            else if (key == u"edit")
                EditUser();
            else if (key == u"del")
                DeleteSequence();
            else
                close();
        });
    }

    fml資料 = new grid::SheetGrid(centralWidget());
    fml資料->setObjectName(QStringLiteral("fml資料"));
    fml資料->setMaxCol(int(kHeadings.size()));
    fml資料->setColumnHeadings(kHeadings);
    fml資料->setColumnWidthChars(1, 7);
    fml資料->setColumnWidthChars(2, 14);
    for (int c = 3; c <= int(kHeadings.size()); ++c) {
        fml資料->setColumnWidthChars(c, 5);
        fml資料->setColumnAlignment(c, Qt::AlignCenter);
    }
    fml資料->setColumnAlignment(1, Qt::AlignCenter);
    fml資料->setGeometry(8, 8, 672, 400);
    // A list, not a sheet: every edit is refused before it begins.
    fml資料->onStartEdit = [](grid::EditEvent& e) { e.cancel = true; };
    fml資料->onSelChange = [this] { selectionChanged(); };

    lbl查詢名稱 = new QLabel(QStringLiteral("「Y」=有全部權限，「 *」=有部份權限，「  」=無任何權限"), centralWidget());
    lbl查詢名稱->setObjectName(QStringLiteral("lbl查詢名稱"));
    lbl查詢名稱->setGeometry(8, 414, 672, 24);

    // The width is 8 + 672 + 8 = 688. The height is the legend's lower edge, 414 + 24, plus a
    // margin of 8, which makes 446 before the toolbar.
    setFixedSize(688, 446 + Toolbar1->sizeHint().height());

    keys_ = new ui::KeyPreview(this);
    keys_->setEnterAsTab(true);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        if (k.key == Qt::Key_Escape) {
            k.consumed = true;
            close();
        }
    };
    orvane::CenterForm(this);
}

// Null for an unknown key. showEvent uses the result unchecked, so its keys must match the names
// in kButtons.
QAction* frmRightsdesk::button(const QString& key) const
{
    for (QAction* a : Toolbar1->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

void frmRightsdesk::setBusy(bool busy)
{
    // The toolbar and the list, not the window: the editor is its child and must stay usable.
    centralWidget()->setEnabled(!busy);
    // This locks the toolbar as a whole and leaves the actions' own state alone, so buttons
    // switched off for a user who is no administrator stay off when the toolbar is enabled again.
    Toolbar1->setEnabled(!busy);
}

// Qt sends a show event again when a minimised window is restored, so the flag limits loading to
// the first one.
void frmRightsdesk::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    setBusy(true);
    orvane::ClearGrid(fml資料);
    Reload();
    if (!orvane::IsAdministrator()) {
        for (const char* key : {"add", "del", "edit"})
            button(QString::fromLatin1(key))->setEnabled(false);
    }
    setBusy(false);
}

// Fills userRows_ with the texts for the grid and shownUsers_ with the rows as read, which a later
// delete compares with.
int frmRightsdesk::LoadUsers()
{
    orvane::ClearGrid(fml資料);
    orvane::SetGridRowHeight(kRowHeightTwips, fml資料);
    ui::WaitCursor wait;
    userRows_.clear();
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        shownUsers_ = ReadUsers(conn);
        for (const db::Row& r : shownUsers_) {
            QStringList row;
            for (int c = 0; c < r.size(); ++c)
                row << r.text(c);
            userRows_ << row;
        }
    } catch (const db::Error& e) {
        // The failure may come halfway through, so both lists are emptied together and cannot
        // disagree.
        userRows_.clear();
        shownUsers_ = db::Rows();
        // The wait cursor ends before the box appears, since the user has to answer it.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得所有使用者資料錯誤"));
        return orvane::DataStatus::Failed;
    }
    return orvane::DataStatus::Done;
}

void frmRightsdesk::FillUserList()
{
    fml資料->setRedraw(false);
    // The extent first: a cell past the last row is not kept, and a reload after an add
    // has one row more than the list held.
    fml資料->setMaxRow(int(userRows_.size()));
    for (int r = 0; r < userRows_.size(); ++r) {
        const QStringList& row = userRows_[r];
        fml資料->setCellText(r + 1, 1, adminMark(TrimBlanks(row.value(0))));
        fml資料->setCellText(r + 1, 2, TrimBlanks(row.value(1)));
        // The rights begin at column 2 of the row, which is grid column 3, behind the
        // administrator mark and the name.
        for (int c = 2; c < row.size(); ++c)
            fml資料->setCellText(r + 1, c + 1, flagMark(TrimBlanks(row.value(c))));
    }
    fml資料->setRedraw(true);
}

void frmRightsdesk::Reload()
{
    if (LoadUsers() != orvane::DataStatus::Done) {
        fml資料->setMaxRow(0);
        return;
    }
    FillUserList();
    selectionChanged();
}

void frmRightsdesk::selectionChanged()
{
    // The highlight call needs the row marked before, so highlightedRow_ is updated only
    // afterwards.
    orvane::HighlightGridRow(highlightedRow_, fml資料);
    highlightedRow_ = fml資料->currentRow();
}

QString frmRightsdesk::currentUserName() const
{
    return TrimBlanks(fml資料->cellText(fml資料->currentRow(), 2));
}

void frmRightsdesk::AddUser()
{
    setBusy(true);
    {
        frm使用者設定 editor(kModeAdd, QString(), this);
        ui::execModal(editor);
    }
    Reload();
    setBusy(false);
}

void frmRightsdesk::EditUser()
{
    setBusy(true);
    {
        frm使用者設定 editor(kModeEdit, currentUserName(), this);
        ui::execModal(editor);
    }
    Reload();
    setBusy(false);
}

void frmRightsdesk::DeleteSequence()
{
    if (ui::msgBox(QStringLiteral("確定要刪除此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("刪除詢問")) !=
        ui::Answer::Yes)
        return;
    setBusy(true);
    if (DeleteUser())
        Reload();
    setBusy(false);
}

// The result says whether the list should be read again, not whether the user was deleted. It is
// also true after a refusal or an error, and false only when a conflict ended with neither a write
// nor a wish to reload.
bool frmRightsdesk::DeleteUser()
{
    const QString name = currentUserName();
    if (!orvane::ctx.CurrentAdmin.isEmpty() && name == orvane::ctx.CurrentAdmin) {
        ui::msgBox(QStringLiteral("此使用者是系統管理者, 所以無法刪除!"), ui::Information, QStringLiteral("刪除訊息"));
        return true;
    }
    // The user's row as the list shows it (the list's rows are in the order read).
    orvane::StoredImage shown;
    // Grid rows count from 1 and shownUsers_ from 0, so grid row 3 is entry 2. With no valid row
    // selected the image stays empty.
    const int at = fml資料->currentRow() - 1;
    if (at >= 0 && at < shownUsers_.size())
        shown.add(shownUsers_[at]);
    ui::WaitCursor wait;
    try {
        // The delete opens its own connection whenever it is called and compares with the image it
        // is handed, not with the one captured above.
        const orvane::ConflictEnd end = orvane::writeOverConflicts(
            windowTitle(), orvane::ConflictOf::Delete, shown, [&](const orvane::StoredImage& against) {
                db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
                DeleteUserRows(conn, name, against);
            });
        if (end != orvane::ConflictEnd::Written)
            return end == orvane::ConflictEnd::Reload;
    } catch (const std::exception& e) {
        wait.restore();
        ui::msgBox(orvane::describeError(e), ui::Critical, QStringLiteral("刪除錯誤"));
        return true;
    }
    wait.restore();
    ui::msgBox(QStringLiteral("資料刪除完畢!"), ui::Information, QStringLiteral("資料刪除"));
    return true;
}

} // namespace rightsdesk
