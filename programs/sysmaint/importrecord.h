#pragma once
// What the import of customers and vendors knows of its two kinds: the target table, its
// columns in the order a row is written, the width of each record field and its dBase field,
// and the texts that name the kind.
#include "shared/partybook/partycolumns.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace sysmaint {

struct ImportKind {
    QString window;         // frm客戶基本資料_轉檔
    QString caption;        // 匯入「客戶基本資料」
    QString table;          // 客戶資料
    QString codeColumn;     // 客戶代號
    QString nameColumn;     // 客戶全銜, listed when a row is refused
    QString listName;       // lst重複客戶名稱
    QString listCaption;    // 重複客戶名稱
    QString pathMessage;    // 客戶檔路徑錯誤!
    QString formatMessage;  // 客戶檔格式錯誤!
    QString lookupTitle;    // 取得客戶代號流水號錯誤
    QString dbaseFilter;    // 客戶資料(cust.dbf)|cust.dbf|
    QString textFilter;     // 客戶資料(客戶.txt)|*.txt|
    QString dbaseKey;       // CUST, the code column's dBase field
    QStringList columns;    // the target columns, in the order they are written
    std::vector<int> widths; // the record field of each, in Big5 bytes
    std::vector<std::optional<orvane::PartyDbaseField>> dbase; // the older program's field of each
    int required = 20;      // the older file's and the text file's columns that must be there
};

const ImportKind& CustomerImport();
const ImportKind& VendorImport();

// The record fields of a conversion window: one text per target column, holding the
// current row between the reader and the writer. A text longer than its field's width in
// Big5 bytes is cut to it (a double-byte character that would cross it is left out).
class ImportRecord {
public:
    explicit ImportRecord(const ImportKind& kind);
    void set(int field, const QString& text);
    void set(const QString& column, const QString& text);
    const QString& value(int field) const { return values_[field]; }
    QString value(const QString& column) const;
    int field(const QString& column) const { return int(kind_->columns.indexOf(column)); }
    int size() const { return int(values_.size()); }
    void clear();

private:
    const ImportKind* kind_;
    QStringList values_;
};

// A dBase DATE as the suite's ROC date: a date field's "YYYYMMDD", or a text
// "YYYYMMDD", "YYYY/MM/DD" or "YYYY-MM-DD"; blank gives today's. nullopt when it is no
// date.
std::optional<QString> RocDateOfDbaseDate(const QString& text, const QDate& today);

// A number as the import places it: the number the text begins with (blanks skipped, 0
// when none) as plain decimal text ("5", "0", "5.5").
QString ImportNumberText(const QString& text);

} // namespace sysmaint
