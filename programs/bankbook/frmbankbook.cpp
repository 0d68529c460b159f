#include "frmbankbook.h"

#include "rptbankroster.h"

#include "platform/ui/fonts.h"

#include <QLineEdit>

using orvane::ListColumn;
using orvane::QueryField;

orvane::RecordFormSpec frmBankbook::description()
{
    orvane::RecordFormSpec s;
    s.title = QStringLiteral("Bankbook");
    s.size = {11100, 6600};
    s.table = QStringLiteral("銀行資料");
    s.keyColumn = QStringLiteral("銀行代號");
    s.keyLimit = 4;
    s.captions = orvane::KeyCaptions::all(QStringLiteral("銀行代號"));
    s.firstKey = QStringLiteral("0001");
    s.requiredColumns = {QStringLiteral("銀行代號"), QStringLiteral("銀行名稱")};
    s.requiredMessage = QStringLiteral("「銀行代號」、「銀行名稱」欄位不可為空白!");
    s.focusColumn = QStringLiteral("銀行名稱");
    s.queryFields = {
        {QStringLiteral("銀行代號"), QStringLiteral("銀行代號:"), 4, QStringLiteral("銀行代號"), QueryField::BeginsWith},
        {QStringLiteral("銀行名稱"), QStringLiteral("銀行名稱:"), 50, QStringLiteral("銀行名稱"), QueryField::Contains},
        {QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), 50, QStringLiteral("通訊地址"), QueryField::Contains},
    };
    s.listColumns = {
        {QStringLiteral("銀行代號"), 1200},
        {QStringLiteral("銀行名稱"), 2500},
        {QStringLiteral("帳號"), 2200},
        {QStringLiteral("聯絡電話"), 2000},
        {QStringLiteral("傳真號碼"), 2000},
    };
    s.rangeLimit = 5;
    s.printOption = 1;
    return s;
}

frmBankbook::frmBankbook(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmBankbook"));
    struct Row {
        const char* column;
        const char* box;
        const char* caption;
        int limit;
        int width; // twips
    };
    const Row rows[] = {
        {"銀行代號", "txt銀行代號", "銀行代號:", 4, 1200},
        {"銀行名稱", "txt銀行名稱", "銀行名稱:", 20, 3600},
        {"帳號", "txt帳號", "帳　　號:", 16, 3000},
        {"聯絡電話", "txt聯絡電話", "聯絡電話:", 19, 3300},
        {"傳真號碼", "txt傳真號碼", "傳真號碼:", 19, 3300},
        {"通訊地址", "txt通訊地址", "通訊地址:", 100, 7500},
    };
    int top = 840;
    for (const Row& r : rows) {
        addTextField(QString::fromUtf8(r.column), QString::fromUtf8(r.box), QString::fromUtf8(r.caption), r.limit,
                     {1080, top, 1320, 360}, {2520, top, r.width, 360});
        top += 720;
    }
}

std::unique_ptr<report::Layout> frmBankbook::makeRoster()
{
    return std::make_unique<rpt銀行名冊資料表>();
}
