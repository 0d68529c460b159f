#include "frmmarkchart.h"

#include "shared/widgets/statuspanel.h"

#include <QLabel>

namespace markchart {

namespace {

constexpr int kWidth = 9000;  // client area, twips
constexpr int kHeight = 6600;

} // namespace

orvane::DetailGridSpec frmMarkchart::description()
{
    orvane::DetailGridSpec s;
    s.table = QStringLiteral("Markchart");
    s.columns = {QStringLiteral("開數"), QStringLiteral("公分"), QStringLiteral("備註")};
    s.loadOrder = QStringLiteral(R"("開數", "公分")");
    // A cut text stands as the entry: the table has no line that a cancelled edit would keep.
    s.rules = {
        {QStringLiteral("規格"), 50, QStringLiteral("最多只可輸入50個字!"), true},
        {QStringLiteral("公分"), 50, QStringLiteral("最多只可輸入50個字!"), true},
        {QStringLiteral("備註"), 100, QStringLiteral("最多只可輸入100個字!"), true},
    };
    s.dropF2 = false;
    // Two blank rows would collide on the key 開數 + 公分: blank rows are not saved.
    s.skipBlankRows = true;
    s.loadErrorTitle = QStringLiteral("錯誤");
    s.saveErrorTitle = QStringLiteral("更新錯誤");
    s.duplicateMessage = QStringLiteral("「規格」、「公分」重複!");
    return s;
}

frmMarkchart::frmMarkchart(QWidget* parent)
    : DetailGridWindow(description(),
                       {QStringLiteral("frmMarkchart"), QStringLiteral("Markchart"), {kWidth, kHeight},
                        {{QStringLiteral("規格"), 18}, {QStringLiteral("公分"), 14}, {QStringLiteral("備註"), 30}}},
                       parent)
{
    countPanel = orvane::AddCountAndDatePanels(statusBar(), QStringLiteral("筆數"), QStringLiteral("0"));
    rows().rowCountShown = [this](int n) { countPanel->setText(QString::number(n)); };
    finishLoading();
}

} // namespace markchart
