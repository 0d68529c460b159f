#pragma once
// The stored side of a job's pricing: what the pricing window loads, and the save that
// posts the lines, the job's billing month, completion date and totals, and the stamps of
// the required unstamped steps in one transaction.
#include "platform/db/db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace jobdesk::pricing {

// The pricing grid's twelve columns, from 1; 製作 shows 業務員名稱.
namespace col {
constexpr int 序 = 1, 類別 = 2, 明細 = 3, 尺 = 4, 乘 = 5, 寸 = 6, 數量 = 7, 單位 = 8, 單價 = 9, 小計 = 10, 製作 = 11,
              業務員代號 = 12, count = 12;
}

struct StoredPricing {
    bool jobExists = false;
    QString billingMonth;      // 請款年月, trimmed
    QString sum, tax, total;   // 合計, 稅額, 總計 as plain numbers ("0" for null)
    db::Rows lines;            // 製版批價明細 in table order, ascending 序號
};
// Throws db::Error.
StoredPricing LoadStoredPricing(db::Connection& conn, const QString& job);

struct PricingSave {
    QString job;
    QString billingMonth;      // padded, trimmed
    QString completionDate;    // padded, trimmed; may be empty
    QString sum, tax, total;   // the texts of the total boxes
    QList<QStringList> lines;  // grid rows 1..LineCount, the twelve columns each
    QTime at;                  // the time of day of the stamps
};
enum class SaveOutcome { Saved, JobGone };
// In one transaction on conn. A job whose 製版資料 row is gone gets nothing written
// (JobGone). Throws db::Error, having rolled back.
SaveOutcome SaveStoredPricing(db::Connection& conn, const PricingSave& s);

// The message of a job gone at the save, under "儲存錯誤".
QString JobGoneMessage();

} // namespace jobdesk::pricing
