#pragma once
// The employee window over 員工資料, in two variants: Personnelbook keeps the whole
// employee (personal data, pay rates, fixed monthly amounts, the four custom pay items);
// Staffbook shows the personal data only and carries the pay values it does not show
// through its hidden boxes, the third overtime rate aside, which it has no box for.
//
// A rename carries the code, and every edit save a changed name, into every table that
// names the employee (schema::EmployeeCodeReferences) in its own transaction; a delete is
// refused while any of them holds the code.
#include "shared/recordform/recordform.h"

#include <QString>
#include <QVariant>

class QFrame;

namespace staff {

enum class Variant { Personnelbook, Staffbook };

class EmployeeForm : public orvane::RecordForm {
public:
    // The window's description: table, key, messages, query fields, list columns, options.
    static orvane::RecordFormSpec description(Variant v);

    Variant variant() const { return variant_; }

    // Reads the captions of the custom pay items (first row of 自訂加項 and 自訂減項) and
    // shows the items that have one; the others stay hidden.
    void LoadCustomItemCaptions();

    // txt日薪 from the text of txt月薪: its leading number ÷ 30, whole, half away from zero.
    static QString DailyPay(const QString& monthlyPay);

protected:
    EmployeeForm(Variant v, QWidget* parent);

    void beforeFirstMode() override { LoadCustomItemCaptions(); }
    void prepareSave() override;
    bool checkRecord() override;
    void carryKey(db::Connection& conn, const QString& oldKey, const QString& newKey) override;
    void writeRecord(db::Connection& conn, const orvane::SaveRequest& s) override;
    void recordSaved(const orvane::SaveRequest&) override;
    void checkDelete(db::Connection& conn, const QString& key) override;
    void printPanelOpening() override;
    std::unique_ptr<report::Layout> makeRoster() override;
    bool handleKey(ui::KeyDown& k) override;

private:
    void buildRecordPanel();

    Variant variant_;
    QFrame* frame2_ = nullptr;     // Staffbook: holds the custom items, never shown
    QVariant passwordToStore_;     // the 密碼 of the row being written
};

} // namespace staff

class frmPersonnelbook : public staff::EmployeeForm {
public:
    explicit frmPersonnelbook(QWidget* parent = nullptr);
};

class frmStaffbook : public staff::EmployeeForm {
public:
    explicit frmStaffbook(QWidget* parent = nullptr);
};
