/*
 * Stores an order with its lines and linked purchase, deletes what an order owns, and tells
 * whether its purchase is paid. The work runs on the caller's connection without beginning or
 * committing a transaction, so an exception midway relies on the caller to roll back. An edit
 * first takes back the postings of the stored lines, and this must precede their deletion because
 * it reads those rows. Then come the header, the new lines, the purchase and finally the new
 * postings.
 */
#include "shared/outsourcing/outsourcingstore.h"

#include "shared/core/records/finders.h"
#include "shared/core/records/saving.h"
#include "shared/core/session/context.h"

#include "platform/db/val.h"

namespace orvane {

namespace {

using db::q;

// Takes back what the stored lines of the order posted: what is stored now, not what the
// window last showed.
void takeBackStoredLines(db::Connection& conn, const OutsourcingOrderSpec& spec, const QString& key)
{
    const db::Rows stored =
        conn.query(QStringLiteral(R"(select * from %1 where "單號" = ? order by "序")").arg(q(spec.lineTable)), {key});
    for (const db::Row& r : stored) {
        // Cells are taken by position from "select *", so the table's leading columns must stand
        // in the order post expects; lineCells 3 hands over columns 0 to 2.
        QStringList cells;
        for (int c = 0; c < spec.lineCells; ++c)
            cells << db::valueText(r.value(c));
        spec.post(conn, cells, OutsourcingPosting::Reset);
    }
}

} // namespace

void SaveOutsourcingOrder(db::Connection& conn, const OutsourcingOrderSpec& spec, const OutsourcingHeader& h,
                          const QList<QStringList>& lines)
{
    // An edit may change the number, so the old rows are found by oldKey: going from A to B clears
    // A's lines here, and the new ones are written under B.
    if (!h.adding) {
        takeBackStoredLines(conn, spec, h.oldKey);
        conn.exec(QStringLiteral(R"(delete from %1 where "單號" = ?)").arg(q(spec.lineTable)), {h.oldKey});
        DeleteLinkedPurchase(conn, h.oldKey, spec.process);
    }

    const QStringList columns = QStringList(h.columns) << QStringLiteral("採購單號");
    db::Params values = h.values;
    // A reference to the caller's own string, so a drawn number reaches it at once. The pointer
    // must be set even for a zero amount, as it is followed before the amount is tested.
    QString& purchaseNumber = *h.purchaseNumber;
    if (h.amounts.total > 0) {
        // Kept through every later save; one drawn for a save that did not commit is drawn again.
        purchaseNumber = h.purchaseDrawn->keyForSave(purchaseNumber, [&] {
            try {
                return NextPurchaseNumber(conn);
            } catch (const db::Error& e) {
                // A database error during the draw becomes a Refusal under the purchase
                // numbering's title, with its detail kept.
                throw Refusal(e.message(), PurchaseNumbering().errorTitle, 0, e.detail());
            }
        });
        if (purchaseNumber.isEmpty())
            throw Refusal(QStringLiteral("取得採購單號失敗"), PurchaseNumbering().errorTitle, 0);
        values.push_back(purchaseNumber);
    } else {
        // Keeps values as long as columns; the caller's purchase number is left untouched.
        values.push_back(QVariant());
    }

    if (h.adding) {
        conn.exec(db::insertStatement(spec.headerTable, columns), values);
    } else {
        // The old key must come last, since the where clause's placeholder follows those of the
        // set list.
        values.push_back(h.oldKey);
        // No row updated means the order is gone; throwing here keeps lines from being stored
        // without a header.
        if (conn.exec(db::updateStatement(spec.headerTable, columns, {QStringLiteral("單號")}), values) == 0)
            throw Refusal(QStringLiteral("此筆資料已不存在, 無法更新!"));
    }

    if (!lines.isEmpty()) {
        db::Statement insert = conn.prepare(db::insertStatement(
            spec.lineTable, QStringList(spec.lineColumns) << QStringLiteral("序") << QStringLiteral("單號")));
        for (int i = 0; i < lines.size(); ++i) {
            db::Params p;
            for (int c = 0; c < spec.lineColumns.size(); ++c) {
                const QString cell = TrimBlanks(lines[i].value(c));
                // Numeric columns count from 1: an entry 2 means index 1 here. A cell missing from
                // a short line reads as empty.
                if (spec.numericLineColumns.contains(c + 1))
                    p.push_back(db::val(cell).toDouble());
                else
                    p.push_back(cell);
            }
            p.push_back(i + 1);
            p.push_back(h.number);
            insert.exec(p);
        }
    }

    if (h.amounts.total > 0) {
        LinkedPurchaseHeader purchase = h.purchase;
        purchase.number = purchaseNumber;
        purchase.remark = spec.purchaseRemark + h.number;
        purchase.total = h.amounts.total;
        purchase.tax = h.amounts.tax;
        purchase.grand = h.amounts.grand;
        purchase.process = spec.process;
        purchase.orderNumber = h.number;
        WriteLinkedPurchase(conn, purchase, h.purchaseLines);
    }

    // Posted after the old lines' Reset, so a job in both the old and new lines ends with its new
    // state.
    for (const QStringList& line : lines)
        spec.post(conn, line, OutsourcingPosting::Flag);
}

void DeleteOutsourcingOrderLines(db::Connection& conn, const OutsourcingOrderSpec& spec, const QString& key)
{
    takeBackStoredLines(conn, spec, key);
    conn.exec(QStringLiteral(R"(delete from %1 where "單號" = ?)").arg(q(spec.lineTable)), {key});
    if (!spec.workTable.isEmpty())
        conn.exec(QStringLiteral(R"(delete from %1 where "單號" = ?)").arg(q(spec.workTable)), {key});
    DeleteLinkedPurchase(conn, key, spec.process);
}

bool OutsourcingOrderPaid(const db::Connection& conn, const OutsourcingOrderSpec& spec, const QString& key)
{
    const QVariant stored =
        conn.scalar(QStringLiteral(R"(select "採購單號" from %1 where "單號" = ?)").arg(q(spec.headerTable)), {key});
    const QString number = TrimBlanks(db::valueText(stored));
    // A blank purchase number counts as unpaid, without asking for payments.
    return !number.isEmpty() && PurchaseHasPayments(conn, number);
}

} // namespace orvane
