#pragma once
// The lookup windows: one template, LookupWindow, and one small class per master table.
//
// A caller hands the window the text typed in its own field (for phrases the category, for
// list prices also the mode and the customer), opens it modally and reads result()
// afterwards: element i is column i of the chosen row, hidden columns included; every
// element is empty when nothing was chosen.
//
//     frm客戶輔助視窗 w(TrimBlanks(txt客戶代號->text()), this);
//     ui::execModal(w);
//     if (!TrimBlanks(w.result()[0]).isEmpty()) ...
//
// or in one call: if (const auto row = OpenLookup<frm客戶輔助視窗>(key, this)) ...
#include "platform/ui/modal.h"
#include "shared/core/records/lookuprow.h"
#include "shared/lookups/lookupqueries.h"

#include <QDialog>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QStatusBar;

namespace grid {
class ListGrid;
}
namespace ui {
class KeyPreview;
}

namespace orvane {

// What one window is: its name, caption and place (twips), its list and how it chooses.
struct LookupSpec {
    QString objectName;
    QString caption;
    int clientWidth = 0;           // W
    int left = 0;                  // screen position of the left edge
    int clientHeight = 6660;
    int panelInset = 15;           // the panel is W less this
    double listPoints = 12;        // list font size
    double statusPoints = 12;      // status line font size
    bool doubleClickChooses = true;
    QString errorTitle;
    lookup::Kind kind = lookup::Kind::Customer;
    std::vector<int> widths;       // per column, twips; 0 hides the column
    std::vector<int> rightAligned; // columns of numbers
    int top = 1150;                // screen position of the top edge
};

class LookupWindow : public QDialog {
public:
    LookupWindow(const LookupSpec& spec, const lookup::Input& input, QWidget* parent = nullptr);
    ~LookupWindow() override;

    const LookupSpec& spec() const { return spec_; }
    const lookup::Input& input() const { return input_; }
    // True once a row has been taken into result().
    bool chosen() const { return chosen_; }
    // The chosen row; every element empty until one is chosen.
    const LookupRow& result() const { return result_; }

    QFrame* SSPanel1;
    grid::ListGrid* MSHFlexGrid1;
    QStatusBar* StatusBar1;
    QLabel* statusText;

protected:
    void showEvent(QShowEvent* e) override;
    // Fills the list from the database: the rows matching the inputs, or the fallback.
    // Reports its own errors; the list keeps what it held.
    void FillGrid(const lookup::Input& input);

private:
    void choose(int row);
    LookupSpec spec_;
    lookup::Input input_;
    LookupRow result_{};
    bool firstActivation_ = true;
    bool chosen_ = false;
    ui::KeyPreview* keys_;
};

// Opens the window modally on the inputs; the chosen row, nothing when none was chosen.
template <class Window>
std::optional<LookupRow> OpenLookup(const lookup::Input& input, QWidget* parent = nullptr)
{
    Window w(input, parent);
    ui::execModal(w);
    if (!w.chosen())
        return std::nullopt;
    return w.result();
}
template <class Window>
std::optional<LookupRow> OpenLookup(const QString& key, QWidget* parent = nullptr)
{
    return OpenLookup<Window>(lookup::Input{key, {}, {}}, parent);
}

// Whether a finder's row names something: its element 0 is not blank.
bool RowFound(const LookupRow& row);

// The row a finder found for the key, else the row chosen in the window opened on the key;
// every element empty when none was.
template <class Window>
LookupRow FoundOrChosen(const LookupRow& found, const QString& key, QWidget* parent = nullptr)
{
    if (RowFound(found))
        return found;
    return OpenLookup<Window>(key, parent).value_or(LookupRow{});
}

} // namespace orvane

// The ten windows: the template over each table's description (lookupwindow.cpp holds
// the table of instances; lookupqueries.h says what each lists). Programs carry the ones
// they use.
namespace orvane::lookups {
extern const LookupSpec 客戶, 廠商, 員工, 片語, 十字線, 版材, 牌價, 物料, 銀行, 科目;
extern const LookupSpec 品名; // invoice item names: code or name begins with the key, else all
// Customers and vendors with an open job or purchase (write-offs).
extern const LookupSpec 客戶_帳款, 廠商_帳款;
}

template <const orvane::LookupSpec& Spec>
class LookupOf : public orvane::LookupWindow {
public:
    explicit LookupOf(const orvane::lookup::Input& input, QWidget* parent = nullptr) : LookupWindow(Spec, input, parent) {}
    explicit LookupOf(const QString& key, QWidget* parent = nullptr) : LookupWindow(Spec, {key, {}, {}}, parent) {}
};

using frm客戶輔助視窗 = LookupOf<orvane::lookups::客戶>;
using frm廠商輔助視窗 = LookupOf<orvane::lookups::廠商>;
using frm員工輔助視窗 = LookupOf<orvane::lookups::員工>;
using frm片語輔助視窗 = LookupOf<orvane::lookups::片語>;
using frm十字線輔助視窗 = LookupOf<orvane::lookups::十字線>;
using frm版材輔助視窗 = LookupOf<orvane::lookups::版材>;
// The mode "批價" lists the input customer's own prices; any other mode the general list
// prices.
using frm牌價輔助視窗 = LookupOf<orvane::lookups::牌價>;
using frm物料輔助視窗 = LookupOf<orvane::lookups::物料>;
// The bank and account windows list every row whatever the key; their code column is
// hidden but comes back as element 0.
using frm銀行輔助視窗 = LookupOf<orvane::lookups::銀行>;
using frm科目輔助視窗 = LookupOf<orvane::lookups::科目>;
using frm品名輔助視窗 = LookupOf<orvane::lookups::品名>;
using frm客戶輔助視窗_帳款 = LookupOf<orvane::lookups::客戶_帳款>;
using frm廠商輔助視窗_帳款 = LookupOf<orvane::lookups::廠商_帳款>;
