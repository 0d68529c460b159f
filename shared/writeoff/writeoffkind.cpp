#include "writeoffkind.h"

#include "shared/core/records/finders.h"
#include "shared/lookups/lookupwindow.h"

namespace orvane::writeoff {

const WriteOffKind& Receipts()
{
    static const WriteOffKind k{false,
                                QStringLiteral("Collectdesk"),
                                QStringLiteral("frmCollectdesk"),
                                ReceiptTables(),
                                QStringLiteral("客戶名稱:"),
                                QStringLiteral("客戶視窗"),
                                QStringLiteral("「客戶」、「日期」欄位不可為空白!"),
                                QStringLiteral("「銷帳單號」欄位不可為空白!"),
                                QStringLiteral("依客戶代號取得客戶資料錯誤"),
                                QStringLiteral("依客戶與請款年月取得未銷帳明細資料錯誤"),
                                QStringLiteral("印件名稱"),
                                QStringLiteral("單號"),
                                QStringLiteral("客戶"),
                                QStringLiteral("rpt收款銷帳明細表"),
                                QStringLiteral("收款銷帳明細表"),
                                {QStringLiteral("收款單號"), QStringLiteral("客        戶"), QStringLiteral("收款日期"),
                                 QStringLiteral("折  讓")},
                                [](const QString& key, QWidget* parent) {
                                    return OpenLookup<frm客戶輔助視窗_帳款>(key, parent);
                                },
                                [](const QString& text) {
                                    return FindCustomer(text, QStringLiteral("依客戶代號取得客戶資料錯誤"));
                                }};
    return k;
}

const WriteOffKind& Payments()
{
    static const WriteOffKind k{true,
                                QStringLiteral("Paymentdesk"),
                                QStringLiteral("frmPaymentdesk"),
                                PaymentTables(),
                                QStringLiteral("廠商名稱:"),
                                QStringLiteral("廠商視窗"),
                                QStringLiteral("「廠商」、「日期」欄位不可為空白!"),
                                QStringLiteral("「付款單號」欄位不可為空白!"),
                                QStringLiteral("依廠商代號取得廠商資料錯誤"),
                                QStringLiteral("依廠商與請款年月取得未銷帳明細資料錯誤"),
                                QStringLiteral("物料名稱"),
                                QStringLiteral("採購單號"),
                                QStringLiteral("廠商"),
                                QStringLiteral("rpt付款銷帳明細表"),
                                QStringLiteral("付款銷帳明細表"),
                                {QStringLiteral("付款單號"), QStringLiteral("廠        商"), QStringLiteral("付款日期"),
                                 QStringLiteral("折   讓")},
                                [](const QString& key, QWidget* parent) {
                                    return OpenLookup<frm廠商輔助視窗_帳款>(key, parent);
                                },
                                [](const QString& text) { return FindVendor(text); }};
    return k;
}

} // namespace orvane::writeoff
