// The import's writer without its window: the rows of a source written one by one and in a
// batch come to the same rows on file and the same outcomes, told through the callbacks.
#include "programs/sysmaint/importstore.h"

#include "shared/core/session/context.h"
#include "shared/testing/tempdata.h"

#include <QtTest>

using sysmaint::ImportRecord;
using sysmaint::ImportSource;
using sysmaint::ImportWriter;

// Runs five customer rows through ImportWriter, once row by row and once batched, against a
// temporary database that already holds customer 00007. The callbacks in Progress collect what was
// written, refused and finished, while the insert lambda puts accepted rows on file. Both data
// rows must satisfy the same expected lists, so a difference between the two ways fails one of
// them.
class TestImportStore : public QObject {
    Q_OBJECT
private slots:
    void singleAndBatchedComeToTheSame_data();
    void singleAndBatchedComeToTheSame();
};

void TestImportStore::singleAndBatchedComeToTheSame_data()
{
    QTest::addColumn<bool>("batched");
    QTest::newRow("one by one") << false;
    QTest::newRow("batched") << true;
}

void TestImportStore::singleAndBatchedComeToTheSame()
{
    QFETCH(bool, batched);
    testing::TempDataFolder data;
    orvane::ctx.ConnectionString = data.connectionString();
    data.exec(R"(insert into "客戶資料" ("客戶代號","客戶全銜","電話1") values ('00007','舊客戶','02-1111'))");

    const sysmaint::ImportKind& kind = sysmaint::CustomerImport();
    const int code = 0, name = int(kind.columns.indexOf(kind.nameColumn)), phone = int(kind.columns.indexOf("電話1"));
    ImportSource source;
    source.places.resize(size_t(kind.columns.size()));
    // Each used field reads the source column of the same index, matching how the row lambda lays
    // out its values.
    for (int field : {code, name, phone})
        source.places[size_t(field)].column = field;
    const auto row = [&](const QString& c, const QString& n, const QString& p) {
        ImportSource::Row r(size_t(kind.columns.size()));
        r[size_t(code)] = c;
        r[size_t(name)] = n;
        r[size_t(phone)] = p;
        return r;
    };
    // The second row needs a made code, the third repeats the phone of 00007, the fourth repeats
    // the trimmed code 00012, and the fifth repeats the phone of the second, which is written
    // earlier in this same run.
    source.rows = {row(" 00012 ", "東方", "02-2222"), row("", "無代號", "02-3333"), row("", "已有電話", "02-1111"),
                   row("00012", "重複", ""), row("", "同電話", "02-3333")};

    QStringList written, refused;
    int rows = 0;
    ImportWriter::Progress progress;
    progress.written = [&](const ImportRecord& r) { written << r.value(0) + ' ' + r.value(name); };
    progress.refused = [&](const ImportRecord& r) { refused << r.value(name); };
    progress.lookupFailed = [](const db::Error& e) { QFAIL(qPrintable(e.message())); };
    progress.rowDone = [&] { ++rows; };
    ImportRecord record(kind);
    db::Connection system = db::Connection::open(data.connectionString());
    ImportWriter writer(kind, record, system, progress);
    const QString insert = db::insertStatement(kind.table, kind.columns);
    const std::optional<QString> unplaced =
        writer.writeRows(source, [&](const db::Params& v) { system.exec(insert, v); }, batched, true);

    QVERIFY2(!unplaced, qPrintable(unplaced.value_or(QString())));
    // Refused rows count as done too: 2 written and 3 refused make 5.
    QCOMPARE(rows, 5);
    // A made code follows the highest on file, the written 00012 included.
    QCOMPARE(written, (QStringList{"00012 東方", "00013 無代號"}));
    QCOMPARE(refused, (QStringList{"已有電話", "重複", "同電話"}));
    QStringList stored;
    for (const db::Row& r : data.open().query(R"(select "客戶代號", "電話1" from "客戶資料" order by 1)"))
        stored << r.text(0) + ' ' + r.text(1);
    QCOMPARE(stored, (QStringList{"00007 02-1111", "00012 02-2222", "00013 02-3333"}));
}

// No window is involved, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestImportStore)
#include "tst_importstore.moc"
