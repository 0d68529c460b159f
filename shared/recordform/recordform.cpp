/*
 * Builds the window around a RecordFormSpec and routes its input. Toolbar clicks go through
 * DispatchToolbarButton, keys through the KeyPreview to HandleHotKey and handleKeyPress, and
 * clicks and hot keys call the same operations for modes, moves, save and delete. Three panels of
 * equal size lie over each other in the body, and SetFormMode shows one of them. Boxes registered
 * with addField stand in fields_, which the lookups by column and the typing filters read. The
 * constructor builds bars and panels; the first show then places the window, clears the record
 * panel and queues the display of the first record.
 */
#include "recordform.h"

#include "fieldops.h"

#include "platform/grid/listgrid.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/numbering.h"
#include "shared/widgets/statuspanel.h"
#include "shared/widgets/toolbarbuilder.h"
#include "platform/report/layout.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <optional>

namespace orvane {

namespace {

// Toolbar1 in order; a null key is a separator.
const ToolbarButton kButtons[] = {
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"add", u"新增  ", u"新增(F1)", QStyle::SP_FileIcon, true},
    {"edit", u"修改  ", u"修改", QStyle::SP_FileDialogDetailedView, true},
    {"search", u"查詢", u"查詢(F2)", QStyle::SP_FileDialogContentsView, true},
    {"print", u"列印", u"列印(F4)", QStyle::SP_FileDialogListView, true},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"reload", u"還原", u"還原", QStyle::SP_BrowserReload},
    {"del", u"刪除", u"刪除(F3)", QStyle::SP_TrashIcon},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"first", u"  第一筆  ", u"第一筆(Ctrl-Home)", QStyle::SP_MediaSkipBackward},
    {"previous", u"上一筆", u"上一筆(Page Up)", QStyle::SP_MediaSeekBackward},
    {"next", u"下一筆", u"下一筆(Page Down)", QStyle::SP_MediaSeekForward},
    {"last", u"最末筆", u"最末筆(Ctrl-End)", QStyle::SP_MediaSkipForward},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"save", u"儲存", u"儲存(F8)", QStyle::SP_DialogSaveButton},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
    {"exit", u"離開", u"離開(ESC)", QStyle::SP_DialogCloseButton},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase},
};

// Shared by the close box, the toolbar's exit and Esc, so the three ask in the same words.
QString exitQuestion() { return QStringLiteral("確定離開系統嗎？"); }

// The typing rule of the date boxes: digits, and the editing keys.
int digitsOnly(int k)
{
    return FilterKey(k, 1);
}

} // namespace

// Takes pixels, not twips as fitWindowHeight does. Body and panels grow by the same amount, so the
// panels go on covering the body; zero or a negative number changes nothing.
void RecordForm::widenBody(int pixels)
{
    if (pixels <= 0)
        return;
    QWidget* body = centralWidget();
    body->setFixedSize(body->width() + pixels, body->height());
    for (QWidget* panel : {recordPanel_, queryPanel_, printPanel_})
        panel->resize(panel->width() + pixels, panel->height());
    // The result list spans its panel.
    if (list_)
        list_->resize(list_->width() + pixels, list_->height());
}

void RecordForm::fitWindowHeight(int twips)
{
    fitHeightTw_ = twips;
    applyWindowHeight();
}

// Gives the body what the two bars leave of the wanted height: 600 pixels with a toolbar of 40 and
// a status bar of 20 leave 540. The result comes from the target and not from an increment, so a
// repeated call settles on the same size.
void RecordForm::applyWindowHeight()
{
    if (fitHeightTw_ <= 0)
        return;
    QWidget* body = centralWidget();
    const int h = ui::tw(fitHeightTw_) - toolbar_->sizeHint().height() - statusBar()->sizeHint().height();
    // Taken before the body is resized. The list does not fill its panel's height, so it grows or
    // shrinks by the difference and keeps its distance from the lower edge.
    const int change = h - body->height();
    body->setFixedSize(body->width(), h);
    for (QWidget* panel : {recordPanel_, queryPanel_, printPanel_})
        panel->resize(panel->width(), h);
    if (list_)
        list_->resize(list_->width(), list_->height() + change);
}

// The buttons that need a record on screen. setRecordButtonsEnabled switches them together, and
// the hot keys for save, delete and the moves ask their enabled state before running.
const QStringList& RecordForm::recordButtons()
{
    static const QStringList keys = {QStringLiteral("reload"), QStringLiteral("del"),  QStringLiteral("save"),
                                     QStringLiteral("first"),  QStringLiteral("previous"),
                                     QStringLiteral("next"),   QStringLiteral("last")};
    return keys;
}

RecordForm::RecordForm(RecordFormSpec spec, QWidget* parent) : QMainWindow(parent), spec_(std::move(spec))
{
    setWindowTitle(spec_.title);
    printOption_ = spec_.printOption;
    // Settled once here, so that code after this point can use rangeLimit as a length without
    // testing for the -1 default.
    if (spec_.rangeLimit < 0)
        spec_.rangeLimit = spec_.keyLimit;

    buildToolbar();
    buildStatusBar();

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    body->setFixedSize(ui::twSize(spec_.size.width(), spec_.size.height()));
    // Set on the body so that the panels and the controls made in them inherit it, unless they set
    // a font of their own.
    body->setFont(ui::font(QStringLiteral("新細明體"), 12));
    setCentralWidget(body);
    // The three panels all take this rectangle and lie on top of each other; hiding two of them
    // leaves the record panel as the one seen first.
    const QRect whole(QPoint(0, 0), body->size());

    recordPanel_ = new QWidget(body);
    recordPanel_->setObjectName(QStringLiteral("pic基本資料"));
    recordPanel_->setGeometry(whole);
    queryPanel_ = new QWidget(body);
    queryPanel_->setObjectName(QStringLiteral("pic查詢明細表"));
    queryPanel_->setGeometry(whole);
    queryPanel_->hide();
    printPanel_ = new QWidget(body);
    printPanel_->setObjectName(QStringLiteral("pic列印"));
    printPanel_->setGeometry(whole);
    printPanel_->hide();

    buildQueryPanel();
    buildPrintPanel();
    // Holds the window to its layout's size hint: the user cannot drag it to another size, and a
    // body resized by widenBody or applyWindowHeight takes the window with it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Key-down events carry the commands, key-press events the typed characters that a filter may
    // change or drop.
    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) { HandleHotKey(k); };
    keys_->onKeyPress = [this](ui::KeyChar& k) { handleKeyPress(k); };
}

RecordForm::~RecordForm() = default;

// ---------------------------------------------------------------- building

void RecordForm::buildToolbar()
{
    toolbar_ = AddMainToolbar(this);
    modeGroup_ = new QActionGroup(this);
    // Checking one mode button releases the one before it, so SetFormMode has to check only the
    // new one.
    modeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    actions_ = AddToolbarButtons(this, toolbar_, kButtons, modeGroup_);
    for (QAction* a : actions_) {
        // Copied into the lambda, which runs long after this loop has ended. The object name is
        // the key DispatchToolbarButton compares.
        const QString key = a->objectName();
        connect(a, &QAction::triggered, this, [this, key] { DispatchToolbarButton(key); });
    }
    // No record is shown yet. With the buttons off, their hot keys do nothing either.
    setRecordButtonsEnabled(false);
}

// Puts the button directly behind the one named by `after`. If that name is not found or is the
// last action, `before` stays null and insertAction appends at the end. A key that
// DispatchToolbarButton does not know itself reaches toolbarCommand.
QAction* RecordForm::addToolbarButton(const QString& key, const QString& caption, const QString& toolTip,
                                      const QString& after, QStyle::StandardPixmap icon)
{
    auto* a = new QAction(style()->standardIcon(icon), caption, this);
    a->setObjectName(key);
    a->setToolTip(toolTip);
    connect(a, &QAction::triggered, this, [this, key] { DispatchToolbarButton(key); });
    QAction* before = nullptr;
    const QList<QAction*> all = toolbar_->actions();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i]->objectName() == after && i + 1 < all.size()) {
            before = all[i + 1];
            break;
        }
    }
    toolbar_->insertAction(before, a);
    // Kept here as well, so that button() and setButtonEnabled find it by its key like the
    // built-in ones.
    actions_.push_back(a);
    return a;
}

void RecordForm::buildStatusBar()
{
    QStatusBar* bar = MainStatusBar(this);
    for (int i = 1; i <= 7; ++i)
        panels_.push_back(AddStatusPanel(bar, QStringLiteral("Panel%1").arg(i), QString(), i == 5 ? 2400 : 1100, i == 5 ? 1 : 0));
    // The vector counts from 0 and the names from 1, so index 5 is Panel6 and index 6 is Panel7.
    panels_[5]->setText(QStringLiteral("系統日期"));
    panels_[6]->setText(TodayRocSlashed()); // as the main menu shows it
    // Indexes the first four panels, so it must follow the loop that makes them; the date texts in
    // the last two are not touched.
    setStatusBevels(false);
}

QLabel* RecordForm::addCaption(const QString& name, const QString& caption, QRect twips)
{
    auto* l = new QLabel(caption, recordPanel_);
    l->setObjectName(name);
    l->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::fitCaption(l);
    return l;
}

// Makes caption and box on the record panel and registers the box through addField, which also
// recognises the key column. Both rectangles are in twips, the limit in bytes.
QLineEdit* RecordForm::addTextField(const QString& column, const QString& boxName, const QString& caption,
                                    int limitBytes, QRect captionTwips, QRect boxTwips)
{
    QString labelName = boxName;
    // Swaps the first three characters whatever they are: txtName gives lblName. The box name must
    // therefore begin with a three-letter prefix.
    labelName.replace(0, 3, QStringLiteral("lbl"));
    addCaption(labelName, caption, captionTwips);
    auto* e = new QLineEdit(recordPanel_);
    e->setObjectName(boxName);
    e->setGeometry(ui::twRect(boxTwips.x(), boxTwips.y(), boxTwips.width(), boxTwips.height()));
    ui::limitBytes(e, limitBytes);
    RecordField f;
    f.column = column;
    f.box = e;
    addField(std::move(f));
    return e;
}

// Places each row `step` twips below the one before: top 600 and step 420 put three rows at 600,
// 1020 and 1440. The texts of a row are read as UTF-8.
void RecordForm::addTextFields(std::initializer_list<TextFieldRow> rows, int top, int step, FieldColumns at)
{
    for (const TextFieldRow& r : rows) {
        addTextField(QString::fromUtf8(r.column), QString::fromUtf8(r.box), QString::fromUtf8(r.caption), r.limit,
                     {at.captionLeft, top, at.captionWidth, at.height}, {at.boxLeft, top, r.width, at.height});
        top += step;
    }
}

void RecordForm::addField(RecordField f)
{
    if (f.column == spec_.keyColumn) {
        // Null when the key's widget is not a QLineEdit; no mouse press is then watched for the
        // rename offer.
        keyBox_ = qobject_cast<QLineEdit*>(f.box);
        // A key without a filter of its own is typed in capitals: 'b' is 98, and 98 - 97 + 65
        // gives 66, 'B'. Digits and other characters pass unchanged.
        if (!f.keyFilter)
            f.keyFilter = [](int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; };
        if (keyBox_)
            keyBox_->installEventFilter(this);
    }
    if (f.kept)
        f.box->setProperty("Tag", QStringLiteral("-1"));
    fields::selectAllOnFocus(f.box);
    fields_.push_back(std::move(f));
}

// Hands out the registered entry itself, so a caller can still change its display, store or
// keyFilter. An unknown column gives null; of two entries for one column the first is found.
RecordField* RecordForm::field(const QString& column)
{
    for (RecordField& f : fields_) {
        if (f.column == column)
            return &f;
    }
    return nullptr;
}

QWidget* RecordForm::box(const QString& column) const
{
    for (const RecordField& f : fields_) {
        if (f.column == column)
            return f.box;
    }
    return nullptr;
}

// A column without a registered box gives an empty string, not an error.
QString RecordForm::boxText(const QString& column) const
{
    QWidget* b = box(column);
    return b ? fields::fieldText(b) : QString();
}

// Searches the record panel by object name and not fields_, so it also finds line edits that were
// never registered. Null when no QLineEdit has that name.
QLineEdit* RecordForm::text(const char* name) const
{
    return recordPanel()->findChild<QLineEdit*>(QString::fromUtf8(name));
}

QAction* RecordForm::button(const QString& key) const
{
    for (QAction* a : actions_) {
        if (a->objectName() == key)
            return a;
    }
    return nullptr;
}

// Counts from 1, as the names Panel1 to Panel7 do; a number outside the range gives null.
QLabel* RecordForm::statusPanel(int n) const
{
    return n >= 1 && n <= int(panels_.size()) ? panels_[size_t(n - 1)] : nullptr;
}

void RecordForm::setButtonEnabled(const QString& key, bool on)
{
    if (QAction* a = button(key))
        a->setEnabled(on);
}

// An unknown key counts as disabled, so a hot key whose button does not exist does nothing.
bool RecordForm::buttonEnabled(const QString& key) const
{
    QAction* a = button(key);
    return a && a->isEnabled();
}

void RecordForm::setRecordButtonsEnabled(bool on)
{
    for (const QString& k : recordButtons())
        setButtonEnabled(k, on);
}

// Puts the key's caption into the text of the given kind: with the caption 客戶代號, "rename" reads
// 確定修改客戶代號? and "duplicate" reads 客戶代號重複!. An unknown kind gives an empty string.
QString RecordForm::message(const QString& kind) const
{
    const KeyCaptions& c = spec_.captions;
    if (kind == QLatin1String("display"))
        return QStringLiteral("依") + c.display + QStringLiteral("顯示資料發生錯誤!");
    if (kind == QLatin1String("allKeys"))
        return QStringLiteral("取得所有") + c.allKeys + QStringLiteral("錯誤");
    if (kind == QLatin1String("rename"))
        return QStringLiteral("確定修改") + c.rename + QStringLiteral("?");
    if (kind == QLatin1String("duplicate"))
        return c.duplicate + QStringLiteral("重複!");
    if (kind == QLatin1String("nextKey"))
        return QStringLiteral("取得") + (c.nextKey.isEmpty() ? QStringLiteral("代號") : c.nextKey)
               + QStringLiteral("流水號錯誤");
    return {};
}

void RecordForm::catchUp()
{
    // Repaint what changed before the wait; keys and clicks stay queued meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---------------------------------------------------------------- window life

void RecordForm::InitRecordForm()
{
    // Centred, a little above the middle as the suite's windows sit.
    if (QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        const QSize size = frameGeometry().size();
        // The 420 twips are taken off before halving, so the window rises by half of them. If they
        // come to 28 pixels, a window 700 high on an area 1000 high stands at (1000 - 700 - 28) /
        // 2 = 136, not at 150.
        move(avail.x() + (avail.width() - size.width()) / 2,
             avail.y() + (avail.height() - size.height() - ui::tw(420)) / 2);
    }
    fields::ClearForm(recordPanel_);
    // While this is set, event() queues the first display on an activation.
    firstActivation_ = true;
    applyListColours();
}

void RecordForm::showEvent(QShowEvent* e)
{
    // The setup belongs to the first show only; a window hidden and shown again keeps its place
    // and its entries.
    if (!initialised_) {
        initialised_ = true;
        InitRecordForm();
        // The bars have their texts now, and with them their heights.
        applyWindowHeight();
        // Offscreen and some window systems never activate the window; the first
        // activation then comes from here.
        QTimer::singleShot(0, this, [this] { ShowFirstRecordOnce(); });
    }
    QMainWindow::showEvent(e);
}

bool RecordForm::event(QEvent* e)
{
    // The zero timer starts the display after the activation has been handled, not inside it, and
    // initialised_ keeps an early activation from running ahead of InitRecordForm. Since showEvent
    // queues the same call, ShowFirstRecordOnce has to bear being called twice.
    if (e->type() == QEvent::WindowActivate && initialised_ && firstActivation_)
        QTimer::singleShot(0, this, [this] { ShowFirstRecordOnce(); });
    return QMainWindow::event(e);
}

// Closes without closeEvent's question, for callers that have asked already or need not ask.
// close() delivers the event before it returns, so the flag can be dropped at once, and a window
// that stayed open asks again at its close box.
void RecordForm::closeByProgram()
{
    closingByProgram_ = true;
    close();
    closingByProgram_ = false;
}

void RecordForm::closeEvent(QCloseEvent* e)
{
    if (!closingByProgram_ && spec_.options.closeBoxAsks) {
        // Any answer but Yes ignores the event, and the window stays open.
        if (ui::msgBox(exitQuestion(), ui::YesNo | ui::Question, spec_.title) != ui::Answer::Yes) {
            e->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(e);
}

bool RecordForm::eventFilter(QObject* watched, QEvent* e)
{
    // Runs on every press on the key box, with no test of mode or options here, so
    // UnlockKeyForRename has to decide whether a rename is offered. The press itself still goes on
    // to the box.
    if (watched == keyBox_ && e->type() == QEvent::MouseButtonPress)
        UnlockKeyForRename();
    return QMainWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------- keys

void RecordForm::rememberReturnPlace()
{
    // Must run before the mode or the focus changes, since it records the place a panel is to
    // return to.
    panelReturnMode_ = formMode_;
    QWidget* f = QApplication::focusWidget();
    // A focus widget in another window, such as a dialog, is not kept; there is then no control to
    // return to.
    returnControl_ = f && f->window() == this ? f : nullptr;
}

// Checks in a fixed order: busy database, the window's own keys, then the common ones. A key whose
// condition fails is not marked consumed, so F8 with save disabled is left to the focused control.
void RecordForm::HandleHotKey(ui::KeyDown& k)
{
    // A key pressed while the database works is dropped, not run halfway through the
    // operation (the window sees keys before the input hold does).
    if (ui::WaitCursor::active()) {
        k.consumed = true;
        return;
    }
    // Comes before the switch, so a window can take over any of the keys below by returning true.
    if (handleKey(k)) {
        k.consumed = true;
        return;
    }
    // Home and End on the numeric keypad carry KeypadModifier; left in, Ctrl+Home from there would
    // not equal ControlModifier.
    const Qt::KeyboardModifiers mods = k.modifiers & ~Qt::KeypadModifier;
    const RecordFormOptions& o = spec_.options;
    auto run = [&k](bool when, auto&& op) {
        if (!when)
            return;
        // Marked before the operation runs, as that may open a message box or close the window.
        k.consumed = true;
        op();
    };
    switch (k.key) {
    case Qt::Key_F8: run(buttonEnabled(QStringLiteral("save")), [this] { SaveRecord(); }); break;
    case Qt::Key_F1:
        run(true, [this, &o] {
            if (o.f1ReleasesEdit) {
                if (QAction* e = button(QStringLiteral("edit"))) {
                    // An exclusive group does not let its checked button be unchecked, so the
                    // policy is lifted for this one call. catchUp then paints the released button
                    // before the add mode starts.
                    modeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
                    e->setChecked(false);
                    modeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
                    catchUp();
                }
            }
            EnterAddMode();
        });
        break;
    case Qt::Key_F2:
        run(true, [this, &o] {
            // Without the option a place is recorded only while none is held, so F2 after a
            // toolbar command keeps the place that command recorded. F4 follows the same rule.
            if (o.hotKeysRecordReturn || panelReturnMode_.isEmpty())
                rememberReturnPlace();
            EnterQueryMode();
        });
        break;
    case Qt::Key_F3: run(buttonEnabled(QStringLiteral("del")), [this] { DeleteRecord(currentKey_); }); break;
    case Qt::Key_F4:
        run(o.f4Print, [this, &o] {
            if (o.hotKeysRecordReturn || panelReturnMode_.isEmpty())
                rememberReturnPlace();
            EnterPrintMode();
        });
        break;
    case Qt::Key_Home:
        // Plain Home and End stay with the text box for its cursor; only Ctrl with no other
        // modifier makes them record moves. Page Up and Page Down are taken with any modifier.
        run(mods == Qt::ControlModifier && buttonEnabled(QStringLiteral("first")), [this] { MoveFirstRecord(); });
        break;
    case Qt::Key_End:
        run(mods == Qt::ControlModifier && buttonEnabled(QStringLiteral("last")), [this] { MoveLastRecord(); });
        break;
    case Qt::Key_PageUp: run(buttonEnabled(QStringLiteral("previous")), [this] { MovePreviousRecord(); }); break;
    case Qt::Key_PageDown: run(buttonEnabled(QStringLiteral("next")), [this] { MoveNextRecord(); }); break;
    case Qt::Key_Escape:
        run(true, [this, &o] {
            // Asked here because closeByProgram silences the question in closeEvent; the user is
            // asked once at most.
            if (o.escAsks && ui::msgBox(exitQuestion(), ui::YesNo | ui::Question, spec_.title) != ui::Answer::Yes)
                return;
            closeByProgram();
        });
        break;
    default:
        break;
    }
}

// Decides what a typed character becomes. Enter opens a list row, clicks a button or acts as Tab;
// other characters go through the filter of the focused box, where 0 drops them.
void RecordForm::handleKeyPress(ui::KeyChar& k)
{
    if (ui::WaitCursor::active()) {
        k.ch = 0;
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (k.ch == U'\r') {
        // Enter in the result list opens its row (the list's choice); elsewhere it is Tab.
        if (list_ && focus && (focus == list_ || list_->isAncestorOf(focus)))
            return;
        if (auto* b = qobject_cast<QPushButton*>(focus)) {
            // Cleared before the click, so the button does not receive the Enter as well.
            k.ch = 0;
            b->click();
            return;
        }
        ui::enterAsTab(k);
        return;
    }
    // Characters above U+FFFF, which take two UTF-16 units, bypass the filters and stay as typed.
    if (!focus || k.ch > 0xFFFF)
        return;
    // Later matches below overwrite earlier ones: record fields first, then the query and range
    // boxes, and last the filters from setKeyFilter.
    std::function<int(int)> filter;
    // An editable combo box gives the focus to its inner line edit, while fields_ holds the combo
    // itself, so the parent is taken as the owner.
    QWidget* owner = qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
    for (const RecordField& f : fields_) {
        if (f.box == owner)
            filter = f.keyFilter;
    }
    if (owner == queryBox_)
        filter = spec_.queryKeyFilter;
    for (int i = 1; i < 4; ++i) {
        // queryBoxes_ is indexed by box number from 1, the spec's vector from 0, hence i - 1
        // below. The size test keeps a box without a description from reading past the vector's
        // end.
        if (owner == queryBoxes_[i] && size_t(i) <= spec_.queryBoxes.size()) {
            const QueryBox& b = spec_.queryBoxes[size_t(i - 1)];
            filter = b.keyFilter ? b.keyFilter : b.date ? std::function<int(int)>(digitsOnly) : nullptr;
        }
    }
    if (owner == rangeBoxes_[0] || owner == rangeBoxes_[1])
        filter = spec_.rangeKeyFilter;
    if (owner == rangeBoxes_[2] || owner == rangeBoxes_[3]) {
        const SecondRange& r = spec_.secondRange;
        filter = r.keyFilter ? r.keyFilter : r.date ? std::function<int(int)>(digitsOnly) : nullptr;
    }
    for (const auto& [box, f] : ownFilters_) {
        if (box == owner)
            filter = f;
    }
    if (filter)
        k.ch = char32_t(filter(int(k.ch)));
}

// Overrides the filter a box has from its field or the spec. Of several set for one box the last
// added counts, and an empty function lets every character through.
void RecordForm::setKeyFilter(QWidget* box, std::function<int(int)> filter)
{
    ownFilters_.emplace_back(box, std::move(filter));
}

// ---------------------------------------------------------------- toolbar and modes

void RecordForm::DispatchToolbarButton(const QString& key)
{
    // The toolbar is off while a command runs and on again however the command ends, a
    // thrown error included; it stays off only while the program ends.
    struct Reenable {
        // Turns null if the toolbar is destroyed while the command runs, so the destructor does
        // not touch a deleted widget.
        QPointer<QWidget> bar;
        bool keepOff = false;
        ~Reenable()
        {
            if (bar && !keepOff)
                bar->setEnabled(true);
        }
    } reenable{toolbar_};
    toolbar_->setEnabled(false);
    // Done for every button before its command can change the mode or move the focus.
    rememberReturnPlace();
    if (key == QLatin1String("exit")) {
        if (spec_.options.exitAsks
            && ui::msgBox(exitQuestion(), ui::YesNo | ui::Question, spec_.title) != ui::Answer::Yes)
            return;
        closeByProgram();
        // A close can be refused. A window still visible gets its toolbar back, a closed one keeps
        // it off.
        reenable.keepOff = !isVisible();
        return;
    }
    // No enabled test is needed as for the hot keys, because a disabled QAction does not trigger.
    // Keys outside this chain go to toolbarCommand, which serves the buttons added with
    // addToolbarButton.
    if (key == QLatin1String("add"))
        EnterAddMode();
    else if (key == QLatin1String("edit"))
        EnterEditMode();
    else if (key == QLatin1String("del"))
        DeleteRecord(currentKey_);
    else if (key == QLatin1String("search"))
        EnterQueryMode();
    else if (key == QLatin1String("save"))
        SaveRecord();
    else if (key == QLatin1String("reload"))
        ReloadRecord();
    else if (key == QLatin1String("first"))
        MoveFirstRecord();
    else if (key == QLatin1String("previous"))
        MovePreviousRecord();
    else if (key == QLatin1String("next"))
        MoveNextRecord();
    else if (key == QLatin1String("last"))
        MoveLastRecord();
    else if (key == QLatin1String("print"))
        EnterPrintMode();
    else
        toolbarCommand(key);
}

// Empties the first four panels and removes their frames. In the query mode with the count shown,
// the first is raised and gets its caption, and the second is sunken and left empty for the
// number.
void RecordForm::setStatusBevels(bool query)
{
    for (int i = 0; i < 4; ++i) {
        QLabel* p = panels_[size_t(i)];
        p->clear();
        if (query && i == 0 && spec_.options.queryShowsCount)
            p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        else if (query && i == 1 && spec_.options.queryShowsCount)
            p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        else
            p->setFrameStyle(QFrame::NoFrame);
    }
    if (query && spec_.options.queryShowsCount)
        panels_[0]->setText(QStringLiteral("查詢筆數"));
}

// Switches what is seen: the pressed button, the status panels and the one visible panel. Add and
// edit share the record panel and differ here only in the button.
void RecordForm::SetFormMode(const QString& mode)
{
    QWidget* shown = nullptr;
    QString pressed;
    if (mode == kModeAdd || mode == kModeEdit) {
        pressed = mode == kModeAdd ? QStringLiteral("add") : QStringLiteral("edit");
        shown = recordPanel_;
    } else if (mode == kModePrint) {
        pressed = QStringLiteral("print");
        shown = printPanel_;
    } else if (mode == kModeQuery) {
        pressed = QStringLiteral("search");
        shown = queryPanel_;
    } else {
        // An unknown mode leaves the window as it is, and `shown` is therefore set wherever it is
        // used below.
        return;
    }
    // Needed because a hot key enters a mode without a click. setChecked does not emit triggered,
    // so DispatchToolbarButton is not started again.
    if (QAction* a = button(pressed))
        a->setChecked(true);
    setStatusBevels(mode == kModeQuery);
    for (QWidget* p : {recordPanel_, queryPanel_, printPanel_}) {
        if (p != shown)
            p->hide();
    }
    shown->show();
    // Paints the new panel now, before the caller goes on with work that may take time.
    catchUp();
}

} // namespace orvane
