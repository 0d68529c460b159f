#pragma once
// frmLeavedesk: the leave records on the shared attendance window. After the pay month a
// leave type (one of seven, or typed), the days and hours, and a remark; the print panel
// prints the leave form, the leave list and the leave confirmation sheet.
#include "shared/attendance/attendanceform.h"

class QComboBox;

namespace leavedesk {

// 請假資料 with its captions, list, layouts and numbering.
const orvane::attendance::AttendanceKind& LeaveKind();

// The seven leave types of the list, in its order.
const QStringList& LeaveTypes();

class frmLeavedesk : public orvane::attendance::AttendanceForm {
public:
    explicit frmLeavedesk(QWidget* parent = nullptr);

    QComboBox* cbo請假類別 = nullptr;
    QLineEdit* txt請假工時1 = nullptr;
    QLineEdit* txt請假工時2 = nullptr;
    QLineEdit* txt說明 = nullptr;

protected:
    void setAddDefaults() override;
    void prepareDisplay() override;

private:
    void fillTypes();
};

} // namespace leavedesk
