#pragma once
// Finding a row by a typed code or name without a lookup window, the phrase lists of combo
// boxes, and the company card that print-outs head with.
#include "shared/core/records/companycard.h"
#include "shared/core/records/lookuprow.h"

#include "platform/db/db.h"

#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class QComboBox;

namespace db {
class Connection;
}

namespace orvane {

// A loaded code list as a row copy gives it: first index the field, second the row.
using FieldRows = std::vector<std::vector<QVariant>>;

// The first row whose field 0 or field 1, trimmed, equals the key exactly (a null field
// never matches), every field trimmed with null as ""; all empty when none matches or the
// list has fewer than two fields. Fields beyond the 31 elements are not copied.
LookupRow MatchRowInArray(const FieldRows& list, const QString& key);

// The select of the employee lookup's 25 columns, in its order, over "員工資料" (no
// condition): the exact search of Paydesk reads the same row.
const QString& EmployeeRowSelect();

// The first employee whose 員工代號 or 員工姓名 equals the text (employees who left
// included): element 0 the code, 1 the name, trimmed. Throws db::Error.
LookupRow FindEmployee(db::Connection& conn, const QString& text);
// The same on a connection of its own; a failure is shown titled "依員工代號取得員工資料錯誤" and finds nothing.
LookupRow FindEmployee(const QString& text);

// The first vendor whose 廠商代號 or 廠商簡稱 equals the text, in the vendor window's
// layout: 0 the code, 1 the short name, 2 電話1, 3 the value of 發票稅率 (an empty rate
// reads as 0), 4 傳真號碼, 5 通訊地址. Throws db::Error.
LookupRow FindVendor(db::Connection& conn, const QString& text);
// The same on a connection of its own; a failure is shown titled "依廠商代號取得廠商資料錯誤" and finds nothing.
LookupRow FindVendor(const QString& text);
// The same finder under the name the dispatch window calls it by (a plant with its
// contact data).
inline LookupRow FindVendorContact(db::Connection& conn, const QString& text) { return FindVendor(conn, text); }
inline LookupRow FindVendorContact(const QString& text) { return FindVendor(text); }

// The first supply whose 物料代號 or 物料名稱 equals the text: 0 the code, 1 the name,
// 2 the value of 進價, 3 the value of 庫存, 4 規格, 5 單位. Throws db::Error.
LookupRow FindSupply(db::Connection& conn, const QString& text);
// The same on a connection of its own; a failure is shown titled "依物料代號取得物料資料錯誤" and finds nothing.
LookupRow FindSupply(const QString& text);

// The first plate material whose 代號 or 版材規格 equals the text: 0 the code,
// 1 版材規格, 2 the value of 庫存, 3 the value of 安全存量, 4 備註. Throws db::Error.
LookupRow FindPlate(db::Connection& conn, const QString& text);
// The same on a connection of its own; a failure is shown titled "依版材代號取得版材資料錯誤" and finds nothing.
LookupRow FindPlate(const QString& text);

// The plate material whose 代號 equals the code exactly (never by its size (規格), unlike
// FindPlate), in the same five elements. Throws db::Error.
LookupRow FindPlateMaterial(db::Connection& conn, const QString& code);
// The same on a connection of its own; a failure is shown titled "依代號取得版材資料錯誤" and finds nothing.
LookupRow FindPlateMaterial(const QString& code);

// A customer's lookup row, as FindCustomer and the customer lookup windows give it: the
// columns of 客戶資料 CustomerLookupColumns() names, in order, read by these names.
namespace customer {
enum Field : size_t {
    Code,           // 客戶代號
    ShortName,      // 客戶簡稱
    Phone,          // 電話1
    Fax,            // 傳真號碼
    Contact,        // 聯絡人
    TaxRate,        // 發票稅率
    TaxId,          // 統一編號
    Address,        // 送貨地址1
    ClosingDay,     // 結帳日
    SalesCode,      // 業務代號
    SalesName,      // 業務人員
    ProductionCode, // 廠務代號
    ProductionName, // 廠務人員
    FullName,       // 客戶全銜
};
} // namespace customer
QStringList CustomerLookupColumns();

// The first customer whose 客戶代號 or 客戶簡稱 equals the text, its lookup row (each
// element trimmed). Throws db::Error.
LookupRow FindCustomer(db::Connection& conn, const QString& text);
// The same on a connection of its own; a failure is shown under the caller's title and finds nothing.
LookupRow FindCustomer(const QString& text, const QString& errorTitle);

// Whether a payment write-off line (付款銷帳明細) names the purchase (key trimmed).
// Throws db::Error.
bool PurchaseHasPayments(const db::Connection& conn, const QString& purchaseNumber);

// The outsourcing order table of a purchase's 流程, from a fixed map of the four kinds
// ("分色", "電腦", "打樣", "晒版"); "" for any other (or no) process.
QString OutsourcingTable(const QString& process);

// Whether the outsourcing order of that kind still holds the number with an amount above 0
// (金額; for plate exposure 合計 too). An unknown process never locks. Throws db::Error.
bool OutsourcingLocks(const db::Connection& conn, const QString& process, const QString& number);


// The trimmed 內容 of the phrases of a category (片語資料.類別 equal), in 代號 order; the
// statement alone, for a window that sends it with its other first reads, and its answer read.
QStringList PhrasesOfCategory(db::Connection& conn, const QString& category);
std::pair<QString, db::Params> PhrasesOfCategoryStatement(const QString& category);
QStringList PhraseTexts(const db::Rows& rows);

enum class ComboText { Clear, Keep };
// Replaces the combo box's list by the category's phrases; its own text is emptied too
// unless Keep is asked. A failure is shown titled "依類別項目取得片語資料錯誤" and leaves
// the list empty.
void FillPhraseCombo(const QString& category, QComboBox* box, ComboText text = ComboText::Clear);
inline void FillPhraseList(const QString& category, QComboBox* box) { FillPhraseCombo(category, box, ComboText::Keep); }
// The same with the phrases already read.
void FillPhraseCombo(QComboBox* box, const QStringList& phrases, ComboText text);


} // namespace orvane
