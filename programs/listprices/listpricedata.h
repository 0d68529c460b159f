#pragma once
// The list prices (牌價資料) and the customers' copies of them (客戶牌價). A customer's
// price list holds copies of list prices, found by 代號; every edit of a list price carries
// its code, description and unit into those copies, and deleting it deletes them, always
// in the transaction that writes the list price itself.
#include "platform/db/db.h"

#include <QString>
#include <QVariant>

namespace listprices {

// The number a typed unit price stores: the number at its start ("12.5" 12.5, "1.2.3" 1.2,
// "" and text without a number 0).
QVariant ListPriceValue(const QString& typed);

// The unit price as the window shows it: a plain number, no separators or fixed decimals,
// "0" for an empty value.
QString ListPriceText(const QVariant& stored);

// What an edit of a list price carries into the customers' copies; texts trimmed.
struct ListPriceCopy {
    QString 代號;
    QString 內容;
    QString 單位;
};

// Inside the caller's transaction (the list: schema::ListPriceCodeReferences): a new code
// rewrites 代號, 內容 and 單位 of every copy of `oldCode`; the same code rewrites 內容 and
// 單位 of the copies that differ. Each customer's 單價 and 備註 stay. Returns the number of
// copies written.
int CarryListPriceIntoCustomers(db::Connection& conn, const QString& oldCode, const ListPriceCopy& p);

// Inside the caller's transaction: every customer's copy of the code goes. Returns their
// number.
int DeleteCustomerCopies(db::Connection& conn, const QString& code);

} // namespace listprices
