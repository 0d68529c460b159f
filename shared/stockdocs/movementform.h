#pragma once
// MovementForm: the window of a stock document that moves one item (a plate or supplies
// receipt or issue). A record form over the document table with its number drawn by the
// first save ("YYYMM" and four digits), its date, quantity and the hidden quantity its
// last save posted; the save and delete post the stock through movementstore from the
// stored row, in their own transaction. The query lists the documents of a date range
// (boxes 2 and 3) newest first; the print panel bounds a list by dates and one text range.
// An instance adds its item boxes between date and quantity (and more after it).
#include "movementkind.h"

#include "shared/recordform/recordform.h"

class QLineEdit;
class QGroupBox;

namespace orvane {

class MovementForm : public RecordForm {
public:
    explicit MovementForm(MovementSpec spec, QWidget* parent = nullptr);

    static RecordFormSpec description(const MovementSpec& m);
    const MovementSpec& movement() const { return m_; }

    // The record panel's rows, in twips from the top, one kFieldStep apart.
    static constexpr int kFirstRow = 480;
    static constexpr int kFieldStep = 540;
    static constexpr int kCaptionLeft = 600;
    static constexpr int kCaptionWidth = 1320;
    static constexpr int kBoxLeft = 2040;

    // The print panel's range boxes: dates and the text range, from (0) and to (1).
    QLineEdit* dateRange(int i) const { return dates_[i]; }
    QLineEdit* textRange(int i) const { return texts_[i]; }

protected:
    // Building, in tab order: number and date first, the instance's item boxes, then the
    // quantity with its hidden posted box; each returns the next free row.
    int addNumberAndDate(int row);
    int addQuantity(int row);
    // A text box of the record panel at a row.
    QLineEdit* addRowField(const QString& column, const QString& caption, int limit, int row, int width);
    // Values the save writes beside the saved fields (a label's text …).
    virtual void extraValues(ColumnValues&) {}

    void setAddDefaults() override;
    void prepareSave() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void writeRecord(db::Connection& conn, const SaveRequest& s) override;
    void recordSaved(const SaveRequest& s) override;
    void deleteDependents(db::Connection& conn, const QString& key) override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    void reportChosen(int index) override;
    void setPrintRange() override;
    int countPrintRows(db::Connection& conn) override;
    std::unique_ptr<report::Layout> makeRoster() override;

private:
    void buildPrintRanges();
    bool hasVoucher() const;
    bool voucherChosen() const; // report 0 of a window with a voucher
    void showReportRanges();    // the chosen report's range group, the other hidden

    MovementSpec m_;
    QLineEdit* dates_[2] = {nullptr, nullptr};
    QLineEdit* texts_[2] = {nullptr, nullptr};
    QGroupBox* listGroup_ = nullptr; // span明細表, with a voucher
    double posted_ = 0;              // what the last write posted, shown once committed
};

} // namespace orvane
