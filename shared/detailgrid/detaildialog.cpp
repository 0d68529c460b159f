/*
 * Builds the modal window around one detail grid and leaves the rows to a DetailGrid, which gets
 * the sheet and the delete button once both exist. The constructor only lays the window out and
 * empties the grid; the rows are read when the window is first activated. The owner is a callback,
 * asked for that load and again at each confirm, so it must stay callable as long as the window
 * lives.
 */
#include "detaildialog.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/units.h"
#include "shared/core/values/fields.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/buttons.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <cmath>

namespace orvane {

void SetUpGridColumns(grid::SheetGrid* sheet, const std::vector<GridColumn>& columns)
{
    sheet->setFont(ui::font(QStringLiteral("新細明體"), 12));
    sheet->setMaxCol(int(columns.size()));
    QStringList headings;
    for (const GridColumn& c : columns)
        headings << c.heading;
    sheet->setColumnHeadings(headings);
    // The sheet counts columns from 1 and the vector from 0: columns[0] sets sheet column 1.
    for (int i = 0; i < int(columns.size()); ++i) {
        sheet->setColumnWidthChars(i + 1, columns[size_t(i)].width);
        sheet->setColumnHidden(i + 1, columns[size_t(i)].hidden);
    }
}

DetailGridDialog::DetailGridDialog(DetailGridSpec spec, const DetailDialogLayout& layout,
                                   std::function<QString()> owner, QWidget* parent)
    : QDialog(parent), owner_(std::move(owner))
{
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    setFont(ui::font(QStringLiteral("新細明體"), 9));
    const int h = layout.size.height();

    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    fml明細 = new grid::SheetGrid(SSFrame1);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    if (layout.rows > 0)
        fml明細->setMaxRow(layout.rows);
    SetUpGridColumns(fml明細, layout.columns);
    // The columns' widths are characters of the grid's font, whose face here is wider than
    // the one the window was drawn for: the window grows until every shown column fits.
    const int w = qMax(layout.size.width(), int(std::ceil(ui::toTwips(fml明細->widthForShownColumns()))) + 360);
    // The 360 twips added above are the margins: 120 on each side of the frame and 60 on each side
    // of the grid in it. Columns needing 10000 twips give w = 10360, a frame of 10120 and a grid
    // of 10000.
    setFixedSize(ui::twSize(w, h));
    SSFrame1->setGeometry(ui::twRect(120, 120, w - 240, h - 900));
    fml明細->setGeometry(ui::twRect(60, 60, w - 360, h - 1020));

    auto button = [this](const char* name, const QString& caption, int left, int top) {
        return MakeButton(this, QString::fromUtf8(name), caption, {left, top, 1200, 495});
    };
    const int top = h - 660;
    scmd刪除 = button("scmd刪除", QStringLiteral("明細刪除"), 120, top);
    scmd確定 = button("scmd確定", QStringLiteral(" 確 定 "), w - 2640, top);
    scmd取消 = button("scmd取消", QStringLiteral(" 取 消 "), w - 1320, top);

    grid_ = std::make_unique<DetailGrid>(std::move(spec), fml明細, scmd刪除);
    connect(scmd刪除, &QPushButton::clicked, this, [this] { grid_->deleteCurrentRow(); });
    connect(scmd確定, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(scmd取消, &QPushButton::clicked, this, [this] { reject(); });

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyPress = [this](ui::KeyChar& k) { grid_->previewKeyPress(k); };

    // Loading: centred, then the top edge at the layout's height; the grid empty.
    CenterForm(this);
    move(x(), ui::tw(layout.top));
    fields::ClearForm(this);
    // Needs the headings set by SetUpGridColumns, since the rules are found by them.
    grid_->prepare();
}

DetailGridDialog::~DetailGridDialog() = default;

bool DetailGridDialog::event(QEvent* e)
{
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) {
        setEnabled(false);
        if (firstActivation_) {
            // Cleared before the load: a message box shown by a failed load activates the window
            // again when it closes, and that must not start a second load.
            firstActivation_ = false;
            grid_->load(owner_());
        }
        setEnabled(true);
    }
    return r;
}

void DetailGridDialog::Confirm()
{
    // save() is also false when the user reloads or goes back after a conflict; the window then
    // stays open.
    if (grid_->save(owner_()))
        accept();
}

} // namespace orvane
