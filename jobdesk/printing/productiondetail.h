#pragma once
// The production detail of the job number typed in the job window, previewed under the
// company's 請款名稱. A job without work periods (or an empty number) gives "查無任何資料!".
#include "shared/recordform/documentprint.h"

#include <QString>

class QWidget;

namespace jobdesk::printing {

// output, when given, takes the document in place of the preview (tests).
orvane::DocumentPrintResult PrintProductionDetail(QWidget* parent, const QString& jobNumber,
                                          const orvane::DocumentOutput& output = {});

} // namespace jobdesk::printing
