/*
 * Fills in the two descriptions that let one window serve both customers and vendors. Receipts and
 * Payments build theirs on the first call and then hand out the same constant object, so a caller
 * may keep the reference. Besides texts, a description carries the table names from the store and
 * two functions that tie it to its own lookup window and finder.
 */
#include "writeoffkind.h"

#include "shared/core/records/finders.h"
#include "shared/lookups/lookupwindow.h"

namespace orvane::writeoff {

const WriteOffKind& Receipts()
{
    // Designated initialisers have to follow the order in which WriteOffKind declares its fields.
    // A field left out still compiles and takes its default, which for chooseOpen or find is an
    // empty function that throws when called.
    static const WriteOffKind k{
        .payments = false,
        .program = QStringLiteral("Collectdesk"),
        .window = QStringLiteral("frmCollectdesk"),
        .tables = ReceiptTables(),
        .codeCaption = QStringLiteral("客戶名稱:"),
        .lookupTip = QStringLiteral("客戶視窗"),
        .requiredMessage = QStringLiteral("「客戶」、「日期」欄位不可為空白!"),
        .emptyNumber = QStringLiteral("「銷帳單號」欄位不可為空白!"),
        .fetchTitle = QStringLiteral("依客戶代號取得客戶資料錯誤"),
        .openItemsTitle = QStringLiteral("依客戶與請款年月取得未銷帳明細資料錯誤"),
        .itemInfo = QStringLiteral("印件名稱"),
        .itemHeading = QStringLiteral("單號"),
        .queryParty = QStringLiteral("客戶"),
        .layout = QStringLiteral("rpt收款銷帳明細表"),
        .listTitle = QStringLiteral("收款銷帳明細表"),
        .listHeadings = {QStringLiteral("收款單號"), QStringLiteral("客        戶"), QStringLiteral("收款日期"),
                          QStringLiteral("折  讓")},
        .chooseOpen = [](const QString& key, QWidget* parent) {
            return OpenLookup<frm客戶輔助視窗_帳款>(key, parent);
        },
        .find = [](const QString& text) {
            // Same text as fetchTitle, written out again, so a change of wording belongs in both
            // places.
            return FindCustomer(text, QStringLiteral("依客戶代號取得客戶資料錯誤"));
        },
    };
    return k;
}

const WriteOffKind& Payments()
{
    // The payments flag stands here and in PaymentTables; the two must agree, because the store
    // picks its item statement by the one in tables.
    static const WriteOffKind k{
        .payments = true,
        .program = QStringLiteral("Paymentdesk"),
        .window = QStringLiteral("frmPaymentdesk"),
        .tables = PaymentTables(),
        .codeCaption = QStringLiteral("廠商名稱:"),
        .lookupTip = QStringLiteral("廠商視窗"),
        .requiredMessage = QStringLiteral("「廠商」、「日期」欄位不可為空白!"),
        .emptyNumber = QStringLiteral("「付款單號」欄位不可為空白!"),
        .fetchTitle = QStringLiteral("依廠商代號取得廠商資料錯誤"),
        .openItemsTitle = QStringLiteral("依廠商與請款年月取得未銷帳明細資料錯誤"),
        .itemInfo = QStringLiteral("物料名稱"),
        .itemHeading = QStringLiteral("採購單號"),
        .queryParty = QStringLiteral("廠商"),
        .layout = QStringLiteral("rpt付款銷帳明細表"),
        .listTitle = QStringLiteral("付款銷帳明細表"),
        .listHeadings = {QStringLiteral("付款單號"), QStringLiteral("廠        商"), QStringLiteral("付款日期"),
                          QStringLiteral("折   讓")},
        .chooseOpen = [](const QString& key, QWidget* parent) {
            return OpenLookup<frm廠商輔助視窗_帳款>(key, parent);
        },
        .find = [](const QString& text) { return FindVendor(text); },
    };
    return k;
}

} // namespace orvane::writeoff
