#pragma once
#include <QDate>
#include <QString>
#include <functional>

namespace benchdata {

struct Volumes {
    int customers = 5000;
    int vendors = 5000;
    int employees = 500;
    int banks = 5000;
    int jobs = 200000;       // each with 1-6 plate lines and one process row
    int purchases = 50000;   // each with 1-4 lines
    int writeOffLines = 100000;
    int supplies = 5000;
    int plates = 500;
    int itemNames = 5000;
    int marks = 2000;        // register marks
    int attendance = 100000; // 加班資料 over the 36 months to today's, numbered by their day
    int quotations = 50000;  // each with 1-12 lines
    int defects = 30000;     // 錯誤記錄資料
    int dispatchNotes = 60000; // 送版資料, each naming (and marking sent) one plate line of the newest finished jobs
    int invoicePeriods = 60; // two-month periods with the rolls their invoices take, two at least (Invoicemonths), the last today's
    int invoices = 50000;    // uniform invoices (Invoprint) with 1-4 lines, spread over the periods
    int memos = 20000;       // Memopad, a few a day over the last five years
    int registerInvoices = 100000; // each of Vendinvoice and Clientinvoice, over the 120 months to today's
    int vouchers = 20000;    // expense vouchers and as many income vouchers, each with 1-8 lines
    int leaves = 50000;      // 請假資料 over the 36 months to today's, numbered by their day
    int lateness = 30000;    // 遲到資料, the same way
    // The shop's today: its newest month is today's, a month in progress, and nothing is
    // dated after it. Invalid: the suite's clock (orvane::Today()) when the shop is made.
    QDate today;
    Volumes scaled(double f) const;
};

// The opening stock typed when the material of the stock table ("版材資料" or "物料資料")
// numbered item (1 for the first code) was added; its 庫存 is this plus what the shop's
// documents posted since.
double openingStock(const QString& stockTable, int item);

// Creates dataFolder/Orvane.mdb (replacing one that is there) and fills it.
// progress (may be empty) gets a line per table.
void generate(const QString& dataFolder, const Volumes& v, const std::function<void(const QString&)>& progress = {});
// The same for either kind of database: a file (replaced), or a server schema of its own
// (dropped and made anew).
void generateAt(const QString& connectionString, const Volumes& v,
                const std::function<void(const QString&)>& progress = {});

// Whether a database holds rows that a new one does not (a table with more rows than a
// database fresh from the schema has, or a table of rows that the schema does not make).
// False for a file that does not exist or a server database without tables. Throws
// db::Error when it cannot be read.
bool holdsData(const QString& connectionString);
// A shop's database filled for a trial: a file, or a server database as scripts/setup-server
// leaves it (or without tables yet, which are then loaded). One that holds data is refused
// (db::Error, nothing changed) unless replace is set; then it is made anew: the file
// replaced, or every table and view of the server database dropped and loaded again.
void generateShop(const QString& connectionString, const Volumes& v, bool replace,
                  const std::function<void(const QString&)>& progress = {});

} // namespace benchdata
