/*
 * Hosts a detail grid in a main window with a toolbar and status bar, calling load() and save()
 * without an owner, which suits a grid over a whole table. The constructor builds the parts,
 * finishLoading() sizes the window and empties the grid, and the first activation reads the rows.
 * finishLoading() has to come before that activation, or it would clear the loaded rows. The
 * toolbar and F8 both save through SaveRows(), and saving leaves the window open.
 */
#include "detailwindow.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "shared/core/values/fields.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/toolbarbuilder.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

namespace orvane {

DetailGridWindow::DetailGridWindow(DetailGridSpec spec, const DetailDialogLayout& layout, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    setFont(ui::font(QStringLiteral("新細明體"), 9));
    const int w = layout.size.width(), h = layout.size.height();

    Toolbar1 = AddMainToolbar(this);
    static const ToolbarButton buttons[] = {{"exit", u"   離開   ", u"離開(ESC)", QStyle::SP_DialogCloseButton},
                                            {"save", u"儲存", u"儲存(F8)", QStyle::SP_DialogSaveButton}};
    for (QAction* a : AddToolbarButtons(this, Toolbar1, buttons)) {
        // The object name is the key that DispatchToolbarButton compares with "save" and "exit".
        const QString key = a->objectName();
        connect(a, &QAction::triggered, this, [this, key] { DispatchToolbarButton(key); });
    }
    ShowPictures(Toolbar1);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    // The layout's size is fixed on the body, so the toolbar and status bar add to the window's
    // height instead of taking from the grid.
    body->setFixedSize(ui::twSize(w, h));
    setCentralWidget(body);

    fml明細 = new grid::SheetGrid(body);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(120, 120, w - 240, h - 900));
    SetUpGridColumns(fml明細, layout.columns);

    cmd刪除 = MakeButton(body, QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), {120, h - 660, 1200, 495});

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);

    grid_ = std::make_unique<DetailGrid>(std::move(spec), fml明細, cmd刪除);
    connect(cmd刪除, &QPushButton::clicked, this, [this] { grid_->deleteCurrentRow(); });

    keys_ = new ui::KeyPreview(this);
    // Both keys are marked consumed so that they do not go on to the grid as well.
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        if (k.key == Qt::Key_F8) {
            k.consumed = true;
            SaveRows();
        } else if (k.key == Qt::Key_Escape) {
            k.consumed = true;
            close();
        }
    };
    keys_->onKeyPress = [this](ui::KeyChar& k) { grid_->previewKeyPress(k); };
}

DetailGridWindow::~DetailGridWindow() = default;

// The size is settled before centring, which depends on it.
void DetailGridWindow::finishLoading()
{
    // Loading: centred, and it stays there; the grid empty with 400-twip rows.
    adjustSize();
    CenterForm(this);
    fields::ClearForm(this);
    grid_->prepare();
}

bool DetailGridWindow::event(QEvent* e)
{
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) {
        setEnabled(false);
        if (firstActivation_) {
            // Cleared first, since closing the message box of a failed load activates the window
            // again.
            firstActivation_ = false;
            grid_->load();
        }
        setEnabled(true);
        // Disabling the window takes the focus from the widget inside it, and a disabled grid
        // cannot take it back, so this follows setEnabled(true).
        fml明細->setFocus();
    }
    return r;
}

void DetailGridWindow::DispatchToolbarButton(const QString& key)
{
    // Off while the save and its message boxes run, so that a second click cannot start another
    // save.
    Toolbar1->setEnabled(false);
    if (key == QLatin1String("save")) {
        SaveRows();
        Toolbar1->setEnabled(true);
    } else if (key == QLatin1String("exit")) {
        close();
    }
}

void DetailGridWindow::SaveRows()
{
    // The grid stays as typed: the next start shows the rows sorted.
    if (grid_->save())
        ui::msgBox(QStringLiteral("資料儲存完畢!"), ui::Information, QStringLiteral("資料儲存"));
}

} // namespace orvane
