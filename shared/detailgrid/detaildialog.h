#pragma once
// The modal shell of a detail-grid window: the grid in the frame SSFrame1, the buttons
// 確定 (save and close), 取消 (close without saving or asking) and 明細刪除, centred with
// its top edge at 3000 twips unless the layout says otherwise. It loads the owner's rows on its first activation and asks
// for the owner again for the save.
//
//     DetailDialogLayout l{"frm客戶明細", "客戶明細", {9000, 4800}, {...columns...}};
//     DetailGridDialog w(contactSpec(), l, [code] { return code; }, parent);
//     ui::execModal(w);
#include "shared/detailgrid/detailgrid.h"

#include <QDialog>
#include <QSize>
#include <functional>
#include <memory>

class QFrame;
class QPushButton;

namespace ui {
class KeyPreview;
}

namespace orvane {

// One grid column: its heading (the rules find it by this text), width in characters of
// the grid's font, hidden or shown.
struct GridColumn {
    QString heading;
    double width = 10;
    bool hidden = false;
};

struct DetailDialogLayout {
    QString objectName;
    QString caption;
    QSize size{9000, 4800};          // client area, twips
    std::vector<GridColumn> columns;
    int rows = 0;                    // rows of the sheet (0: the grid's default)
    int top = 3000;                  // the window's top edge, twips
};

// Headings, widths and hidden columns of a grid; its font 新細明體 12 pt.
void SetUpGridColumns(grid::SheetGrid* sheet, const std::vector<GridColumn>& columns);

class DetailGridDialog : public QDialog {
public:
    DetailGridDialog(DetailGridSpec spec, const DetailDialogLayout& layout, std::function<QString()> owner,
                     QWidget* parent = nullptr);
    ~DetailGridDialog() override;

    DetailGrid& rows() { return *grid_; }
    bool firstActivationDone() const { return !firstActivation_; }
    // 確定: the save; the window closes when it was committed.
    void Confirm();

    QFrame* SSFrame1 = nullptr;
    grid::SheetGrid* fml明細 = nullptr;
    QPushButton* scmd確定 = nullptr;
    QPushButton* scmd取消 = nullptr;
    QPushButton* scmd刪除 = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    std::unique_ptr<DetailGrid> grid_;
    std::function<QString()> owner_;
    ui::KeyPreview* keys_ = nullptr;
    bool firstActivation_ = true;
};

} // namespace orvane
