#pragma once
// AttendanceForm: the one window shape of the attendance programs (Leavedesk, Latefine and
// Overtimedesk). A record form over the kind's table, numbered "YYYMMDD" and three digits
// at the first save unless a number is typed, with the employee (found by code or name on
// Enter, or chosen with the lookup button), the day and the pay month on its first rows;
// the program adds the rows after the month. The query panel finds records by number,
// employee code or name within a date range, or by pay month; the print panel prints the
// kind's layouts for four criteria (pay month, a date range, employee code or name).
#include "attendancekind.h"
#include "attendanceprint.h"

#include "shared/recordform/recordform.h"

#include <QRect>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace orvane::attendance {

class AttendanceForm : public RecordForm {
public:
    // What the last print asked for, from the criteria boxes.
    const AttendanceRequest& attendanceRequest() const { return request_; }
    explicit AttendanceForm(const AttendanceKind& kind, QWidget* parent = nullptr);
    ~AttendanceForm() override;

    static RecordFormSpec description(const AttendanceKind& kind);
    const AttendanceKind& kind() const { return kind_; }

    // The lookup button beside the code box, as a click on it does.
    void ChooseEmployeeByButton();
    // The lookup button of the print panel: the chosen employee's name into criterion 3.
    void ChoosePrintEmployee();

    QLineEdit* txtKey = nullptr;     // txt請假單號 …
    QLineEdit* txt員工代號 = nullptr;
    QToolButton* scmd員工代號 = nullptr;
    QLabel* lbl員工姓名 = nullptr;
    QLineEdit* txtDate = nullptr;    // txt請假日期 …
    QLineEdit* txt發薪月份 = nullptr;
    QGroupBox* fra條件設定 = nullptr;
    QToolButton* scmd員工 = nullptr;
    QLineEdit* criterion(int i) const { return criteria_[i]; } // txt列印範圍(0)-(3)
    // sopt條件設定(i), with the kind's printRangeOptions (else nullptr).
    QRadioButton* rangeOption(int i) const { return rangeOptions_[i]; }

    // Where the record panel's rows stand (twips): row r's caption and a box of that width.
    static QRect captionAt(int row);
    static QRect boxAt(int row, int width, int left = 2400);

protected:
    // The next row of the record panel, after the month and the rows the program added.
    int nextRow() const { return rows_; }
    void skipRow() { ++rows_; }  // after a row the program placed itself
    QLineEdit* addRow(const QString& column, const QString& boxName, const QString& caption, int limit, int width);
    QLabel* addUnitCaption(const QString& name, const QString& caption, int row, int left);

    void setAddDefaults() override;
    void focusNewRecord() override;
    void prepareDisplay() override;
    void prepareSave() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    void SetQueryLabels(int index) override;
    void BuildQuerySql() override;
    void printPanelOpening() override;
    void setPrintRange() override;
    int countPrintRows(db::Connection& conn) override;
    std::unique_ptr<report::Layout> makeRoster() override;
    bool handleKey(ui::KeyDown& k) override;
    void lockKeyFields() override;
    // A number box of the row: stored and shown as its number's plain text ("" → "0",
    // "1.50" → "1.5", "007" → "7").
    void storeAsNumber(const QString& column);

private:
    void buildCriteria();
    void lockComputedFields();
    void colourRangeOptions(int chosen);

    const AttendanceKind& kind_;
    int rows_ = 0;
    QLineEdit* criteria_[4] = {nullptr, nullptr, nullptr, nullptr};
    QRadioButton* rangeOptions_[3] = {nullptr, nullptr, nullptr};
    AttendanceRequest request_;
};

} // namespace orvane::attendance
