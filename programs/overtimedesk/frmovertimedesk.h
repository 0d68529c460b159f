#pragma once
// frmOvertimedesk: the overtime records on the shared attendance window. After the pay
// month the category (加班費1-3, the employee's rate), the start and end times, from which
// the minutes (hidden) and the hours (locked) follow, and a remark. The number is drawn at
// the first save and cannot be typed; the print panel prints the overtime list.
#include "shared/attendance/attendanceform.h"

class QComboBox;

namespace overtimedesk {

// 加班資料 with its captions, list, layout and numbering.
const orvane::attendance::AttendanceKind& OvertimeKind();

// The three categories of the list, in its order.
const QStringList& OvertimeCategories();

class frmOvertimedesk : public orvane::attendance::AttendanceForm {
public:
    explicit frmOvertimedesk(QWidget* parent = nullptr);

    // Minutes and hours from the four time boxes; an empty box leaves both as they are.
    void ComputeOvertime();

    QComboBox* cbo加班類別 = nullptr;
    QLineEdit* txt開始時 = nullptr;
    QLineEdit* txt開始分 = nullptr;
    QLineEdit* txt結束時 = nullptr;
    QLineEdit* txt結束分 = nullptr;
    QLineEdit* txt加班工時 = nullptr;
    QLineEdit* txt加班時間 = nullptr;
    QLineEdit* txt備註 = nullptr;

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;
    void prepareSave() override;
    bool checkRecord() override;

private:
    void fillCategories();
};

} // namespace overtimedesk
