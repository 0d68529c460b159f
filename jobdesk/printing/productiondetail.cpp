/*
 * Prints one job's production detail: it counts the job's rows, stops with a message when there
 * are none, and otherwise heads the layout with the company card and previews it or hands the
 * finished run to output.
 */
#include "jobdesk/printing/productiondetail.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/records/finders.h"
#include "shared/recordform/recordform.h"
#include "shared/reports/rptproductiondetail.h"

#include "platform/db/db.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

namespace jobdesk::printing {

using namespace orvane;

DocumentPrintResult PrintProductionDetail(QWidget* parent, const QString& jobNumber, const DocumentOutput& output)
{
    ui::WaitCursor wait;
    try {
        const QString job = TrimBlanks(jobNumber);
        CompanyCard company;
        {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            if (CountProductionDetail(conn, job) == 0) {
                // Restored by hand before each message or preview, because wait itself lives until
                // the function returns.
                wait.restore();
                ui::msgBox(QStringLiteral("查無任何資料!"), ui::Exclamation, QStringLiteral("訊息"));
                return DocumentPrintResult::NoRows;
            }
            company = BillingHeading(RequireCompanyCard(conn));
        }
        // The connection is closed by now; the layout gets the same trimmed job number that was
        // counted.
        rpt製作明細表 layout(job);
        layout.setCompany(company);
        wait.restore();
        if (output)
            output(layout.run());
        else
            report::preview(layout, parent);
        return DocumentPrintResult::Shown;
    } catch (const std::exception& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("列印製作明細表錯誤"));
        return DocumentPrintResult::Failed;
    }
}

} // namespace jobdesk::printing
