#pragma once
// The job ticket "製版交製單": the plate lines of the chosen jobs copied into the work table
// 製版明細報表 (numbered from 1, each job padded to whole pages of four), read back through
// 製版交製單 (its columns by name) and laid out four lines a Letter page under the
// job's header; the fourth line of a page carries the closing block with the notes and
// billing grid, the imposition diagram, five remarks, the printing houses of the job's
// first three plate lines and the delivery date. Fill and read run in one transaction
// that is rolled back.
#include "shared/recordform/documentprint.h"
#include "shared/reports/arraylayout.h"
#include "shared/reports/reporttext.h"

#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "shared/core/records/companycard.h"

#include <QHash>
#include <array>
#include <memory>
#include <optional>

namespace jobdesk::printing {

const orvane::DocumentPrintSpec& JobTicketSpec();
// Throws db::Error.
report::Table ReadJobTicketRows(db::Connection& conn, const orvane::DocumentChoice& choice);

// The print: the company name, the rows, then preview or printer dialog (or output when
// given). No row gives "資料庫中沒有符合條件的資料!"; a failure its description under "印表錯誤".
orvane::DocumentPrintResult PrintJobTicket(bool preview, const orvane::DocumentChoice& choice, QWidget* parent,
                                   const orvane::DocumentOutput& output = {});

// The end of the job window's document prints once their rows are read (failure: the read
// failed): no row gives "資料庫中沒有符合條件的資料!" (訊息); otherwise the layout made of the
// rows is previewed, printed after the printer dialog or handed to output; a failure, of
// the read or of the layout, shows its description under errorTitle.
orvane::DocumentPrintResult ShowJobDocument(const report::Table& rows, std::optional<QString> failure,
                                    const orvane::DocumentLayoutFactory& makeLayout, bool preview, QWidget* parent,
                                    const orvane::DocumentOutput& output, const QString& errorTitle);

// The ticket's dates: "###/##/##" of a ROC date read as a number, "0930318" → "93/03/18".
inline constexpr auto TicketDate = &orvane::MaskedRocDate;

class rpt製版交製單 : public orvane::ArrayLayout, public orvane::CompanyHeaded {
public:
    rpt製版交製單();
    ~rpt製版交製單() override;

    static constexpr int kRowsPerPage = 4;
    static constexpr int kRowHeight = 452;
    static constexpr int kClosingHeight = 6930;

    // The 廠商簡稱 of the job's plate lines 1-3 into fld印刷廠1-3: read once per job and run,
    // on one connection for the run. A failure shows "取得印刷廠錯誤" and leaves them blank.
    void FillPrintingHouses(const QString& job);

protected:
    void ActiveReport_ReportStart() override;
    void ActiveReport_ReportEnd() override;
    void Detail_Format() override;

private:
    QString rawAt(QStringView column, int row) const;
    void showDiagram(const QString& name);

    std::unique_ptr<db::Connection> conn_;
    QHash<QString, std::array<QString, 3>> houses_;
};

} // namespace jobdesk::printing
