/*
 * Looks up single rows by a typed code or name and returns them as a LookupRow whose positions the
 * callers rely on. A finder that takes a connection lets db::Error through; its twin without one
 * opens a connection from ctx, calls the first and turns the error into a message and an empty
 * row. Most of the table finders share firstMatch, which trims texts and converts numbers. The
 * same pattern fills phrase combo boxes, while the company card and the purchase checks leave
 * errors to the caller.
 */
#include "shared/core/records/finders.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/hooks.h"
#include "shared/core/values/numbers.h"

#include "platform/db/db.h"

#include <QComboBox>

namespace orvane {
namespace {

QString trimmedText(const QVariant& v)
{
    return TrimBlanks(db::valueText(v));
}

// Runs a finder on a connection of its own; a failure is shown under the title and finds
// nothing.
template <typename F>
LookupRow findShowingFailure(const QString& errorTitle, F&& find)
{
    BusyScope busy;
    // Opening the connection is inside the try, so a failed connect is reported just like a failed
    // query. Only db::Error is handled; other exceptions pass through.
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        return find(conn);
    } catch (const db::Error& e) {
        showMessage(e.message(), MessageIcon::Critical, errorTitle, e.detail());
    }
    // After a failure the caller gets the same empty row as for no match, so it cannot tell the
    // two apart.
    return LookupRow{};
}

// The first row of a finder's statement (the text bound to both of its marks): each
// column trimmed, the numeric ones as the value of their text (empty reads 0).
LookupRow firstMatch(db::Connection& conn, const QString& sql, const QString& text, std::initializer_list<int> numeric)
{
    // The statement must hold exactly two marks, and each index in numeric must be a column it
    // selects. Without a match the numeric elements stay empty too, since the return comes before
    // they are converted.
    LookupRow out;
    const db::Rows rows = conn.query(sql, {text, text});
    if (rows.empty())
        return out;
    const db::Row& r = rows.first();
    for (int i = 0; i < r.size() && i < kLookupResultSize; ++i)
        out[size_t(i)] = TrimBlanks(r.text(i));
    // Runs after the text loop because it overwrites what that loop put in these elements.
    for (int i : numeric)
        out[size_t(i)] = DecimalText(r.number(i));
    return out;
}

} // namespace

// Searches a list in memory, row by row. The key is compared as given, so the caller trims it; an
// empty key matches a row whose code or name is present but blank.
LookupRow MatchRowInArray(const FieldRows& list, const QString& key)
{
    LookupRow out;
    // The search reads fields 0 and 1 without a further check, so both must exist.
    if (list.size() < 2)
        return out;
    // Field 0 sets the number of rows; a shorter field reads as null in the rows it lacks.
    const size_t rows = list[0].size();
    auto matches = [&](size_t field, size_t row) {
        const QVariant& v = row < list[field].size() ? list[field][row] : QVariant();
        return !v.isNull() && trimmedText(v) == key;
    };
    for (size_t r = 0; r < rows; ++r) {
        if (!matches(0, r) && !matches(1, r))
            continue;
        for (size_t f = 0; f < list.size() && f < out.size(); ++f)
            out[f] = r < list[f].size() ? trimmedText(list[f][r]) : QString();
        break;
    }
    return out;
}

// Built once and shared by reference. It ends after the table name, so a caller can append its own
// condition, and the column order is the element order callers index by.
const QString& EmployeeRowSelect()
{
    static const QString select = QStringLiteral(
        R"(select "員工代號", "員工姓名", "月薪", "日薪", "伙食津貼", "加班伙食", "全勤獎金", "加班費1", "加班費2",)"
        R"( "職務加給", "扣勞保費", "扣健保費", "所得稅", "事假", "病假", "福利金", "遲到扣款", "遲到扣款2", "曠職",)"
        R"( "停車費", "其他加項1", "其他加項2", "其他減項1", "其他減項2", "加班費3" from "員工資料")");
    return select;
}

// Fills just the first two elements; the other columns of EmployeeRowSelect are not read here.
LookupRow FindEmployee(db::Connection& conn, const QString& text)
{
    LookupRow out;
    const db::Rows rows = conn.query(
        QStringLiteral(R"(select "員工代號", "員工姓名" from "員工資料" where "員工代號" = ? or "員工姓名" = ?)"),
        {text, text});
    if (!rows.empty()) {
        out[0] = TrimBlanks(rows.first().text(0));
        out[1] = TrimBlanks(rows.first().text(1));
    }
    return out;
}

LookupRow FindEmployee(const QString& text)
{
    return findShowingFailure(QStringLiteral("依員工代號取得員工資料錯誤"), [&](db::Connection& c) { return FindEmployee(c, text); });
}

LookupRow FindVendor(db::Connection& conn, const QString& text)
{
    // Index 3 is 發票稅率 by its place in the select, so moving a column means changing the index as
    // well.
    return firstMatch(conn,
                      QStringLiteral(R"(select "廠商代號", "廠商簡稱", "電話1", "發票稅率", "傳真號碼", "通訊地址" from "廠商資料")"
                                     R"( where "廠商代號" = ? or "廠商簡稱" = ? limit 1)"),
                      text, {3});
}

LookupRow FindVendor(const QString& text)
{
    return findShowingFailure(QStringLiteral("依廠商代號取得廠商資料錯誤"), [&](db::Connection& c) { return FindVendor(c, text); });
}

LookupRow FindSupply(db::Connection& conn, const QString& text)
{
    // Indexes 2 and 3 are 進價 and 庫存, converted to numbers; the other columns stay trimmed text.
    return firstMatch(conn,
                      QStringLiteral(R"(select "物料代號", "物料名稱", "進價", "庫存", "規格", "單位" from "物料資料")"
                                     R"( where "物料代號" = ? or "物料名稱" = ? limit 1)"),
                      text, {2, 3});
}

LookupRow FindSupply(const QString& text)
{
    return findShowingFailure(QStringLiteral("依物料代號取得物料資料錯誤"), [&](db::Connection& c) { return FindSupply(c, text); });
}

LookupRow FindPlate(db::Connection& conn, const QString& text)
{
    return firstMatch(conn,
                      QStringLiteral(R"(select "代號", "版材規格", "庫存", "安全存量", "備註" from "版材資料")"
                                     R"( where "代號" = ? or "版材規格" = ? limit 1)"),
                      text, {2, 3});
}

LookupRow FindPlate(const QString& text)
{
    return findShowingFailure(QStringLiteral("依版材代號取得版材資料錯誤"), [&](db::Connection& c) { return FindPlate(c, text); });
}

// Does by hand what firstMatch does, because that helper binds the text twice and this statement
// has a single mark.
LookupRow FindPlateMaterial(db::Connection& conn, const QString& code)
{
    LookupRow out;
    const db::Rows rows = conn.query(
        QStringLiteral(R"(select "代號", "版材規格", "庫存", "安全存量", "備註" from "版材資料" where "代號" = ?)"), {code});
    if (rows.empty())
        return out;
    const db::Row& r = rows.first();
    for (int i = 0; i < 5; ++i)
        out[size_t(i)] = TrimBlanks(r.text(i));
    // Replaces the texts of 庫存 and 安全存量 from the loop above with their numeric values.
    out[2] = DecimalText(r.number(2));
    out[3] = DecimalText(r.number(3));
    return out;
}

LookupRow FindPlateMaterial(const QString& code)
{
    return findShowingFailure(QStringLiteral("依代號取得版材資料錯誤"),
                              [&](db::Connection& c) { return FindPlateMaterial(c, code); });
}

// The order must stay in step with customer::Field, whose values index the row: 發票稅率 is sixth here
// and TaxRate is 5. A column added to one has to be added at the same place in the other.
QStringList CustomerLookupColumns()
{
    return {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("電話1"),   QStringLiteral("傳真號碼"),
            QStringLiteral("聯絡人"),   QStringLiteral("發票稅率"), QStringLiteral("統一編號"), QStringLiteral("送貨地址1"),
            QStringLiteral("結帳日"),   QStringLiteral("業務代號"), QStringLiteral("業務人員"), QStringLiteral("廠務代號"),
            QStringLiteral("廠務人員"), QStringLiteral("客戶全銜")};
}

LookupRow FindCustomer(db::Connection& conn, const QString& text)
{
    QStringList columns;
    for (const QString& c : CustomerLookupColumns())
        columns << db::q(c);
    // No column is numeric here, so an empty 發票稅率 stays "", whereas FindVendor turns it into a
    // number.
    return firstMatch(conn,
                      QStringLiteral(R"(select %1 from "客戶資料" where "客戶代號" = ? or "客戶簡稱" = ? limit 1)")
                          .arg(columns.join(QStringLiteral(", "))),
                      text, {});
}

LookupRow FindCustomer(const QString& text, const QString& errorTitle)
{
    return findShowingFailure(errorTitle, [&](db::Connection& c) { return FindCustomer(c, text); });
}

// Compares the process exactly as passed, so blanks around it make it unknown; OutsourcingLocks
// trims before asking.
QString OutsourcingTable(const QString& process)
{
    if (process == u"分色")
        return QStringLiteral("分色外發資料");
    if (process == u"電腦")
        return QStringLiteral("電腦外發資料");
    if (process == u"打樣")
        return QStringLiteral("打樣外發資料");
    if (process == u"晒版")
        return QStringLiteral("晒版外發資料");
    return QString();
}

bool OutsourcingLocks(const db::Connection& conn, const QString& process, const QString& number)
{
    const QString table = OutsourcingTable(TrimBlanks(process));
    // An unknown process ends here, before any statement is sent.
    if (table.isEmpty())
        return false;
    // Only the 晒版 table is asked for 合計. The same flag guards reading column 1 below, which the
    // other selects do not have.
    const bool exposure = table == u"晒版外發資料";
    // The table name comes from the fixed map above.
    const QString sql = QStringLiteral(R"(select "金額"%1 from %2 where "採購單號" = ? limit 1)")
                            .arg(exposure ? QStringLiteral(R"(, "合計")") : QString(),
                                 db::Connection::quoteIdentifier(table));
    const db::Rows rows = conn.query(sql, {TrimBlanks(number)});
    if (rows.empty())
        return false;
    // A 晒版 order with 金額 0 and 合計 350 locks; for the other kinds 金額 alone decides.
    return rows.first().number(0) > 0 || (exposure && rows.first().number(1) > 0);
}

bool PurchaseHasPayments(const db::Connection& conn, const QString& purchaseNumber)
{
    // The statement selects the constant 1, so a valid value means that a row was found, whatever
    // the row holds.
    return conn
        .scalar(QStringLiteral(R"(select 1 from "付款銷帳明細" where "採購單號" = ? limit 1)"),
                {TrimBlanks(purchaseNumber)})
        .isValid();
}

// The pair is the element type that StoredImage::Queries holds, so it can join a batch of reads.
std::pair<QString, db::Params> PhrasesOfCategoryStatement(const QString& category)
{
    return {QStringLiteral(R"(select "內容" from "片語資料" where "類別" = ? order by "代號")"), {category}};
}

// Reads column 0, so it expects the rows of PhrasesOfCategoryStatement; no rows give an empty
// list.
QStringList PhraseTexts(const db::Rows& rows)
{
    QStringList out;
    for (const db::Row& r : rows)
        out << TrimBlanks(r.text(0));
    return out;
}

QStringList PhrasesOfCategory(db::Connection& conn, const QString& category)
{
    const auto [sql, params] = PhrasesOfCategoryStatement(category);
    return PhraseTexts(conn.query(sql, params));
}

void FillPhraseCombo(QComboBox* box, const QStringList& phrases, ComboText text)
{
    // Taken before clear(), which empties the edit text along with the list. A box that is not
    // editable ends with nothing selected, even when Keep is asked.
    const QString kept = box->currentText();
    box->clear();
    box->addItems(phrases);
    // Adding items to an empty list makes the first one current; the box's text is ours.
    if (box->isEditable())
        box->setEditText(text == ComboText::Keep ? kept : QString());
    else
        box->setCurrentIndex(-1);
}

void FillPhraseCombo(const QString& category, QComboBox* box, ComboText text)
{
    // A failed read leaves this empty and the fill still runs, so old phrases do not linger. The
    // inner block ends the busy state before the box is filled.
    QStringList phrases;
    {
        BusyScope busy;
        try {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            phrases = PhrasesOfCategory(conn, category);
        } catch (const db::Error& e) {
            showMessage(e.message(), MessageIcon::Critical, QStringLiteral("依類別項目取得片語資料錯誤"), e.detail());
        }
    }
    FillPhraseCombo(box, phrases, text);
}

// The select, the indexes below and the field order of CompanyCard must agree, since the card is
// filled by position.
std::optional<CompanyCard> ReadCompanyCard(db::Connection& conn)
{
    const db::Rows rows = conn.query(QStringLiteral(
        R"(select "公司名稱", "公司地址", "電話", "傳真", "請款名稱", "統一編號", "稅籍編號" from "Companycard" limit 1)"));
    if (rows.empty())
        return std::nullopt;
    const db::Row& r = rows.first();
    auto at = [&](int i) { return TrimBlanks(r.text(i)); };
    return CompanyCard{at(0), at(1), at(2), at(3), at(4), at(5), at(6)};
}

// Turns the missing row into an exception, so callers can use the card without checking it.
CompanyCard RequireCompanyCard(db::Connection& conn)
{
    std::optional<CompanyCard> card = ReadCompanyCard(conn);
    if (!card)
        throw db::Error(kNoCompanyCard, db::Error::Kind::NotFound);
    return std::move(*card);
}

// Works on its own copy, so the caller's card keeps the company name. An empty billing name gives
// an empty heading; the company name does not step in.
CompanyCard BillingHeading(CompanyCard card)
{
    card.name = card.billingName;
    return card;
}

} // namespace orvane
