#include "recordform.h"

#include "fieldops.h"

#include "platform/grid/listgrid.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/context.h"
#include "shared/core/numbering.h"
#include "platform/report/layout.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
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

struct ButtonDef {
    const char* key;
    const char16_t* caption;
    const char16_t* toolTip;
    QStyle::StandardPixmap icon;
    bool group;
};

// Toolbar1 in order; a null key is a separator.
const ButtonDef kButtons[] = {
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
    {"add", u"新增  ", u"新增(F1)", QStyle::SP_FileIcon, true},
    {"edit", u"修改  ", u"修改", QStyle::SP_FileDialogDetailedView, true},
    {"search", u"查詢", u"查詢(F2)", QStyle::SP_FileDialogContentsView, true},
    {"print", u"列印", u"列印(F4)", QStyle::SP_FileDialogListView, true},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
    {"reload", u"還原", u"還原", QStyle::SP_BrowserReload, false},
    {"del", u"刪除", u"刪除(F3)", QStyle::SP_TrashIcon, false},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
    {"first", u"  第一筆  ", u"第一筆(Ctrl-Home)", QStyle::SP_MediaSkipBackward, false},
    {"previous", u"上一筆", u"上一筆(Page Up)", QStyle::SP_MediaSeekBackward, false},
    {"next", u"下一筆", u"下一筆(Page Down)", QStyle::SP_MediaSeekForward, false},
    {"last", u"最末筆", u"最末筆(Ctrl-End)", QStyle::SP_MediaSkipForward, false},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
    {"save", u"儲存", u"儲存(F8)", QStyle::SP_DialogSaveButton, false},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
    {"exit", u"離開", u"離開(ESC)", QStyle::SP_DialogCloseButton, false},
    {nullptr, nullptr, nullptr, QStyle::SP_CustomBase, false},
};

QString exitQuestion() { return QStringLiteral("確定離開系統嗎？"); }

} // namespace

QString describeError(const std::exception& e)
{
    if (auto* d = dynamic_cast<const db::Error*>(&e))
        return d->message();
    if (auto* r = dynamic_cast<const Refusal*>(&e))
        return r->message();
    return QString::fromStdString(e.what());
}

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
    if (spec_.rangeLimit < 0)
        spec_.rangeLimit = spec_.keyLimit;

    buildToolbar();
    buildStatusBar();

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    body->setFixedSize(ui::twSize(spec_.size.width(), spec_.size.height()));
    body->setFont(ui::font(QStringLiteral("新細明體"), 12));
    setCentralWidget(body);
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
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) { HandleHotKey(k); };
    keys_->onKeyPress = [this](ui::KeyChar& k) { handleKeyPress(k); };
}

RecordForm::~RecordForm() = default;

// ---------------------------------------------------------------- building

void RecordForm::buildToolbar()
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(ui::tw(360), ui::tw(360)));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    modeGroup_ = new QActionGroup(this);
    modeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const ButtonDef& b : kButtons) {
        if (!b.key) {
            toolbar_->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        auto* a = new QAction(style()->standardIcon(b.icon), QString::fromUtf16(b.caption), this);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf16(b.toolTip));
        if (b.group) {
            a->setCheckable(true);
            modeGroup_->addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, key] { DispatchToolbarButton(key); });
        toolbar_->addAction(a);
        actions_.push_back(a);
    }
    setRecordButtonsEnabled(false);
}

QAction* RecordForm::addToolbarButton(const QString& key, const QString& caption, const QString& toolTip,
                                      const QString& after)
{
    auto* a = new QAction(caption, this);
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
    actions_.push_back(a);
    return a;
}

void RecordForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 1; i <= 7; ++i) {
        auto* p = new QLabel(bar);
        p->setObjectName(QStringLiteral("Panel%1").arg(i));
        p->setMinimumWidth(ui::tw(i == 5 ? 2400 : 1100));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setContentsMargins(ui::tw(45), 0, ui::tw(45), 0);
        bar->addPermanentWidget(p, i == 5 ? 1 : 0);
        panels_.push_back(p);
    }
    panels_[5]->setText(QStringLiteral("系統日期"));
    panels_[6]->setText(Today().toString(QStringLiteral("yyyy/MM/dd")));
    setStatusBevels(false);
}

QLabel* RecordForm::addCaption(const QString& name, const QString& caption, QRect twips)
{
    auto* l = new QLabel(caption, recordPanel_);
    l->setObjectName(name);
    l->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* RecordForm::addTextField(const QString& column, const QString& boxName, const QString& caption,
                                    int limitBytes, QRect captionTwips, QRect boxTwips)
{
    QString labelName = boxName;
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

void RecordForm::addField(RecordField f)
{
    if (f.column == spec_.keyColumn) {
        keyBox_ = qobject_cast<QLineEdit*>(f.box);
        if (!f.keyFilter)
            f.keyFilter = [](int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; };
        if (keyBox_)
            keyBox_->installEventFilter(this);
    }
    fields::selectAllOnFocus(f.box);
    fields_.push_back(std::move(f));
}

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

QString RecordForm::boxText(const QString& column) const
{
    QWidget* b = box(column);
    return b ? fields::fieldText(b) : QString();
}

QAction* RecordForm::button(const QString& key) const
{
    for (QAction* a : actions_) {
        if (a->objectName() == key)
            return a;
    }
    return nullptr;
}

QLabel* RecordForm::statusPanel(int n) const
{
    return n >= 1 && n <= int(panels_.size()) ? panels_[size_t(n - 1)] : nullptr;
}

void RecordForm::setButtonEnabled(const QString& key, bool on)
{
    if (QAction* a = button(key))
        a->setEnabled(on);
}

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
    return {};
}

QString RecordForm::keyOrderSql() const
{
    return spec_.keyOrder.isEmpty() ? db::Connection::quoteIdentifier(spec_.keyColumn) : spec_.keyOrder;
}

QString RecordForm::newestOrderSql() const
{
    return spec_.newestOrder.isEmpty() ? db::Connection::quoteIdentifier(spec_.keyColumn) + QStringLiteral(" desc")
                                       : spec_.newestOrder;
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
        move(avail.x() + (avail.width() - size.width()) / 2,
             avail.y() + (avail.height() - size.height() - ui::tw(420)) / 2);
    }
    fields::ClearForm(recordPanel_);
    firstActivation_ = true;
    applyListColours();
}

void RecordForm::showEvent(QShowEvent* e)
{
    if (!initialised_) {
        initialised_ = true;
        InitRecordForm();
        // Offscreen and some window systems never activate the window; the first
        // activation then comes from here.
        QTimer::singleShot(0, this, [this] { ShowFirstRecordOnce(); });
    }
    QMainWindow::showEvent(e);
}

bool RecordForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && initialised_ && firstActivation_)
        QTimer::singleShot(0, this, [this] { ShowFirstRecordOnce(); });
    return QMainWindow::event(e);
}

void RecordForm::ShowFirstRecordOnce()
{
    if (!firstActivation_)
        return;
    setEnabled(false);
    firstActivation_ = false;
    EnterEditMode();
    setEnabled(true);
}

void RecordForm::closeByProgram()
{
    closingByProgram_ = true;
    close();
    closingByProgram_ = false;
}

void RecordForm::closeEvent(QCloseEvent* e)
{
    if (!closingByProgram_ && spec_.options.closeBoxAsks) {
        if (ui::msgBox(exitQuestion(), ui::YesNo | ui::Question, spec_.title) != ui::Answer::Yes) {
            e->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(e);
}

bool RecordForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == keyBox_ && e->type() == QEvent::MouseButtonPress)
        UnlockKeyForRename();
    return QMainWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------- keys

void RecordForm::rememberReturnPlace()
{
    panelReturnMode_ = formMode_;
    QWidget* f = QApplication::focusWidget();
    returnControl_ = f && f->window() == this ? f : nullptr;
}

void RecordForm::HandleHotKey(ui::KeyDown& k)
{
    // A key pressed while the database works is dropped, not run halfway through the
    // operation (the window sees keys before the input hold does).
    if (ui::WaitCursor::active()) {
        k.consumed = true;
        return;
    }
    if (handleKey(k)) {
        k.consumed = true;
        return;
    }
    const Qt::KeyboardModifiers mods = k.modifiers & ~Qt::KeypadModifier;
    const RecordFormOptions& o = spec_.options;
    auto run = [&k](bool when, auto&& op) {
        if (!when)
            return;
        k.consumed = true;
        op();
    };
    switch (k.key) {
    case Qt::Key_F8: run(buttonEnabled(QStringLiteral("save")), [this] { SaveRecord(); }); break;
    case Qt::Key_F1:
        run(true, [this, &o] {
            if (o.f1ReleasesEdit) {
                if (QAction* e = button(QStringLiteral("edit"))) {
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
        run(mods == Qt::ControlModifier && buttonEnabled(QStringLiteral("first")), [this] { MoveFirstRecord(); });
        break;
    case Qt::Key_End:
        run(mods == Qt::ControlModifier && buttonEnabled(QStringLiteral("last")), [this] { MoveLastRecord(); });
        break;
    case Qt::Key_PageUp: run(buttonEnabled(QStringLiteral("previous")), [this] { MovePreviousRecord(); }); break;
    case Qt::Key_PageDown: run(buttonEnabled(QStringLiteral("next")), [this] { MoveNextRecord(); }); break;
    case Qt::Key_Escape:
        run(true, [this, &o] {
            if (o.escAsks && ui::msgBox(exitQuestion(), ui::YesNo | ui::Question, spec_.title) != ui::Answer::Yes)
                return;
            closeByProgram();
        });
        break;
    default:
        break;
    }
}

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
            k.ch = 0;
            b->click();
            return;
        }
        ui::enterAsTab(k);
        return;
    }
    if (!focus || k.ch > 0xFFFF)
        return;
    std::function<int(int)> filter;
    QWidget* owner = qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
    for (const RecordField& f : fields_) {
        if (f.box == owner)
            filter = f.keyFilter;
    }
    if (owner == queryBox_)
        filter = spec_.queryKeyFilter;
    if (owner == rangeBoxes_[0] || owner == rangeBoxes_[1])
        filter = spec_.rangeKeyFilter;
    if (filter)
        k.ch = char32_t(filter(int(k.ch)));
}

// ---------------------------------------------------------------- toolbar and modes

void RecordForm::DispatchToolbarButton(const QString& key)
{
    toolbar_->setEnabled(false);
    rememberReturnPlace();
    if (key == QLatin1String("exit")) {
        closeByProgram(); // the toolbar stays disabled while the program ends
        if (isVisible())
            toolbar_->setEnabled(true);
        return;
    }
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
    toolbar_->setEnabled(true);
}

void RecordForm::setStatusBevels(bool query)
{
    for (int i = 0; i < 4; ++i) {
        QLabel* p = panels_[size_t(i)];
        p->clear();
        if (query && i == 0)
            p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        else if (query && i == 1)
            p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        else
            p->setFrameStyle(QFrame::NoFrame);
    }
    if (query)
        panels_[0]->setText(QStringLiteral("查詢筆數"));
}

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
        return;
    }
    if (QAction* a = button(pressed))
        a->setChecked(true);
    setStatusBevels(mode == kModeQuery);
    for (QWidget* p : {recordPanel_, queryPanel_, printPanel_}) {
        if (p != shown)
            p->hide();
    }
    shown->show();
    catchUp();
}

void RecordForm::NotifyRecordShown(const QString&) {}

void RecordForm::focusNewRecord()
{
    if (keyBox_) {
        keyBox_->setFocus(Qt::OtherFocusReason);
        keyBox_->selectAll();
    }
}

void RecordForm::lockKeyFields()
{
    if (keyBox_)
        fields::LockField(keyBox_);
}

void RecordForm::reportDisplayFailure()
{
    fields::LockAllFields(recordPanel_);
    // Nothing of the stored record is on screen: a save now would write the empty boxes.
    setButtonEnabled(QStringLiteral("save"), false);
    ui::msgBox(message(QStringLiteral("display")), ui::Critical, QStringLiteral("錯誤"));
}

void RecordForm::EnterAddMode()
{
    formMode_ = kModeAdd;
    queryReset_ = true;
    SetFormMode(kModeAdd);
    setRecordButtonsEnabled(false);
    fields::ClearForm(recordPanel_);
    fields::UnlockAllFields(recordPanel_);
    if (keyBox_)
        fields::UnlockField(keyBox_);
    setAddDefaults();
    NotifyRecordShown(formMode_);
    setButtonEnabled(QStringLiteral("save"), true);
    const QString key = proposeKey();
    if (keyBox_)
        keyBox_->setText(key);
    focusNewRecord();
}

void RecordForm::EnterEditMode()
{
    formMode_ = kModeEdit;
    queryReset_ = true;
    SetFormMode(kModeEdit);
    setRecordButtonsEnabled(false);
    fields::ClearForm(recordPanel_);
    fields::UnlockAllFields(recordPanel_);
    switch (SelectNewestKey()) {
    case DataStatus::Done:
        setRecordButtonsEnabled(true);
        if (ShowRecord(currentKey_) == DataStatus::Failed)
            reportDisplayFailure();
        else
            NotifyRecordShown(formMode_);
        break;
    case DataStatus::NothingToDo:
        fields::LockAllFields(recordPanel_);
        ui::msgBox(QStringLiteral("資料庫無任何資料, 請先新增資料!"), ui::Information, QStringLiteral("訊息"));
        break;
    default:
        fields::LockAllFields(recordPanel_);
        break;
    }
}

void RecordForm::ShowRecordByKey(const QString& key)
{
    formMode_ = kModeEdit;
    currentKey_ = key;
    SetFormMode(kModeEdit);
    setRecordButtonsEnabled(true);
    fields::UnlockAllFields(recordPanel_);
    if (ShowRecord(key) == DataStatus::Failed)
        reportDisplayFailure();
    else
        NotifyRecordShown(formMode_);
}

// ---------------------------------------------------------------- data operations

int RecordForm::SelectNewestKey()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows =
            conn.query(QStringLiteral("select %1 from %2 order by %3 limit 1")
                           .arg(db::Connection::quoteIdentifier(spec_.keyColumn),
                                db::Connection::quoteIdentifier(spec_.table), newestOrderSql()));
        if (rows.empty())
            return DataStatus::NothingToDo;
        currentKey_ = TrimBlanks(rows.first().text(0));
        return DataStatus::Done;
    } catch (const std::exception& e) {
        wait.restore();
        ui::msgBox(describeError(e), ui::Critical, message(QStringLiteral("allKeys")));
        return DataStatus::Failed;
    }
}

bool RecordForm::showRow(const db::Connection&, const db::Row& row)
{
    for (const RecordField& f : fields_) {
        const QVariant& v = row.value(f.column);
        fields::setFieldText(f.box, f.display ? f.display(v) : TrimBlanks(db::valueText(v)));
    }
    return true;
}

int RecordForm::ShowRecord(const QString& key)
{
    ui::WaitCursor wait;
    fields::ClearForm(recordPanel_);
    lockKeyFields();
    keyRenamed_ = false;
    try {
        prepareDisplay();
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows = conn.query(QStringLiteral("select * from %1 where %2 = ?")
                                             .arg(db::Connection::quoteIdentifier(spec_.table),
                                                  db::Connection::quoteIdentifier(spec_.keyColumn)),
                                         {TrimBlanks(key)});
        if (rows.empty() || !showRow(conn, rows.first()))
            return DataStatus::Failed;
    } catch (const std::exception&) {
        return DataStatus::Failed;
    }
    wait.restore();
    setEnabled(true);
    if (QWidget* f = box(spec_.focusColumn)) {
        f->setFocus(Qt::OtherFocusReason);
        fields::SelectAllText(f);
    }
    return DataStatus::Done;
}

int RecordForm::MoveRecord(const QString& direction)
{
    ui::WaitCursor wait;
    catchUp();
    QStringList keys;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows = conn.query(QStringLiteral("select %1 from %2 order by %3")
                                             .arg(db::Connection::quoteIdentifier(spec_.keyColumn),
                                                  db::Connection::quoteIdentifier(spec_.table), keyOrderSql()));
        keys.reserve(rows.size());
        for (const db::Row& r : rows)
            keys.push_back(TrimBlanks(r.text(0)));
    } catch (const std::exception& e) {
        wait.restore();
        ui::msgBox(describeError(e), ui::Critical, QStringLiteral("移動資料錯誤"));
        return DataStatus::Failed;
    }
    if (keys.isEmpty())
        return DataStatus::Done;
    const bool keyOrdered = spec_.keyOrder.isEmpty();
    qsizetype i = keys.indexOf(currentKey_);
    if (direction == u"第一筆") {
        i = 0;
    } else if (direction == u"最末筆") {
        i = keys.size() - 1;
    } else if (direction == u"上一筆") {
        if (i < 0) {
            // The record on screen was deleted meanwhile: the nearest key below it.
            i = -1;
            if (keyOrdered) {
                for (qsizetype j = 0; j < keys.size() && keys[j] < currentKey_; ++j)
                    i = j;
            }
            if (i < 0)
                return DataStatus::NothingToDo;
        } else if (i == 0) {
            return DataStatus::NothingToDo;
        } else {
            --i;
        }
    } else if (direction == u"下一筆") {
        if (i < 0) {
            // Deleted meanwhile: the nearest key above it.
            i = keys.size();
            if (keyOrdered) {
                for (qsizetype j = keys.size() - 1; j >= 0 && keys[j] > currentKey_; --j)
                    i = j;
            }
            if (i >= keys.size())
                return DataStatus::NothingToDo;
        } else if (i == keys.size() - 1) {
            return DataStatus::NothingToDo;
        } else {
            ++i;
        }
    } else {
        return DataStatus::Failed;
    }
    currentKey_ = keys[i];
    return DataStatus::Done;
}

QString RecordForm::MakeNextKey()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        return orvane::MakeNextKey(conn, spec_.table, spec_.keyColumn, spec_.firstKey);
    } catch (const std::exception& e) {
        wait.restore();
        ui::msgBox(describeError(e), ui::Critical, QStringLiteral("取得代號流水號錯誤"));
        return {};
    }
}

void RecordForm::showMovedRecord()
{
    if (ShowRecord(currentKey_) == DataStatus::Failed) {
        reportDisplayFailure();
        return;
    }
    // A display that failed before disabled save; the record is on screen again.
    setButtonEnabled(QStringLiteral("save"), true);
    NotifyRecordShown(formMode_);
}

void RecordForm::moveAndShow(const QString& direction, const QString& edgeMessage)
{
    fields::UnlockAllFields(recordPanel_);
    switch (MoveRecord(direction)) {
    case DataStatus::Done:
        showMovedRecord();
        break;
    case DataStatus::NothingToDo:
        lockKeyFields();
        keyRenamed_ = false;
        ui::msgBox(edgeMessage, ui::Information, QStringLiteral("訊息"));
        break;
    default:
        break;
    }
}

void RecordForm::MoveFirstRecord()
{
    fields::UnlockAllFields(recordPanel_);
    if (MoveRecord(QStringLiteral("第一筆")) == DataStatus::Done)
        showMovedRecord();
}

void RecordForm::MoveLastRecord()
{
    fields::UnlockAllFields(recordPanel_);
    if (MoveRecord(QStringLiteral("最末筆")) == DataStatus::Done)
        showMovedRecord();
}

void RecordForm::MovePreviousRecord()
{
    moveAndShow(QStringLiteral("上一筆"), QStringLiteral("目前的資料錄位置在第一筆!"));
}

void RecordForm::MoveNextRecord()
{
    moveAndShow(QStringLiteral("下一筆"), QStringLiteral("目前的資料錄位置在最後一筆!"));
}

void RecordForm::ReloadRecord()
{
    if (ui::msgBox(QStringLiteral("確定要還原此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("還原詢問"))
        != ui::Answer::Yes)
        return;
    fields::UnlockAllFields(recordPanel_);
    showMovedRecord();
}

void RecordForm::UnlockKeyForRename()
{
    if (!spec_.options.keyRename || !keyBox_ || formMode_ != kModeEdit || keyRenamed_)
        return;
    if (ui::msgBox(message(QStringLiteral("rename")), ui::YesNo | ui::Question, QStringLiteral("詢問"))
        != ui::Answer::Yes)
        return;
    keyRenamed_ = true;
    fields::UnlockField(keyBox_);
    keyBox_->setFocus(Qt::MouseFocusReason);
}

// ---------------------------------------------------------------- save and delete

namespace {

// Runs a database step; its failure as the text of the box the caller shows once the
// step's connection and transaction are gone.
template <class F>
std::optional<QString> attempt(F&& step, const QString& duplicateText = QString())
{
    try {
        step();
        return std::nullopt;
    } catch (const db::Error& e) {
        if (!duplicateText.isEmpty() && e.isDuplicateKey())
            return duplicateText;
        return e.message();
    } catch (const std::exception& e) {
        return describeError(e);
    }
}

} // namespace

void RecordForm::carryKey(db::Connection&, const QString&, const QString&) {}
void RecordForm::writeDetailLines(db::Connection&, const SaveRequest&) {}
void RecordForm::checkDelete(db::Connection&, const QString&) {}
void RecordForm::deleteDependents(db::Connection&, const QString&) {}

void RecordForm::writeRecord(db::Connection& conn, const SaveRequest& s)
{
    const QString table = db::Connection::quoteIdentifier(spec_.table);
    const QString key = db::Connection::quoteIdentifier(spec_.keyColumn);
    if (!s.adding)
        carryKey(conn, s.oldKey, s.newKey);
    QStringList columns;
    db::Params values;
    for (const RecordField& f : fields_) {
        if (!f.saved)
            continue;
        const QString text = TrimBlanks(fields::fieldText(f.box));
        columns.push_back(db::Connection::quoteIdentifier(f.column));
        values.push_back(f.store ? f.store(text) : QVariant(text));
    }
    const bool inPlace = !s.adding && spec_.editWrite == RecordFormSpec::EditWrite::InPlace;
    if (inPlace) {
        QStringList sets;
        for (const QString& c : columns)
            sets.push_back(c + QStringLiteral(" = ?"));
        values.push_back(s.oldKey);
        const int changed = conn.exec(QStringLiteral("update %1 set %2 where %3 = ?").arg(table, sets.join(u", "), key),
                                      values);
        if (changed == 0)
            throw Refusal(QStringLiteral("此筆資料已不存在, 無法更新!"));
    } else {
        // Replacing: a row deleted meanwhile by another workstation is written anew.
        if (!s.adding)
            conn.exec(QStringLiteral("delete from %1 where %2 = ?").arg(table, key), {s.oldKey});
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(u", ");
        conn.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(u", "), marks), values);
    }
    writeDetailLines(conn, s);
}

void RecordForm::SaveRecord()
{
    for (const QString& c : spec_.requiredColumns) {
        if (TrimBlanks(boxText(c)).isEmpty()) {
            ui::msgBox(spec_.requiredMessage, ui::Critical, QStringLiteral("錯誤"));
            return;
        }
    }
    if (!checkRecord())
        return;
    const bool adding = formMode_ == kModeAdd;
    if (!adding
        && ui::msgBox(QStringLiteral("確定更新此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("詢問"))
               != ui::Answer::Yes)
        return;
    SaveRequest s;
    s.adding = adding;
    s.oldKey = adding ? QString() : TrimBlanks(currentKey_);
    s.newKey = keyBox_ ? TrimBlanks(keyBox_->text()) : QString();

    std::optional<QString> failure;
    {
        ui::WaitCursor wait;
        catchUp();
        failure = attempt(
            [&] {
                db::Connection conn = db::Connection::open(ctx.ConnectionString);
                db::Transaction tx(conn);
                writeRecord(conn, s);
                tx.commit();
            },
            message(QStringLiteral("duplicate")));
    } // rolled back and closed before any box
    if (failure) {
        ui::msgBox(*failure, ui::Critical, adding ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"));
        return;
    }
    recordSaved(s);
    if (adding) {
        ui::msgBox(QStringLiteral("資料儲存完畢!"), ui::Information, QStringLiteral("資料儲存"));
        SelectNewestKey();
        EnterAddMode();
    } else {
        ui::msgBox(QStringLiteral("資料更新完畢!"), ui::Information, QStringLiteral("資料更新"));
        if (keyRenamed_) {
            SelectNewestKey();
            MoveFirstRecord();
        }
    }
}

void RecordForm::DeleteRecord(const QString& key)
{
    if (ui::msgBox(QStringLiteral("確定要刪除此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("刪除詢問"))
        != ui::Answer::Yes)
        return;
    std::optional<QString> failure;
    {
        ui::WaitCursor wait;
        failure = attempt([&] {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            db::Transaction tx(conn);
            checkDelete(conn, key);
            deleteDependents(conn, key);
            const int deleted = conn.exec(QStringLiteral("delete from %1 where %2 = ?")
                                              .arg(db::Connection::quoteIdentifier(spec_.table),
                                                   db::Connection::quoteIdentifier(spec_.keyColumn)),
                                          {key});
            if (deleted == 0)
                throw Refusal(QStringLiteral("此筆資料已不存在, 無法刪除!"));
            tx.commit();
        });
    }
    if (failure) {
        ui::msgBox(*failure, ui::Critical, QStringLiteral("刪除錯誤"));
        return;
    }
    ui::msgBox(QStringLiteral("資料刪除完畢!"), ui::Information, QStringLiteral("資料刪除"));
    afterDelete();
}

} // namespace orvane
