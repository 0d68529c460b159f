#pragma once
// The print of documents with lines (purchase orders, outsourcing orders, quotations): the
// rows of shared/core/records/documentrows.h as the layout's table, handed to the layout as
// one array and previewed, printed or passed to a sink.
#include "shared/core/records/documentrows.h"

#include "platform/report/table.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace report {
class Layout;
struct Document;
}

namespace orvane {

// ReadDocumentPrintRows as the table a layout prints. Throws db::Error.
report::Table ReadDocumentRows(db::Connection& conn, const DocumentPrintSpec& spec, const DocumentChoice& choice);

// The layout for the rows read (its 取得欲列印陣列資料 already called).
using DocumentLayoutFactory = std::function<std::unique_ptr<report::Layout>(const report::Table& rows)>;

enum class DocumentPrintResult { Shown, NoRows, Failed };

// Where a laid-out document goes instead of the preview or the printer dialog (a record
// form's outputDocument, with its print sink).
using DocumentOutput = std::function<void(const report::Document& doc)>;

// A laid-out document to output when one is given, else previewed modally or printed after
// the printer dialog. Throws what the layout or the printer throws.
void ShowDocument(report::Layout& layout, bool preview, QWidget* parent, const DocumentOutput& output);

// The whole print on an own connection, the hourglass meanwhile: no row gives
// "資料庫中沒有符合條件的資料!" (訊息); otherwise the layout is previewed modally, or printed
// after the printer dialog, or handed to output when one is given. Any error shows its
// description titled "印表錯誤".
DocumentPrintResult DocumentPrint(const DocumentPrintSpec& spec, const DocumentChoice& choice,
                                  const DocumentLayoutFactory& makeLayout, bool preview, QWidget* parent,
                                  const DocumentOutput& output = {});

} // namespace orvane
