/*
 * Prints a document by reading its rows, building a layout from them and sending that to the
 * preview, the printer dialog or a caller's sink. DocumentPrint drives the whole run, and
 * ShowDocument picks the destination. Errors from reading and from showing land in the same two
 * strings, so one message at the end serves both.
 */
#include "documentprint.h"

#include "recordform.h"

#include "shared/core/session/context.h"

#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"

#include <optional>

namespace orvane {

report::Table ReadDocumentRows(db::Connection& conn, const DocumentPrintSpec& spec, const DocumentChoice& choice)
{
    return report::Table::fromRows(ReadDocumentPrintRows(conn, spec, choice));
}

void ShowDocument(report::Layout& layout, bool preview, QWidget* parent, const DocumentOutput& output)
{
    if (output) {
        const report::Document doc = layout.run();
        // With a sink no preview opens; the flag then only adds the hook call, made after the run
        // and before the sink gets the document.
        if (preview)
            report::passToLayoutHook(layout);
        output(doc);
    } else if (preview)
        report::preview(layout, parent);
    else
        report::printWithDialog(layout, parent);
}

DocumentPrintResult DocumentPrint(const DocumentPrintSpec& spec, const DocumentChoice& choice,
                                  const DocumentLayoutFactory& makeLayout, bool preview, QWidget* parent,
                                  const DocumentOutput& output)
{
    std::optional<QString> failure;
    QString failureDetail;
    report::Table rows;
    std::unique_ptr<report::Layout> layout;
    {
        // The block ends the hourglass before a message or the preview opens.
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            rows = ReadDocumentRows(conn, spec, choice);
            if (!rows.isEmpty())
                layout = makeLayout(rows);
        } catch (const std::exception& e) {
            failure = describeError(e);
            failureDetail = errorDetail(e);
        }
    }
    // A failed read also leaves rows empty, so the failure is tested first.
    if (!failure && rows.isEmpty()) {
        ui::msgBox(QStringLiteral("資料庫中沒有符合條件的資料!"), ui::Information, QStringLiteral("訊息"));
        return DocumentPrintResult::NoRows;
    }
    try {
        if (!failure && layout) {
            ShowDocument(*layout, preview, parent, output);
            return DocumentPrintResult::Shown;
        }
    } catch (const std::exception& e) {
        failure = describeError(e);
        failureDetail = errorDetail(e);
    }
    // Also reached when the factory returned null for rows that were read.
    ui::msgBox(failure.value_or(QString()), ui::Information, QStringLiteral("印表錯誤"), failureDetail);
    return DocumentPrintResult::Failed;
}

} // namespace orvane
