/*
 * Describes the bank table to the shared RecordForm and supplies the roster it prints. The static
 * description() is evaluated first, as the argument of the base constructor; the text boxes are
 * added after that, under the table's column names. The roster is built only when makeRoster() is
 * called.
 */
#include "frmbankbook.h"

#include "rptbankroster.h"

#include "platform/ui/fonts.h"

#include <QLineEdit>

using orvane::QueryField;

namespace bankbook {

orvane::RecordFormSpec frmBankbook::description()
{
    orvane::RecordFormSpec s =
        orvane::MasterSpec(QStringLiteral("Bankbook"), QStringLiteral("銀行資料"), QStringLiteral("銀行代號"), 4,
                           {QStringLiteral("銀行代號"), QStringLiteral("銀行名稱")}, QStringLiteral("銀行名稱"));
    // The code proposed while the table is still empty.
    s.firstKey = QStringLiteral("0001");
    // The code is matched from its start, the name and address anywhere: 01 finds 0101 but not
    // 0001. The address can be searched although the list below does not show it.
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
    addTextFields(
        {
            {"銀行代號", "txt銀行代號", "銀行代號:", 4, 1200},
            {"銀行名稱", "txt銀行名稱", "銀行名稱:", 20, 3600},
            {"帳號", "txt帳號", "帳　　號:", 16, 3000},
            {"聯絡電話", "txt聯絡電話", "聯絡電話:", 19, 3300},
            {"傳真號碼", "txt傳真號碼", "傳真號碼:", 19, 3300},
            {"通訊地址", "txt通訊地址", "通訊地址:", 100, 7500},
        },
        840, 720);
}

// Makes a new layout from the current print request on each call and hands its ownership to the
// caller.
std::unique_ptr<report::Layout> frmBankbook::makeRoster()
{
    return std::make_unique<rpt銀行名冊資料表>(printRequest());
}

} // namespace bankbook
