#include "frminvoicemonths.h"

#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/widgets/statuspanel.h"

#include <QLabel>
#include <QStatusBar>

namespace invoicemonths {

namespace {

constexpr int kWidth = 6600;  // client area, twips
constexpr int kHeight = 6600;

// "990102" → "0990102": the period as seven digits; an empty entry stays empty.
QString periodFormat(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return text;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    return ok ? QStringLiteral("%1").arg(v, 7, 10, QLatin1Char('0')) : text;
}

} // namespace

orvane::DetailGridSpec frmInvoicemonths::description()
{
    orvane::DetailGridSpec s;
    s.table = QStringLiteral("Invoicemonths");
    s.columns = {QStringLiteral("發票月份"), QStringLiteral("發票號碼")};
    s.loadOrder = QStringLiteral(R"("發票月份", "發票號碼")");
    // A cut entry stands and counts: the edit is not cancelled.
    s.rules = {
        {QStringLiteral("發票月份"), 7, QStringLiteral("最多只可輸入7個字!"), true,
         [](int ch) { return orvane::FilterKey(ch, 1); }, {}, periodFormat},
        {QStringLiteral("發票號碼"), 10, QStringLiteral("最多只可輸入10個字!"), true,
         [](int ch) { return orvane::UpperCaseKey(ch); }},
    };
    s.dropF2 = false;
    // Rows emptied after they were filled are not written as blank rolls.
    s.skipBlankRows = true;
    s.loadErrorTitle = QStringLiteral("錯誤");
    s.saveErrorTitle = QStringLiteral("儲存錯誤");
    return s;
}

frmInvoicemonths::frmInvoicemonths(QWidget* parent)
    : DetailGridWindow(description(),
                       {QStringLiteral("frmInvoicemonths"), QStringLiteral("Invoicemonths"), {kWidth, kHeight},
                        {{QStringLiteral("發票月份"), 15}, {QStringLiteral("發票號碼"), 20}}},
                       parent)
{
    QStatusBar* bar = statusBar();
    orvane::AddStatusPanel(bar, QStringLiteral("Panel1"), orvane::TodayRocSlashed(), 1300);
    bar->addPermanentWidget(new QLabel(bar), 1);
    finishLoading();
}

} // namespace invoicemonths
