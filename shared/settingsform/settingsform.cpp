/*
 * Builds small settings windows in which toolbar actions and previewed keys lead to the same save
 * and close, and the first show loads the data. SingleRowForm adds a list of columns, each a
 * control with one function to read it and one to fill it. LoadRow and SaveRow walk that list by
 * position, so the order in which a window calls addField and addColumn must be the column order
 * of its table.
 */
#include "settingsform.h"

#include "platform/db/db.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/statuspanel.h"
#include "shared/widgets/toolbarbuilder.h"
#include "shared/widgets/errorbox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <vector>

namespace orvane {

SettingsForm::SettingsForm(const QString& name, const QString& title, const QStringList& buttons, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setFont(ui::font(QStringLiteral("新細明體"), 11));
    setCentralWidget(new QWidget(this));

    static const ToolbarButton kSave{"save", u"儲存", u"儲存(F8)", QStyle::SP_DialogSaveButton};
    static const ToolbarButton kExit{"exit", u"離開", u"離開(ESC)", QStyle::SP_DialogCloseButton};
    std::vector<ToolbarButton> chosen;
    for (const QString& key : buttons)
        chosen.push_back(key == QLatin1String("save") ? kSave : kExit);
    Toolbar1 = AddMainToolbar(this);
    const std::vector<QAction*> actions = AddToolbarButtons(this, Toolbar1, chosen);
    // Relies on the actions coming back in the order of chosen. buttons must name both "save" and
    // "exit", because this loop is what sets the two pointers that the connects below use.
    for (size_t i = 0; i < actions.size(); ++i)
        (chosen[i].key == kSave.key ? saveAction : exitAction) = actions[i];
    QObject::connect(saveAction, &QAction::triggered, this, [this] { save(); });
    QObject::connect(exitAction, &QAction::triggered, this, [this] { close(); });

    StatusBar1 = MainStatusBar(this);

    keys_ = new ui::KeyPreview(this);
    keys_->setEnterAsTab(true);
    keys_->onKeyDown = [this](ui::KeyDown& k) { keyDown(k); };
}

void SettingsForm::keyDown(ui::KeyDown& k)
{
    // F8 counts only without modifiers, Esc with any of them.
    if (k.key == Qt::Key_F8 && k.modifiers == Qt::NoModifier) {
        k.consumed = true;
        save();
    } else if (k.key == Qt::Key_Escape) {
        k.consumed = true;
        close();
    }
}

QLineEdit* SettingsForm::addBox(const QString& name, QRect geometry, QWidget* parent)
{
    auto* e = new QLineEdit(parent ? parent : centralWidget());
    e->setObjectName(name);
    e->setGeometry(geometry);
    fields::selectAllOnFocus(e);
    return e;
}

void SettingsForm::addDatePanels()
{
    auto* caption = new QLabel(QStringLiteral("系統日期"), StatusBar1);
    auto* date = new QLabel(TodayRocSlashed(), StatusBar1);
    date->setObjectName(QStringLiteral("lbl系統日期"));
    for (QLabel* panel : {caption, date}) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(6, 0, 6, 0);
        StatusBar1->addPermanentWidget(panel);
    }
}

bool SettingsForm::saveReported(const std::function<void(db::Connection&)>& write)
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        write(conn);
    } catch (const db::Error& e) {
        // The hourglass goes before the message box opens, here and after a successful write, so
        // that it does not cover a window waiting for an answer. An exception other than db::Error
        // passes on to the caller.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
        return false;
    }
    wait.restore();
    ui::msgBox(QStringLiteral("資料儲存完畢!"), ui::Information, QStringLiteral("資料儲存"));
    return true;
}

void SettingsForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A window gets a show event again whenever it is hidden and shown; without the flag, a second
    // read would overwrite what was typed.
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    CenterForm(this);
    // LoadRow lets pending events run, so a disabled window keeps clicks and keys away from boxes
    // that are not filled yet. It is enabled again before the focus is set, since a disabled
    // widget cannot take the focus.
    setEnabled(false);
    load();
    setEnabled(true);
    if (QWidget* first = firstBox()) {
        first->setFocus();
        if (auto* box = qobject_cast<QLineEdit*>(first))
            box->selectAll();
    }
}

// ---------------------------------------------------------------- one row without key

SingleRowForm::SingleRowForm(const QString& name, const QString& title, SingleRowTable table,
                             QString readErrorTitle, QWidget* parent)
    : SettingsForm(name, title, {QStringLiteral("save"), QStringLiteral("exit")}, parent),
      table_(std::move(table)), readErrorTitle_(std::move(readErrorTitle))
{
    addDatePanels();
}

QLineEdit* SingleRowForm::addField(const QString& boxName, QRect geometry, int byteLimit, QWidget* parent)
{
    QLineEdit* e = addBox(boxName, geometry, parent);
    ui::limitBytes(e, byteLimit);
    addColumn(
        e, [e] { return TrimBlanks(e->text()); },
        [e, byteLimit](const QString& v) { e->setText(TruncateToBytes(v, byteLimit)); });
    return e;
}

void SingleRowForm::addColumn(QWidget* control, std::function<QString()> get, std::function<void(const QString&)> set)
{
    columns_.push_back({control, std::move(get), std::move(set)});
}

QWidget* SingleRowForm::firstBox() const
{
    return columns_.empty() ? nullptr : columns_.front().control;
}

void SingleRowForm::LoadRow()
{
    // ClearForm runs before the read, so with an empty table or a failed read the boxes stay as it
    // leaves them.
    fields::ClearForm(centralWidget());
    QApplication::processEvents();
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // Without a row no setter is called. value() gives an empty text for a position past the
        // row's end, so a row shorter than columns_ is harmless here.
        if (const std::optional<QStringList> row = ReadSingleRow(conn, table_))
            for (size_t i = 0; i < columns_.size(); ++i)
                columns_[i].set(row->value(qsizetype(i)));
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, readErrorTitle_);
    }
}

bool SingleRowForm::SaveRow()
{
    QStringList values;
    // The texts are collected before the connection is opened, in the order the columns were
    // added.
    for (const Column& c : columns_)
        values << c.get();
    return saveReported([&](db::Connection& conn) { WriteSingleRow(conn, table_, values); });
}

} // namespace orvane
