#pragma once
// The printing house and gripper of a plate line: frm咬口 (the line's house, typed or
// chosen) and frm咬口視窗 (the printing houses and, for the highlighted one, its grippers).
// frm咬口 takes the line's values and hands them back (line()); the house window takes its
// filter and hands back the chosen gripper row.
#include "shared/core/records/lookuprow.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Connection;
class Rows;
}
namespace grid {
class ListGrid;
}

namespace jobdesk {

// 廠商代號 and 廠商簡稱 of the vendors whose 營業性質 begins with "印刷廠" and whose code or
// short name begins with the filter, by code; all printing houses when none matches.
db::Rows PrintingHouses(const db::Connection& conn, const QString& filter);
// 廠商代號, 廠商簡稱, 規格, 咬口, 備註 of a house's grippers, by 序.
db::Rows Grippers(const db::Connection& conn, const QString& vendorCode);

class frm咬口視窗 : public QDialog {
public:
    explicit frm咬口視窗(const QString& key, QWidget* parent = nullptr);
    QLabel* Label1;
    QLineEdit* txt篩選;
    QPushButton* scmd確定;
    grid::ListGrid* MSHFlexGrid1;
    grid::ListGrid* MSHFlexGrid2;

    void FillPrintingHouseList(const QString& filter);
    void FillGripperList(const QString& code);
    void chooseGripper(int row);
    // The chosen gripper row (廠商代號, 廠商簡稱, 規格, 咬口, 備註); all empty until one is.
    const orvane::LookupRow& result() const { return result_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString key_;
    orvane::LookupRow result_{};
    bool firstActivation_ = true;
    int shownRow_ = 1;
};

// One plate line's printing house and gripper, handed to frm咬口 and back.
struct GripperLine {
    QString gripper;          // 咬口
    QString vendorCode;       // 廠商代號 of the printing house
    QString vendorName;       // 廠商簡稱
    QString gripperSpec;      // 咬口規格
    bool dispatched = false;  // the line was dispatched or sent out: read only
};

class frm咬口 : public QDialog {
public:
    explicit frm咬口(const GripperLine& line, QWidget* parent = nullptr);
    QFrame* Frame1;
    QLabel* lbl業務;
    QLineEdit* txt廠商代號;
    QToolButton* scmd廠商代號;
    QLabel* lbl廠商簡稱;
    QPushButton* scmd確定;

    void lookUp();
    void 確定();

    // The line: a gripper chosen counts at once, the house only with 確定.
    const GripperLine& line() const { return line_; }

private:
    GripperLine line_;
};

} // namespace jobdesk
