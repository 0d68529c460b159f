/*
 * Holds the rules for stored invoices and the statements that write, choose and print them. Small
 * functions bring amounts and dates to their stored form; an invoice is then written as one header
 * row and numbered line rows tied to it by 發票號碼. Saving, deleting, marking as printed and storing
 * offsets each run in their own transaction, while WriteInvoice leaves that to its caller.
 * ChosenInvoices and InvoicePrintSpec both leave out voided invoices and have to keep the same
 * condition.
 */
#include "invoices.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/records/finders.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/records/printrange.h"

#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace invoprint {

InvoiceTax ComputeInvoiceTax(orvane::Money total, const QString& kind)
{
    InvoiceTax t;
    // A total of 1200 marked 應稅 gives tax 60 and grand total 1260. The kind is compared without
    // trimming, so it has to arrive without padding to be taxed.
    t.tax = kind == QStringLiteral("應稅") ? orvane::TaxAmount(total, 5) : 0;
    t.grand = total + t.tax;
    return t;
}

QString LineAmount(const QString& quantity, const QString& price)
{
    // The product is made from decimal texts: 2.5 × 480 gives 1200. When no product comes back the
    // amount is "0", so the caller gets a text in either case.
    return orvane::MultiplyDecimalTexts(orvane::DecimalOfText(quantity), orvane::DecimalOfText(price), 0)
        .value_or(QStringLiteral("0"));
}

std::optional<QString> EntryDateText(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression dashed(QStringLiteral("^([0-9]{3})-([0-9]{2})-([0-9]{2})$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6,7}$"));
    // Both accepted shapes are brought to seven digits first, so one date check and one way of
    // writing serve them: "990510" becomes "0990510" and is returned as "099-05-10".
    QString roc;
    if (const auto m = dashed.match(t); m.hasMatch())
        roc = m.captured(1) + m.captured(2) + m.captured(3);
    else if (digits.match(t).hasMatch())
        roc = orvane::PadRocDate(t, 7);
    else
        return std::nullopt;
    if (orvane::CheckRocDate(roc) != 0)
        return std::nullopt;
    return roc.left(3) + QLatin1Char('-') + roc.mid(3, 2) + QLatin1Char('-') + roc.right(2);
}

std::optional<QString> BillingMonthText(const QString& text)
{
    const QString t = orvane::PadRocDate(text.trimmed(), 5);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{5}$"));
    // The month is tested through its first day: "11305" is checked as "1130501", and a month 13
    // fails there.
    if (!digits.match(t).hasMatch() || orvane::CheckRocDate(t + QStringLiteral("01")) != 0)
        return std::nullopt;
    return t;
}

void SaveInvoice(db::Connection& conn, const Invoice& inv, bool adding, const QString& oldKey)
{
    db::Transaction tx(conn);
    WriteInvoice(conn, inv, adding, oldKey);
    tx.commit();
}

void WriteInvoice(db::Connection& conn, const Invoice& inv, bool adding, const QString& oldKey)
{
    // Invoice carries no printed flag, so the stored one is read before its row is deleted below.
    // A new invoice, or one not found under oldKey, is written as "N".
    QString printed = QStringLiteral("N");
    if (!adding) {
        const db::Rows stored = conn.query(R"(select "列印" from "Invoprint" where "發票號碼" = ?)", {oldKey});
        if (!stored.empty() && orvane::TrimBlanks(stored.first().text(0)) == u"Y")
            printed = QStringLiteral("Y");
        // The old rows go first: with an unchanged number the insert would otherwise meet its own
        // stored key. This is also why the caller needs a transaction, as a failed insert must
        // bring them back.
        conn.exec(R"(delete from "發票明細" where "發票號碼" = ?)", {oldKey});
        conn.exec(R"(delete from "Invoprint" where "發票號碼" = ?)", {oldKey});
    }
    auto t = [](const QString& s) { return orvane::TrimBlanks(s); };
    // Trimmed once and used for header and lines alike, so that the lines match their header.
    const QString number = t(inv.number);
    conn.exec(db::insertStatement(QStringLiteral("Invoprint"),
                                  {QStringLiteral("發票號碼"), QStringLiteral("建檔日期"), QStringLiteral("發票月份"),
                                   QStringLiteral("建檔時間"), QStringLiteral("客戶代號"), QStringLiteral("客戶全銜"),
                                   QStringLiteral("統一編號"), QStringLiteral("課稅別"), QStringLiteral("作廢"),
                                   QStringLiteral("請款年月"), QStringLiteral("合計"), QStringLiteral("稅額"),
                                   QStringLiteral("總計"), QStringLiteral("備註1"), QStringLiteral("備註2"),
                                   QStringLiteral("備註3"), QStringLiteral("列印")}),
              {number, t(inv.entryDate), t(inv.period), t(inv.entryTime), t(inv.customer), t(inv.title),
               t(inv.taxId), t(inv.taxKind), t(inv.voided), t(inv.billingMonth),
               orvane::MoneyToDouble(inv.total), orvane::MoneyToDouble(inv.tax), orvane::MoneyToDouble(inv.grand),
               t(inv.remark1), t(inv.remark2), t(inv.remark3), printed});
    db::Statement line = conn.prepare(db::insertStatement(
        QStringLiteral("發票明細"), {QStringLiteral("品名代號"), QStringLiteral("發票品名"), QStringLiteral("數量"),
                                     QStringLiteral("單價"), QStringLiteral("金額"), QStringLiteral("序"),
                                     QStringLiteral("發票號碼")}));
    int seq = 0;
    for (const InvoiceLine& l : inv.lines) {
        // The pre-increment starts 序 at 1 and follows the order of inv.lines; two lines get 1 and
        // 2.
        line.exec({t(l.code), t(l.name), orvane::ValueOfText(l.quantity), orvane::ValueOfText(l.price),
                   orvane::ValueOfText(l.amount), ++seq, number});
    }
}

void DeleteInvoice(db::Connection& conn, const QString& number)
{
    db::Transaction tx(conn);
    conn.exec(R"(delete from "發票明細" where "發票號碼" = ?)", {number});
    conn.exec(R"(delete from "Invoprint" where "發票號碼" = ?)", {number});
    tx.commit();
}

QStringList ChosenInvoices(const db::Connection& conn, const InvoiceChoice& choice)
{
    // The fixed condition comes first so that further ones can be added with "and"; a voided
    // number chosen singly therefore gives an empty list.
    QString sql = QStringLiteral(R"(select "發票號碼" from "Invoprint" where "作廢" = 'N')");
    db::Params p;
    if (choice.kind == InvoiceChoice::Single) {
        sql += QStringLiteral(R"( and "發票號碼" = ?)");
        p = {choice.from};
    } else if (choice.kind == InvoiceChoice::Range) {
        sql += QStringLiteral(R"( and "發票號碼" >= ?)");
        p = {choice.from};
        // The print's own rule: an empty upper bound or a run of "z" leaves the range open.
        if (!orvane::IsOpenUpperBound(choice.to)) {
            sql += QStringLiteral(R"( and "發票號碼" <= ?)");
            p.push_back(choice.to);
        }
    }
    sql += QStringLiteral(R"( order by "發票號碼")");
    QStringList out;
    for (const db::Row& r : conn.query(sql, p))
        out << r.text(0);
    return out;
}

void MarkInvoicesPrinted(db::Connection& conn, const QStringList& numbers)
{
    db::Transaction tx(conn);
    db::Statement mark = conn.prepare(R"(update "Invoprint" set "列印" = 'Y' where "發票號碼" = ?)");
    // One prepared update serves all the numbers; an empty list commits without marking anything.
    for (const QString& n : numbers)
        mark.exec({n});
    tx.commit();
}

orvane::DocumentPrintSpec InvoicePrintSpec()
{
    orvane::DocumentPrintSpec s;
    s.headerTable = QStringLiteral("Invoprint");
    s.keyColumn = QStringLiteral("發票號碼");
    s.lineTable = QStringLiteral("發票明細");
    s.workTable = QStringLiteral("發票明細報表");
    s.view = QStringLiteral("Invoprint查詢");
    s.lineColumns = {QStringLiteral("品名代號"), QStringLiteral("發票品名"), QStringLiteral("數量"),
                     QStringLiteral("單價"), QStringLiteral("金額")};
    // Has to equal rptInvoprint_xp::kLinesPerPage, because the layout finds the end of a page by
    // counting rows in fours; with another value here, rows of two invoices could share a page.
    s.rowsPerPage = 4;
    // Repeats the condition of ChosenInvoices, so that the invoices printed and those listed stay
    // the same.
    s.documentCondition = QStringLiteral(R"("作廢" = 'N')");
    return s;
}

orvane::DocumentChoice DocumentChoiceOf(const InvoiceChoice& choice)
{
    switch (choice.kind) {
    case InvoiceChoice::Single:
        return {orvane::DocumentChoice::Single, choice.from, {}};
    case InvoiceChoice::All:
        return {orvane::DocumentChoice::All, {}, {}};
    case InvoiceChoice::Range:
        break;
    }
    return {orvane::DocumentChoice::Range, choice.from, choice.to};
}

PrintGlobals ReadPrintGlobals(db::Connection& conn)
{
    const orvane::CompanyCard card = orvane::RequireCompanyCard(conn);
    PrintGlobals g;
    g.companyName = card.name;
    g.companyAddress = card.address;
    g.companyPhone = card.phone;
    g.companyFax = card.fax;
    g.companyTaxId = card.businessNumber;
    const db::Rows offsets = conn.query(R"(select "上邊界", "左邊界" from "發票設定")");
    if (!offsets.empty()) {
        // The row's texts as they are, empty ones too: the layout applies its defaults.
        g.topOffset = orvane::TrimBlanks(offsets.first().text(0));
        g.leftOffset = orvane::TrimBlanks(offsets.first().text(1));
    }
    return g;
}

Offsets ReadOffsets(const db::Connection& conn)
{
    Offsets o;
    const db::Rows rows = conn.query(R"(select "上邊界", "左邊界" from "發票設定")");
    if (!rows.empty()) {
        o.top = orvane::TrimBlanks(rows.first().text(0));
        o.left = orvane::TrimBlanks(rows.first().text(1));
    }
    // Each offset gets its default separately: a row with an empty top and left "120" gives "400"
    // and "120".
    if (o.top.isEmpty())
        o.top = QStringLiteral("400");
    if (o.left.isEmpty())
        o.left = QStringLiteral("0");
    return o;
}

void SaveOffsets(db::Connection& conn, const Offsets& o)
{
    db::Transaction tx(conn);
    // The one row: two saves take turns, each replacing what the other left.
    conn.serialiseOn(QStringLiteral("row:發票設定"));
    // Without the turn-taking, two saves could each delete and then each insert, leaving two rows
    // where the readers take the first.
    conn.exec(R"(delete from "發票設定")");
    conn.exec(db::insertStatement(QStringLiteral("發票設定"), {QStringLiteral("上邊界"), QStringLiteral("左邊界")}),
              {orvane::TrimBlanks(o.top), orvane::TrimBlanks(o.left)});
    tx.commit();
}

InvoiceQuery BuildInvoiceQuery(int option, const QString& text, const QString& from, const QString& to)
{
    using orvane::ListWhere;
    const QString selectFrom =
        QStringLiteral(R"(select i."發票號碼", i."建檔日期", c."客戶簡稱" as "客戶", i."請款年月", i."課稅別", i."作廢",)"
                       R"( i."合計", i."稅額", i."總計", i."發票月份", i."發票號碼" as "H發票號碼")"
                       R"( from "Invoprint" i inner join "客戶資料" c on c."客戶代號" = i."客戶代號")");
    // The period is matched whole and takes no date range, so this option returns before ListWhere
    // is built; with one period in the result, the number alone sorts it.
    if (option == 2)
        return {selectFrom + QStringLiteral(R"( where i."發票月份" = ? order by i."發票號碼")"), {text}};
    ListWhere where(text, ListWhere::Literal, ListWhere::NullNoMatch);
    switch (option) {
    case 1:
        where.like(R"(i."客戶代號")", ListWhere::BeginsWith).orLike(R"(c."客戶簡稱")", ListWhere::BeginsWith);
        break;
    case 3:
        where.like(R"(i."課稅別")", ListWhere::BeginsWith);
        break;
    case 4:
        where.like(R"(i."作廢")", ListWhere::BeginsWith);
        break;
    // Option 0 and any value without a case of its own search by number.
    default:
        where.like(R"(i."發票號碼")", ListWhere::BeginsWith);
        break;
    }
    where.dateRange(R"(i."建檔日期")", from, to);
    return where.query(selectFrom, QStringLiteral(R"(i."發票月份" desc, i."發票號碼")"));
}

} // namespace invoprint
