#pragma once
// OutsourcingForm: the main window of the outsourcing order programs (plate exposure,
// proofing, computer work, colour separation). A RecordForm over an order header table
// and its lines table, described by an OutsourcingSpec; the window skeleton lives here
// once: opening in add mode on a new unnumbered order, the hot keys, Esc / exit / the
// close box ending at once, Enter in txt備註 into the grid's first cell, the vendor entry
// (FindVendor, else the vendor lookup: TaxRate, VendorPhone, focus to txt日期), the
// code-first employee entry, the display (vendor by inner join, header, PurchaseNumber,
// PaymentLocked, the lines by position, OldLines), the moves and the rename, the save and
// the delete, the query and print panels.
//
// The save, in one transaction on its own connection, through the store
// (outsourcingstore.h): the payment guard again; the order
// number drawn (DrawnNumber); in an edit the stored lines of CurrentKey (read there) are
// taken back through the postLine hook, the old lines and the linked purchase deleted and
// the header updated in place (a header gone meanwhile fails the save); the header and its
// lines written; with an amount above 0 the purchase number kept or drawn (DrawnNumber)
// and the linked purchase written; every line posted. A delete takes back the stored
// lines and removes the order, its print rows and its purchase.
//
// An instance builds its header with the add… helpers in its constructor and overrides the
// hooks where it differs: amounts (typed 金額 with tax by default), purchaseLines (the
// whole amount on line 1 by default), postLine (the job posting of a line), the job fill
// of its lines (lines().jobLookup, lines().jobEdited) and the layout (spec().layout).
//
// A window without lbl員工姓名 may enter its employee by name in a field of its own over
// the column 員工姓名 (txt員工姓名, the code in a hidden txt員工代號): the linked purchase
// then names that employee.
#include "shared/outsourcing/linkedpurchase.h"
#include "shared/outsourcing/outsourcinglines.h"
#include "shared/outsourcing/outsourcingstore.h"

#include "shared/core/records/numbering.h"
#include "shared/recordform/documentprint.h"
#include "shared/recordform/recordform.h"

#include <functional>
#include <initializer_list>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

namespace orvane {

// One column of the query list: an expression from code, its heading and width.
struct OutsourcingListColumn {
    QString expression;
    QString heading;
    int width = 0;       // twips; 0 hides (the last, "H單號", carries the key)
};

// One query condition: the compared columns (either matching) with "begins with".
struct OutsourcingCondition {
    QString option;      // option caption
    QString label;       // caption of box 0
    int limit = 10;
    QStringList columns; // expressions from code
};

struct OutsourcingSpec {
    QString program;               // the caption, "Exposeout"
    QString objectName;            // "frmExposeout"
    QSize size{11400, 7500};       // client size, twips
    QString headerTable;           // 晒版外發資料
    QString lineTable;             // 晒版外發明細
    DocumentNumbering numbering;   // the order number over the header table
    QString process;               // 流程 of the linked purchase: "晒版"
    QString purchaseRemark;        // its 備註 before the order number: "晒版外發 "
    OutsourcingGrid grid;          // the lines; OutsourcingColumn order = the line table's first columns
    QStringList lineColumns;       // the line table's columns for grid columns 1 … n
    QList<int> numericLineColumns; // grid columns stored as the value of the cell (工單序, 版數 …)

    // Query panel: from (joins), conditions, the date column bounded by boxes 1 and 2, the
    // list columns and order; the condition chosen at the first entry and after a reset.
    QString queryFrom;
    std::vector<OutsourcingCondition> conditions;
    QString queryDateColumn;
    std::vector<OutsourcingListColumn> listColumns;
    QString queryOrder;
    int queryResetCondition = 0;

    // Print panel: the range options, the report names, the document print and its layout.
    QStringList printRanges{QStringLiteral("列印單筆"), QStringLiteral("列印全部"), QStringLiteral("列印範圍")};
    int printOption = 0;
    QStringList reports;
    DocumentPrintSpec print;
    DocumentLayoutFactory layout;

    // Closing the window (close box, Esc, `exit`) ends the program; else it closes this
    // window only and the program goes on with its other windows.
    bool closeEndsProgram = true;
};

class OutsourcingForm : public RecordForm {
public:
    explicit OutsourcingForm(OutsourcingSpec spec, QWidget* parent = nullptr);
    ~OutsourcingForm() override;

    const OutsourcingSpec& outsourcing() const { return ospec_; }
    // The record-form description the skeleton builds from an outsourcing description.
    static RecordFormSpec recordSpec(const OutsourcingSpec& s);

    // ---- window state
    QString PurchaseNumber;        // 採購單號 of the linked purchase ("" none)
    QString VendorPhone() const;   // 電話1 of the order's vendor
    double TaxRate = 0;            // 發票稅率 of the order's vendor, percent (5 = 5 %)
    bool PaymentLocked = false;
    int LineCount() const { return lines_ ? lines_->LineCount : 0; }
    int OldLineCount = 0;
    GridLines OldLines;

    OutsourcingLines& lines() const { return *lines_; }

    // ---- controls (null where an instance has none)
    grid::SheetGrid* fml明細 = nullptr;
    QPushButton* cmd刪除 = nullptr;
    QPushButton* cmd輔助 = nullptr;
    QLabel* lbl廠商簡稱 = nullptr;
    QLabel* lbl員工姓名 = nullptr;
    QToolButton* scmd廠商代號 = nullptr;
    QToolButton* scmd員工代號 = nullptr;
    QLineEdit* txt(const QString& column) const; // a header box by its column

    // The amounts of the order on screen (hook; default: the value of txt金額 with tax by TaxRate).
    virtual OutsourcingAmounts amounts() const;
    // Recomputes what the window shows of the amounts after a change of the lines (hook).
    virtual void RecomputeTotals() {}

    // Header hook of the employee: Enter in its code box (code first: FindEmployee, else the
    // lookup on the typed text) and the button (the lookup on the box text).
    void chooseEmployeeByEnter();
    void chooseEmployeeByButton();
    void chooseVendorByEnter();
    void chooseVendorByButton();

protected:
    // ---- building the header (geometry in twips: caption, box)
    QLineEdit* addNumberBox(QRect caption, QRect box);                       // txt單號, 9
    QLineEdit* addDateBox(QRect caption, QRect box);                         // txt日期, digits, padded
    // txt廠商代號 with its button and lbl廠商簡稱 (upper case, Enter looks the vendor up).
    QLineEdit* addVendorBoxes(QRect caption, QRect box, QRect button, QRect shortName);
    // txt員工代號 with its button and lbl員工姓名 (code first).
    QLineEdit* addEmployeeBoxes(const QString& caption, QRect captionRect, QRect box, QRect button, QRect name);
    QLineEdit* addRemarkBox(QRect caption, QRect box);                       // txt備註, 40; Enter into the grid
    QLineEdit* addAmountBox(QRect caption, QRect box, bool visible);         // txt金額, digits and "."
    // fml明細 and its two buttons below it.
    void addLinesGrid(QRect grid, QRect deleteButton, QRect lookupButton);
    // The lines grid in its own face, 新細明體 10 point, which its widths are counted in;
    // the giving columns narrow by what the shown columns need beyond the grid's width.
    void fitLinesGrid(std::initializer_list<int> givingColumns);
    // The header's look once its fields stand: every caption blue, the vendor's and the
    // employee's name labels white with their text centred.
    void paintHeader();

    // ---- hooks of the instances
    // The header columns written besides the boxes (員工姓名 is written by the skeleton).
    virtual void headerValues(QStringList& columns, db::Params& values, const OutsourcingAmounts& a) const;
    // After the header row was read for display (totals labels …).
    virtual void showHeader(const db::Row&) {}
    // The lines of the linked purchase (default: the whole amount on line 1, quantity 1,
    // further lines 0, each named by its "印件名稱" cell).
    virtual std::vector<LinkedPurchaseLine> purchaseLines(const GridLines& lines, const OutsourcingAmounts& a) const;
    // Posts one order line (cells by grid column, from 0) into the job tables on the save's
    // connection: flag (the line as saved) or reset (a stored line taken back).
    using Posting = OutsourcingPosting;
    virtual void postLine(db::Connection& conn, const QStringList& line, Posting p) = 0;

    // ---- RecordForm hooks the skeleton fills
    void setAddDefaults() override;
    void focusNewRecord() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void guardChange(db::Connection& conn, const GuardCheck& g) override;
    void prepareSave() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void writeRecord(db::Connection& conn, const SaveRequest& s) override;
    // The lines the save writes anew, beside the header's fields (the linked purchase is
    // the save's own).
    StoredImage::Queries imageParts(const KeySql& key) override
    {
        return {linesImage(orderSpec().lineTable, QStringLiteral("單號"), key)};
    }
    void recordSaved(const SaveRequest& s) override;
    void deleteDependents(db::Connection& conn, const QString& key) override;
    void noRecord() override;
    void afterFirstMode() override;
    void BuildQuerySql() override;
    void PrintRecords() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    // The store's description of this kind of order, its posting through postLine.
    OutsourcingOrderSpec orderSpec();
    void resetState();

    OutsourcingSpec ospec_;
    std::unique_ptr<OutsourcingLines> lines_;
    QLineEdit* vendorPhone_ = nullptr;
    DrawnNumber purchaseDrawn_;
};

} // namespace orvane
