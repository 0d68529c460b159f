#pragma once
// frmExposeout: the plate-exposure order window, an instance of the outsourcing template.
// Its lines name plate lines of jobs (chosen in the two-list job and plate lookup), are
// priced per plate and give the order's 合計, 稅額 and 總計; the linked purchase carries
// one line per order line; saving sets 製版明細.晒版外發 of each named plate line.
#include "shared/outsourcing/orderformlayout.h"
#include "shared/outsourcing/outsourcingform.h"

class QLabel;

namespace exposeout {

// Grid columns, from 1 (kept from moc, which cannot read the names).
#ifndef Q_MOC_RUN
enum Column { 工單單號 = 1, 序, 印件名稱, 拼版方式, 版材, 印刷廠, 版數, 單價, 小計, 備註, 廠商代號, 結案 };
#endif

const orvane::OutsourcingSpec& ExposeoutSpec();
// The exposure order form's face: the seven line columns of rpt晒版外發單.
const orvane::OrderFormFace& ExposureFormFace();

class rpt晒版外發單 : public orvane::OrderFormLayout {
public:
    rpt晒版外發單();
};

class frmExposeout : public orvane::OutsourcingForm {
public:
    explicit frmExposeout(QWidget* parent = nullptr);

    QLabel* lbl合計 = nullptr;
    QLabel* lbl稅額 = nullptr;
    QLabel* lbl總計 = nullptr;

    // 合計 of 小計 over rows 1 to LineCount, 稅額 by TaxRate rounded whole, 總計.
    void RecomputeTotals() override;
    orvane::OutsourcingAmounts amounts() const override;

protected:
    void headerValues(QStringList& columns, db::Params& values, const orvane::OutsourcingAmounts& a) const override;
    void showHeader(const db::Row& row) override;
    std::vector<orvane::LinkedPurchaseLine> purchaseLines(const orvane::GridLines& lines,
                                                          const orvane::OutsourcingAmounts& a) const override;
    void postLine(db::Connection& conn, const QStringList& line, Posting p) override;

private:
    bool fillFromLookup(int row);
};

} // namespace exposeout
