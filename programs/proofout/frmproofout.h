#pragma once
// frmProofout: the proofing order window, an instance of the outsourcing template. Its
// header adds the paper class and method combos (phrase lists kept across orders), plates
// and colours, and two employees entered by name (外發人員, 晒版人員) with hidden codes;
// its lines are open proofing jobs, filled with the colours of plate line 1; saving marks
// step 6 of each job.
#include "rptproofout.h"

#include "shared/outsourcing/outsourcingform.h"

class QComboBox;

namespace proofout {

#ifndef Q_MOC_RUN // moc does not read enumerators outside the basic character set
// Grid columns, from 1.
enum Column { 工單單號 = 1, 印件名稱, 紙張, 正色, 反色, 特色, 備註, 結案 };
#endif


const orvane::OutsourcingSpec& ProofoutSpec();

// Plate line 序 1 of the job: 0 工單單號, 1 正版, 2 反版, 3 輪轉 (all empty when it has none).
// Throws db::Error.
orvane::LookupRow FindFirstPlateLine(db::Connection& conn, const QString& job);

class frmProofout : public orvane::OutsourcingForm {
public:
    explicit frmProofout(QWidget* parent = nullptr);

    QComboBox* cbo紙類 = nullptr;
    QComboBox* cbo方式1 = nullptr;
    QComboBox* cbo方式2 = nullptr;

    // The job fill of a line from the job columns of the lookup (Find… or the window).
    void FillJob(int row, const orvane::LookupRow& job);

protected:
    void beforeFirstMode() override;
    void setAddDefaults() override;
    void prepareSave() override;
    bool handleKey(ui::KeyDown& k) override;
    void postLine(db::Connection& conn, const QStringList& line, Posting p) override;

private:
    bool chooseJob(int row, const QString& key);
};

} // namespace proofout
