#pragma once
// What sets Collectdesk and Paymentdesk apart: the program and window names, the store's
// tables, the captions and messages that name customers or vendors, the lookup of open
// counterparties and the list's layout. Everything else is one window.
#include "writeoffstore.h"

#include "shared/core/records/lookuprow.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace orvane::writeoff {

struct WriteOffKind {
    bool payments = false;
    QString program;          // "Collectdesk": the window's caption
    QString window;           // "frmCollectdesk"
    WriteOffTables tables;
    QString codeCaption;      // "客戶名稱:"
    QString lookupTip;        // "客戶視窗"
    QString requiredMessage;  // "「客戶」、「日期」欄位不可為空白!"
    QString emptyNumber;      // "「銷帳單號」欄位不可為空白!"
    QString fetchTitle;       // "依客戶代號取得客戶資料錯誤"
    QString openItemsTitle;   // "依客戶與請款年月取得未銷帳明細資料錯誤"
    QString itemInfo;         // the strip's item label: "印件名稱" / "物料名稱"
    QString itemHeading;      // grid column 2: "單號" / "採購單號"
    QString queryParty;       // the query list's counterparty column: "客戶" / "廠商"
    QString layout;           // "rpt收款銷帳明細表"
    QString listTitle;        // "收款銷帳明細表"
    QStringList listHeadings; // the list's captions of columns 1, 2, 3 and 7
    // The counterparty with an open balance chosen in the lookup opened on the key.
    std::function<std::optional<LookupRow>(const QString& key, QWidget* parent)> chooseOpen;
    // The counterparty whose code or short name equals the text (shows its own failure).
    std::function<LookupRow(const QString& text)> find;
};

const WriteOffKind& Receipts();
const WriteOffKind& Payments();

} // namespace orvane::writeoff
