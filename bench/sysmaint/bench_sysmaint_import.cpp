// Sysmaint's import: 5,000 customers of an older program's dBase file, none with a code,
// into a customer table of 5,000, on the file or the server (ORVANE_BENCH_ENGINE). The rows
// go in batches: the codes, phones and faxes on file and the highest code read once a batch,
// its rows written in one statement. Goal 20 s.
//   bench_sysmaint_import [rounds]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"

#include "platform/ui/msgbox.h"
#include "programs/sysmaint/frmimport.h"
#include "schema/schema.h"
#include "shared/core/session/context.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>

#include <shapefil.h>

namespace {

// Used for the customers already in the table, the records of each dBase file and the expected
// import count, so the three stay equal.
constexpr int kRows = 5000;

// The older program's customer file: its fields, the codes left blank, new phone numbers.
bool writeCustomers(const QString& path, int round)
{
    // A file that cannot be created gives a null handle and false, on which main stops with 1.
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    if (!h)
        return false;
    // The position in this list is the field number used when writing, so the values below must
    // keep the same order and the same count, 18.
    const struct {
        const char* name;
        char type;
        int width;
    } fields[] = {{"CUST", 'C', 10}, {"NAME", 'C', 20},  {"COMPANY", 'C', 60}, {"DATE", 'D', 8},  {"PAY", 'C', 10},
                  {"NAM1", 'C', 10}, {"NAM2", 'C', 10},  {"RATE", 'N', 5},     {"TEL1", 'C', 19}, {"TEL2", 'C', 19},
                  {"DAY", 'C', 2},   {"TEL3", 'C', 15},  {"FAX", 'C', 19},     {"TNO", 'C', 10},  {"ADD1", 'C', 60},
                  {"ADD2", 'C', 60}, {"ADD3", 'C', 60},  {"REM", 'C', 60}};
    // The numeric field, RATE, gets one decimal; the character and date fields get none.
    for (const auto& f : fields)
        DBFAddNativeFieldType(h, f.name, f.type, f.width, f.type == 'N' ? 1 : 0);
    for (int r = 0; r < kRows; ++r) {
        // Phone and fax differ for each row and round. Row 7 has 05-1000007 and 08-7 in round 0,
        // then 06-1000007 and 08-100007 in round 1. The starting customers use 02- and 03-, so no
        // number is already on file.
        const QByteArray values[] = {"",
                                     QByteArray("NAME") + QByteArray::number(r),
                                     QByteArray("COMPANY ") + QByteArray::number(r),
                                     "20100105",
                                     "CASH",
                                     "A",
                                     "B",
                                     "5",
                                     QByteArray("0%1-%2").replace("%1", QByteArray::number(round + 5)).replace("%2", QByteArray::number(1000000 + r)),
                                     "",
                                     "25",
                                     "",
                                     QByteArray("08-") + QByteArray::number(round * 100000 + r),
                                     "12345678",
                                     "ADDRESS",
                                     "",
                                     "",
                                     "REMARK"};
        for (int i = 0; i < int(std::size(values)); ++i) {
            // The array is const and the write call takes a plain pointer, so a local copy
            // supplies writable data. The text goes into the field as it is, without number
            // formatting.
            QByteArray v = values[i];
            DBFWriteAttributeDirectly(h, r, i, v.data());
        }
    }
    // Closing writes out the last record and the header, so the import must not open the file
    // before this.
    DBFClose(h);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // At least one round, even for 0 or text that is not a number, so the median at the end has an
    // element to read.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    benchtime::Shop shop;
    QString last;
    // Answers each message box at once, since nobody is there to close it, and keeps the latest
    // text for the round's printed line.
    ui::setMsgBoxHandler([&](const ui::MsgBoxRequest& r) {
        last = r.text;
        return ui::Answer::Ok;
    });
    try {
        schema::createDatabaseFor(shop.fillConnectionString);
        db::Connection c = db::Connection::open(shop.fillConnectionString);
        db::Transaction tx(c);
        db::Statement insert = c.prepare(R"(insert into "客戶資料" ("客戶代號","客戶全銜","電話1","傳真號碼") values (?,?,?,?))");
        // Codes are padded to five digits, 00001 to 05000, which the delete before each round
        // relies on.
        for (int i = 1; i <= kRows; ++i)
            insert.exec({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("客戶%1").arg(i),
                         QStringLiteral("02-%1").arg(1000000 + i), QStringLiteral("03-%1").arg(1000000 + i)});
        tx.commit();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    orvane::ctx.ConnectionString = shop.connectionString;
    orvane::ctx.DataFolder = shop.dir.path() + u'/';
    std::vector<double> ms;
    for (int round = 0; round < rounds; ++round) {
        const QString path = shop.filePath(QStringLiteral("cust%1.dbf").arg(round));
        if (!writeCustomers(path, round))
            return 1;
        // Back to 5,000 customers before each round.
        db::Connection::open(shop.fillConnectionString).exec(R"(delete from "客戶資料" where "客戶代號" > '05000')");
        // A new window each round, so its counters do not carry over from the last import.
        sysmaint::ConversionWindow w(sysmaint::CustomerImport());
        w.txt舊資料庫路徑->setText(path);
        // Timed one run at a time, because writing the file and resetting the table between rounds
        // must stay out of the measurement.
        ms.push_back(benchtime::measure("import of 5,000 dBase customers without codes", 1, [&](int) { w.StartClicked(); }));
        std::printf("  %s written %s, refused %s\n", qPrintable(last), qPrintable(w.lbl已轉檔筆數->text()),
                    qPrintable(w.lbl重複筆數->text()));
        benchtime::rowsHandled("customers imported", w.lbl已轉檔筆數->text().toLongLong());
        // A round that did not write all 5,000 rows fails the bench; the line above has by then
        // printed the message and the refused count.
        if (w.lbl已轉檔筆數->text() != QString::number(kRows))
            return 1;
    }
    std::sort(ms.begin(), ms.end());
    // With 3 rounds this is the middle time, index 1; with an even number it is the upper of the
    // two middle ones, index 2 of 4. The goal is printed for comparison and not tested here.
    std::printf("import: median of %d rounds %.0f ms (goal 20000 ms)\n", rounds, ms[ms.size() / 2]);
    return benchtime::benchExitCode();
}
