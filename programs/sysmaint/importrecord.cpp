/*
 * Describes the two import kinds as data and holds one row's texts between reading and writing.
 * Both kinds come from a single builder that takes its columns from the shared party table, and
 * the record uses the kind's widths to cut what is put in. Two helpers turn dates and numbers of
 * the older files into the texts the import stores.
 */
#include "importrecord.h"

#include "platform/text/big5.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"

#include <QRegularExpression>

namespace sysmaint {

namespace {

ImportKind makeKind(bool customers)
{
    ImportKind k;
    const QString who = customers ? QStringLiteral("客戶") : QStringLiteral("廠商");
    k.window = QStringLiteral("frm%1基本資料_轉檔").arg(who);
    k.caption = QStringLiteral("匯入「%1基本資料」").arg(who);
    k.table = who + QStringLiteral("資料");
    k.codeColumn = who + QStringLiteral("代號");
    k.nameColumn = who + QStringLiteral("全銜");
    k.listName = QStringLiteral("lst重複%1名稱").arg(who);
    k.listCaption = QStringLiteral("重複%1名稱").arg(who);
    k.pathMessage = who + QStringLiteral("檔路徑錯誤!");
    k.formatMessage = who + QStringLiteral("檔格式錯誤!");
    k.lookupTitle = QStringLiteral("取得%1代號流水號錯誤").arg(who);
    k.dbaseFilter = customers ? QStringLiteral("客戶資料(cust.dbf)|cust.dbf|") : QStringLiteral("廠商資料(vender.dbf)|vender.dbf|");
    k.textFilter = QStringLiteral("%1資料(%1.txt)|*.txt|").arg(who);
    // Every column of the party, in the table's order, with its record field's width and
    // dBase field; the code's field is the key the older file is sorted by.
    const auto& party = orvane::PartyColumns(customers ? orvane::PartyKind::Customer : orvane::PartyKind::Vendor);
    // The three lists grow together, so one index means the same column in each of them and in
    // ImportRecord.
    for (const orvane::PartyColumn& c : party) {
        k.columns << c.name;
        k.widths.push_back(c.importWidth);
        k.dbase.push_back(c.dbase);
    }
    // Requires the first party column to have a dBase field, because the optional is read without
    // a check.
    k.dbaseKey = party.front().dbase->name;
    return k;
}

} // namespace

const ImportKind& CustomerImport()
{
    // Built on the first call and kept until the program ends, so an ImportRecord can hold a
    // pointer to it.
    static const ImportKind k = makeKind(true);
    return k;
}

const ImportKind& VendorImport()
{
    static const ImportKind k = makeKind(false);
    return k;
}

ImportRecord::ImportRecord(const ImportKind& kind) : kind_(&kind)
{
    clear();
}

// The index must be a valid one. The overload by column name passes on the result of field(),
// which is -1 for an unknown column.
void ImportRecord::set(int field, const QString& text)
{
    values_[field] = text::truncateToBytes(text, kind_->widths[size_t(field)]);
}

void ImportRecord::set(const QString& column, const QString& text)
{
    set(field(column), text);
}

QString ImportRecord::value(const QString& column) const
{
    return values_[field(column)];
}

void ImportRecord::clear()
{
    // One empty text per column, so every field index is usable right after clearing.
    values_ = QStringList(kind_->columns.size(), QString());
}

std::optional<QString> RocDateOfDbaseDate(const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return orvane::RocDate(today);
    static const QRegularExpression form(QStringLiteral("^(\\d{4})[/-]?(\\d{1,2})[/-]?(\\d{1,2})$"));
    // The first pattern alone would read "2024111" as 2024, 11 and 1, although 1 and 11 is just as
    // possible.
    static const QRegularExpression compact(QStringLiteral("^\\d{8}$"));
    const QRegularExpressionMatch m = form.match(t);
    // Without separators only the eight-digit form is a date.
    if (!m.hasMatch() || (!t.contains(u'/') && !t.contains(u'-') && !compact.match(t).hasMatch()))
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Year 1 of the ROC calendar is 1912, so earlier dates have no positive year; "20240315"
    // passes and falls in year 113.
    if (!d.isValid() || d.year() < 1912)
        return std::nullopt;
    return orvane::RocDate(d);
}

QString ImportNumberText(const QString& text)
{
    return orvane::DecimalText(orvane::ValueOfText(text));
}

} // namespace sysmaint
