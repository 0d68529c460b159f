#pragma once
// The delivery note "送貨簽認單" of one job: its priced lines copied into the work table
// 製版批價明細報表 (numbered from 1, padded with blank rows to whole pages of eight), read
// back through 送貨單(製版) and laid out eight rows a half-letter page, each page closing
// with the total (or "接 下 頁") and the two signature boxes. The fill and the read run in
// one transaction that is rolled back, so no workstation sees another's rows.
#include "shared/recordform/documentprint.h"
#include "shared/reports/arraylayout.h"

#include "platform/report/layout.h"
#include "platform/report/table.h"
#include "shared/core/records/companycard.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace jobdesk::pricing {

const orvane::DocumentPrintSpec& DeliveryNoteSpec();
// The rows of the job's note, positions 0-18 of 送貨單(製版). Throws db::Error.
report::Table ReadDeliveryNoteRows(db::Connection& conn, const QString& job);

// The check before the chooser: fills the work table for the job (and leaves nothing
// behind). DataStatus::Done when it could be filled, Failed when not ("儲存送貨單資料錯誤"
// shown).
int WriteDeliveryNoteWorkTable(const QString& job);
// The toolbar's 送貨單 and 套表: the check, then the chooser for the job.
void OpenDeliveryNoteChooser(const QString& job, QWidget* parent);

// The print: the company card into the company globals, the rows of the job laid out with
// or without amounts, then preview or printer dialog (or output when given). No row gives
// "資料庫中沒有符合條件的資料!"; any failure its description under "送貨單錯誤".
orvane::DocumentPrintResult PrintDeliveryNote(const QString& job, bool preview, bool withAmounts, QWidget* parent,
                                              const orvane::DocumentOutput& output = {});

// "93/01/15" of "0930115": the year without leading zeros.
QString SlashedRocDate(const QString& roc);

class rpt送貨單_製版_xp : public orvane::ArrayLayout, public orvane::CompanyHeaded {
public:
    // withAmounts: unit prices, amounts and the total printed (else left out).
    explicit rpt送貨單_製版_xp(bool withAmounts = true);

    static constexpr int kRowsPerPage = 8;
    static constexpr int kRowHeight = 300;
    static constexpr int kClosingHeight = 1530;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;

private:
    bool withAmounts_;
    int PageNumber = 1;
};

// frm送貨單選擇畫面: the note of one job, with or without amounts, print or preview; stays
// open until 回前畫面.
class frm送貨單選擇畫面 : public QDialog {
public:
    explicit frm送貨單選擇畫面(const QString& job, QWidget* parent = nullptr);

    QGroupBox* SSFrame1;
    QRadioButton* sopt選擇報表[2];
    QPushButton* ssc列印;
    QPushButton* ssc預覽列印;
    QPushButton* ssc回前畫面;

    // Where the print goes in place of the preview or printer (tests).
    orvane::DocumentOutput output;

private:
    void optionChosen();
    QString job_;
};

} // namespace jobdesk::pricing
