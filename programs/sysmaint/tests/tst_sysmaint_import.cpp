// The import of customers and vendors on the offscreen platform: the record's widths, the
// code maker, the dBase, older-database and text readers with their failures, and the
// chooser and the window's defaults.
#include "programs/sysmaint/frmimport.h"
#include "programs/sysmaint/importrecord.h"
#include "programs/sysmaint/tests/importrun.h"

#include "platform/db/db.h"
#include "platform/text/big5.h"
#include "schema/schema.h"
#include "shared/core/session/context.h"
#include "shared/core/values/clock.h"
#include "shared/partybook/partycolumns.h"
#include "shared/recordform/program.h"
#include "shared/testing/legacymemory.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/tempdata.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <shapefil.h>

using sysmaint::ConversionWindow;

namespace {

// The clock shown to the code under test. In the Republic of China calendar the year is 2011 less
// 1911, or 100, so a blank date must come out as 1000117. init sets this time before each test and
// data row, and cleanup passes an empty one after it.
const QDateTime kNow(QDate(2011, 1, 17), QTime(9, 30, 5));

// The constructor points the shared orvane::ctx at this temporary data folder, so a test declares
// its Fixture before the windows that work on it. The second folder, out, holds the source files
// and the extra target files a test makes.
struct Fixture {
    testing::TempDataFolder data;
    QTemporaryDir out;
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::ctx.DataFolder = data.dataFolder();
    }
    db::Connection open() const { return data.open(); }
    // Reads the codes back over a fresh connection, ordered by code. Any table name other than
    // 客戶資料 is taken as the vendor table and read by 廠商代號.
    QStringList codes(const QString& table) const
    {
        // This list hides the member folder of the same name inside the function.
        QStringList out;
        const QString key = table == "客戶資料" ? "客戶代號" : "廠商代號";
        for (const db::Row& r : open().query("select " + db::q(key) + " from " + db::q(table) + " order by 1"))
            out << r.text(0);
        return out;
    }
};

// The names of the refused rows in the order the window lists them, which follows the order the
// rows were handled in, not their order in the file.
QStringList listed(const ConversionWindow& w)
{
    QStringList out;
    for (int i = 0; i < w.lst重複名稱->count(); ++i)
        out << w.lst重複名稱->item(i)->text();
    return out;
}

// The three figures stay text as the labels show them, so a label left blank would fail against
// "0" instead of passing as a zero.
struct Counts {
    QString total, refused, written;
};

Counts counts(const ConversionWindow& w)
{
    return {w.lbl資料總筆數->text(), w.lbl重複筆數->text(), w.lbl已轉檔筆數->text()};
}

// A dBase III file written by the same library the reader uses: C fields in Big5, D and N
// fields blank or as their text, and the records given (a leading "*" marks one deleted).
struct DbaseField {
    const char* name;
    char type;
    int width;
};

void writeDbase(const QString& path, const std::vector<DbaseField>& fields, const std::vector<QStringList>& records)
{
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    QVERIFY(h);
    // The native type letter is passed on as it stands, so D and M fields can be declared exactly
    // as the reader has to meet them. N fields get one decimal: RATE, five wide, holds 5.5.
    for (const DbaseField& f : fields)
        QVERIFY(DBFAddNativeFieldType(h, f.name, f.type, f.width, f.type == 'N' ? 1 : 0) >= 0);
    for (int r = 0; r < int(records.size()); ++r) {
        QStringList values = records[size_t(r)];
        // The mark sits on the first value and is taken off before writing, so "*00099" is stored
        // as 00099 with the record flagged as deleted.
        const bool deleted = !values.isEmpty() && values.first().startsWith('*');
        if (deleted)
            values.first().remove(0, 1);
        for (int i = 0; i < int(fields.size()); ++i) {
            // As the older program wrote them: the bytes left-aligned, blanks after.
            const QString v = i < values.size() ? values[i] : QString();
            // Records may be shorter than the field list; the missing values are written as empty
            // text. The bytes go in without any formatting by type, which lets a test put an
            // impossible date such as 19990230 into a D field.
            QByteArray bytes = text::toBig5(v);
            DBFWriteAttributeDirectly(h, r, i, bytes.data());
        }
        // A record exists in the file once a value has been written to it, so the deletion flag
        // has to come after the loop over the fields.
        if (deleted)
            DBFMarkRecordDeleted(h, r, 1);
    }
    // Closing writes out the header and the last record; the import opens the file by its path
    // afterwards and needs both on disk.
    DBFClose(h);
}

// Records are given by position in this list: 0 is the code, 2 the full name, 3 the date, 7 the
// rate, 8 the first phone, 10 the closing day. Adding or moving a field shifts the values of the
// tests that use it, and REM must stay at 17 for the test that leaves it out by taking the first
// 17.
const std::vector<DbaseField> kCustomerFields = {
    {"CUST", 'C', 10}, {"NAME", 'C', 20}, {"COMPANY", 'C', 60}, {"DATE", 'D', 8}, {"PAY", 'C', 10},
    {"NAM1", 'C', 10}, {"NAM2", 'C', 10}, {"RATE", 'N', 5},     {"TEL1", 'C', 19}, {"TEL2", 'C', 19},
    {"DAY", 'C', 2},   {"TEL3", 'C', 15}, {"FAX", 'C', 19},     {"TNO", 'C', 10},  {"ADD1", 'C', 60},
    {"ADD2", 'C', 60}, {"ADD3", 'C', 60}, {"REM", 'C', 60},     {"MEMO", 'M', 10}};

// A text file of lines of n columns, the first value the code.
QByteArray textLines(const QStringList& codes, int n)
{
    QByteArray out;
    for (const QString& code : codes) {
        QStringList v{code};
        // Each value carries its column's place counted from one: code T1 with n = 20 gives
        // T1,v2,v3 and so on to v20. A refused line therefore shows up in the list as v3, its full
        // name. An empty code gives a line that begins with a comma.
        for (int i = 2; i <= n; ++i)
            v << QStringLiteral("v%1").arg(i);
        out += text::toBig5(v.join(',')) + "\r\n";
    }
    return out;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces a file of that name and returns its path, so the call can stand directly as the source
// argument of a run.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared here. A
// slot ending in _data fills the table for the slot of the same name without the ending, which
// then runs once per row, so both names must change together.
class TestSysmaintImport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void init() { orvane::SetFixedNow(kNow); }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void recordCutsToBig5Bytes();
    void dbaseDates_data();
    void dbaseDates();
    void codesFollowTheHighest_data();
    void codesFollowTheHighest();
    void knownPhoneOrFaxGetsNoCode();
    void failedCodeLookupKeepsTheServersText();
    void dbaseCustomersAndVendors();
    void manyCustomersComeToWhatEachWouldAlone();
    void dbaseFailures();
    void olderDatabase();
    void textFiles_data();
    void textFiles();
    void textInAnotherEncodingIsRefused_data();
    void textInAnotherEncodingIsRefused();
    void fullWidthBlanksStay();
    void onlyADuplicateKeyRefusesARow_data();
    void onlyADuplicateKeyRefusesARow();
    void otherTargetFileKeepsCodesOfTheSystem();
    void chooserAndWindowDefaults();
};

void TestSysmaintImport::recordCutsToBig5Bytes()
{
    // One record field per column of the party.
    sysmaint::ImportRecord c(sysmaint::CustomerImport());
    QCOMPARE(c.size(), int(orvane::PartyColumns(orvane::PartyKind::Customer).size()));
    c.set("客戶簡稱", "東方製版印刷有限公司"); // 20 bytes into 15
    QCOMPARE(c.value("客戶簡稱"), "東方製版印刷有");
    // Twelve letters into ten bytes. Field 0 is the code, so reading by position and by name reach
    // the same value. In the short name above, 15 bytes hold seven characters of two bytes each;
    // the eighth would be split and is dropped whole.
    c.set("客戶代號", "ABCDEFGHIJKL");
    QCOMPARE(c.value(0), "ABCDEFGHIJ");
    sysmaint::ImportRecord v(sysmaint::VendorImport());
    QCOMPARE(v.size(), int(orvane::PartyColumns(orvane::PartyKind::Vendor).size()));
    v.set("營業性質", QString(30, 'x'));
    QCOMPARE(v.value("營業性質").size(), 20);
    c.clear();
    QCOMPARE(c.value("客戶簡稱"), "");
}

void TestSysmaintImport::dbaseDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("roc");
    QTest::newRow("date field") << "19991231" << "0881231";
    QTest::newRow("slashes") << "2012/01/01" << "1010101";
    QTest::newRow("dashes") << "1999-3-5" << "0880305";
    QTest::newRow("blank is today") << "  " << "1000117";
    QTest::newRow("no date") << "1999/02/30" << "<none>";
    QTest::newRow("no digits") << "abc" << "<none>";
}

void TestSysmaintImport::dbaseDates()
{
    QFETCH(QString, text);
    QFETCH(QString, roc);
    // Today is handed in as an argument, so the blank row does not depend on the fixed clock. The
    // fallback text keeps a missing result apart from an empty one.
    QCOMPARE(sysmaint::RocDateOfDbaseDate(text, QDate(2011, 1, 17)).value_or("<none>"), roc);
}

// From the first digit on, the highest code is replaced by its number plus one, filled with zeros
// to the old length. C0099 gives C0100; A12B keeps A, counts 12 up to 13 and fills three places,
// giving A013, so the B is lost. 99999 has no room left and grows to 100000.
void TestSysmaintImport::codesFollowTheHighest_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("next");
    QTest::newRow("empty") << QStringList{} << "00001";
    QTest::newRow("C0099") << QStringList{"C0099"} << "C0100";
    QTest::newRow("99999") << QStringList{"99999"} << "100000";
    QTest::newRow("A12B") << QStringList{"A12B"} << "A013";
    // As text A001 stands above 00010, so the series goes on from the letter code and not from the
    // larger number.
    QTest::newRow("text order") << QStringList{"00010", "A001"} << "A002";
    QTest::newRow("no digit") << QStringList{"ABC"} << "ABC";
    // In text order 99999 stays the highest; its successor, taken, is stepped over.
    QTest::newRow("after a rollover") << QStringList{"99999", "100000"} << "100001";
}

void TestSysmaintImport::codesFollowTheHighest()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, next);
    Fixture f;
    for (const QString& c : codes)
        f.open().exec(R"(insert into "客戶資料" ("客戶代號") values (?))", {c});
    // The new window's record has neither phone nor fax, so no party can match and the result
    // depends on the codes alone.
    ConversionWindow w(sysmaint::CustomerImport());
    QCOMPARE(w.NextImportCode(), next);
}

void TestSysmaintImport::knownPhoneOrFaxGetsNoCode()
{
    Fixture f;
    f.open().exec(R"(insert into "廠商資料" ("廠商代號","電話1","傳真號碼") values ('V001','02-1234',?))", {"02-'9'"});
    ConversionWindow w(sysmaint::VendorImport());
    // The blanks around the number do not hide the match with V001, and an empty result tells the
    // caller that the party is already known.
    w.record.set("電話1", " 02-1234 ");
    QCOMPARE(w.NextImportCode(), "");
    w.record.set("電話1", "03-1");
    // Asking for a code reserves nothing. No row is written between the calls, so V002 comes again
    // further down.
    QCOMPARE(w.NextImportCode(), "V002");
    // A quote is a value like any other.
    w.record.set("傳真號碼", "02-'9'");
    QCOMPARE(w.NextImportCode(), "");
    // With both numbers blank there is nothing to recognise the party by, and the next code is
    // given.
    w.record.set("電話1", "");
    w.record.set("傳真號碼", "");
    QCOMPARE(w.NextImportCode(), "V002");
    // The lookups go through the indexes of their columns.
    db::Connection c = f.open();
    for (const char* col : {"電話1", "傳真號碼"}) {
        const QString plan = c.plan(QStringLiteral(R"(select 1 from "廠商資料" where %1 = ? limit 1)").arg(db::q(col)), {"x"})
                                 .join('\n');
        // The plan has to name an index that begins with the table, an underscore and the column,
        // such as 廠商資料_電話1. Renaming the index in the schema fails here even if the lookup is
        // still fast.
        QVERIFY2(plan.contains(QString::fromUtf8("廠商資料_") + col), qPrintable(plan));
    }
}

// The code lookup while the server does not answer: the suite's sentence, the connection's
// text as the box's detail, and no code.
void TestSysmaintImport::failedCodeLookupKeepsTheServersText()
{
    Fixture f;
    if (!f.data.onServer())
        QSKIP("a server connection only");
    ConversionWindow w(sysmaint::CustomerImport());
    const QString kept = orvane::ctx.ConnectionString;
    // The string is changed after the window was built, so the test also fixes that the lookup
    // reads the connection string when it is called and not when the window is made.
    orvane::ctx.ConnectionString = db::serverConnectionString(
        {QStringLiteral("/nonexistent-socket-folder"), QString(), QStringLiteral("x"), QString(), QString()}, QString());
    testing::MsgResponder boxes;
    boxes.answer(ui::Answer::Ok);
    const QString code = w.NextImportCode();
    // Put back before the first comparison, because a failing QCOMPARE leaves the function at once
    // and would skip the restoring.
    orvane::ctx.ConnectionString = kept;
    QCOMPARE(code, "");
    QCOMPARE(boxes.last().title, "取得客戶代號流水號錯誤");
    QVERIFY2(boxes.last().text.startsWith("資料庫伺服器沒有回應"), qPrintable(boxes.last().text));
    QVERIFY2(!boxes.last().detail.isEmpty(), "the connection's text is missing");
}

void TestSysmaintImport::dbaseCustomersAndVendors()
{
    Fixture f;
    f.open().exec(R"(insert into "客戶資料" ("客戶代號","客戶全銜","電話1") values ('00007','舊客戶','02-1111'))");
    const QString cust = f.out.filePath("cust.dbf");
    writeDbase(cust, kCustomerFields,
               {{"  00012 ", "東方", "東方製版有限公司", "19991231", "月結", "王", "李", "5.5", "02-2222", "", "25", "", "",
                 "123", "台北", "", "", "備"},
                {"", "無代號", "無代號公司", "", "", "", "", "", "02-3333"},
                {"", "已有電話", "已有電話公司", "", "", "", "", "5", "02-1111"},
                {"*00099", "刪除", "刪除的"},
                {"00012", "重複", "重複公司"},
                {"", "第二個", "同電話公司", "", "", "", "", "", "02-3333"}});
    ConversionWindow w(sysmaint::CustomerImport());
    // The second argument is the index of the source option: 0 reads dBase, 1 an older database, 2
    // a text file. Blanks around the typed path do no harm.
    const testing::Box done = runWith(w, 0, "  " + cust + "  ");
    QCOMPARE(done.text, "轉檔完畢!");
    QCOMPARE(done.title, "訊息");
    QCOMPARE(done.icon, "information");
    const Counts n = counts(w);
    // Six records less the deleted one make five. 無代號 is written as 00008 and the first 00012
    // under its own code. Refused are 已有電話, whose phone 00007 already has, 第二個, whose phone 無代號
    // brought in a moment before, and the second 00012.
    QCOMPARE(n.total, "5");
    QCOMPARE(n.written, "2");
    QCOMPARE(n.refused, "3");
    QCOMPARE(n.written.toInt() + n.refused.toInt(), n.total.toInt());
    // Made codes come after a written 00012; the second same new phone is known by then.
    QCOMPARE(listed(w), (QStringList{"已有電話公司", "同電話公司", "重複公司"}));
    // Rows in order of their trimmed codes, those without one first.
    QCOMPARE(f.codes("客戶資料"), (QStringList{"00007", "00008", "00012"}));
    // Ordered by code, so r[0] is the row with the made code 00008 and r[1] the one that came with
    // 00012.
    const db::Rows r = f.open().query(
        R"(select "客戶簡稱","建檔日期","發票稅率","結帳日","送貨地址3" from "客戶資料" where "客戶代號" in ('00008','00012') order by "客戶代號")");
    QCOMPARE(r[1].text(0), "東方");
    QCOMPARE(r[1].text(1), "0881231");
    QCOMPARE(r[1].number(2), 5.5);
    QCOMPARE(r[1].text(3), "25");
    QCOMPARE(r[1].text(4), "");
    QCOMPARE(r[0].text(0), "無代號");
    QCOMPARE(r[0].text(1), "1000117"); // blank date: today
    // A blank rate is stored as zero, not refused.
    QCOMPARE(r[0].number(2), 0.0);
    QVERIFY(w.cmd開始->isEnabled() && w.cmd離開->isEnabled());

    // Vendors: no payment field read, every one closing on the 31st.
    std::vector<DbaseField> vendorFields = kCustomerFields;
    vendorFields[0].name = "VENDER";
    const QString vender = f.out.filePath("vender.dbf");
    // The record carries the payment 現金 and the closing day 10 on purpose: the table must show an
    // empty payment and 31 all the same.
    writeDbase(vender, vendorFields, {{"V1", "甲", "甲公司", "", "現金", "", "", "", "", "", "10"}});
    ConversionWindow v(sysmaint::VendorImport());
    QCOMPARE(runWith(v, 0, vender).text, "轉檔完畢!");
    const db::Rows vr = f.open().query(R"(select "付款方式","結帳日","營業性質" from "廠商資料")");
    QCOMPARE(vr.size(), 1);
    QCOMPARE(vr[0].text(0), "");
    QCOMPARE(vr[0].text(1), "31");
    // A second run starts from zero with an empty list.
    QCOMPARE(runWith(v, 0, vender).text, "轉檔完畢!");
    // V1 is on file from the first run, so this time its key refuses it.
    QCOMPARE(counts(v).refused, "1");
    QCOMPARE(listed(v), QStringList{"甲公司"});
}

// Hundreds of rows: a number known from a row written long before, or from the table,
// still refuses a row, and the made codes run on without a gap.
void TestSysmaintImport::manyCustomersComeToWhatEachWouldAlone()
{
    Fixture f;
    f.open().exec(R"(insert into "客戶資料" ("客戶代號","客戶全銜","電話1") values ('00005','舊客戶','P-X'))");
    std::vector<QStringList> rows;
    for (int i = 0; i < 230; ++i) {
        // Two rows collide by phone: row 150 repeats the number of row 10 from the same file, and
        // row 200 has the number of 00005, which was in the table before the run.
        const QString phone = i == 150 ? QStringLiteral("T-10") : i == 200 ? QStringLiteral("P-X") : QStringLiteral("T-%1").arg(i);
        rows.push_back({"", QStringLiteral("N%1").arg(i), QStringLiteral("公司%1").arg(i), "", "", "", "", "", phone});
    }
    // Rows with their own code are handled after those without, so 50000 is written last. Were it
    // written first, the made codes would run on from 50001.
    rows.push_back({"50000", "自有", "自有代號公司"});
    rows.push_back({"50000", "再一次", "重複代號公司"});
    const QString cust = f.out.filePath("cust.dbf");
    writeDbase(cust, kCustomerFields, rows);
    ConversionWindow w(sysmaint::CustomerImport());
    QCOMPARE(runWith(w, 0, cust).text, "轉檔完畢!");
    const Counts n = counts(w);
    QCOMPARE(n.total, "232");
    QCOMPARE(n.written, "229");
    QCOMPARE(n.refused, "3");
    QCOMPARE(listed(w), (QStringList{"公司150", "公司200", "重複代號公司"}));
    // Of the 230 rows without a code 228 are written, as 00006 to 00233. Rows 0 to 149 take 00006
    // to 00155, the refused row 150 uses up no code, and row 151 therefore gets 00156. With 50000
    // that makes 229 written.
    QStringList expected{"00005"};
    for (int c = 6; c <= 233; ++c)
        expected << QStringLiteral("%1").arg(c, 5, 10, QChar(u'0'));
    expected << "50000";
    QCOMPARE(f.codes("客戶資料"), expected);
    // Each row under its own code: the row after the refused one took the next code.
    QCOMPARE(f.open().scalar(R"(select "客戶代號" from "客戶資料" where "客戶全銜" = '公司151')").toString(), "00156");
}

void TestSysmaintImport::dbaseFailures()
{
    Fixture f;
    const QString noKey = f.out.filePath("nokey.dbf");
    writeDbase(noKey, {{"NAME", 'C', 10}}, {{"x"}});
    const QString noRem = f.out.filePath("norem.dbf");
    // The first 17 fields end at ADD3, so REM is missing. A missing field other than the key is
    // named in the message, while a missing key counts as a wrong format.
    std::vector<DbaseField> fields(kCustomerFields.begin(), kCustomerFields.begin() + 17);
    writeDbase(noRem, fields, {{"C1"}});
    const QString badDate = f.out.filePath("baddate.dbf");
    writeDbase(badDate, {kCustomerFields.begin(), kCustomerFields.end()}, {{"C1", "", "", "19990230"}});
    const QString notDbase = writeFile(f.out, "cust.dbf", "plain text, no table");
    const QString empty = f.out.filePath("empty.dbf");
    writeDbase(empty, kCustomerFields, {});
    // Headers that lie about the two records the file holds, and a last record cut short.
    const QString two = f.out.filePath("two.dbf");
    writeDbase(two, kCustomerFields, {{"C1", "甲"}, {"C2", "乙"}});
    const QByteArray twoBytes = fileBytes(two);
    // The record count sits in bytes 4 to 7, lowest byte first: E8 03 is 1000. The array is given
    // its length of 4 because the literal contains zero bytes, at which it would otherwise end.
    // The next line sets the record length in bytes 10 and 11 in the same way, 60 EA being 60000.
    const QString count1000 = writeFile(f.out, "count.dbf", QByteArray(twoBytes).replace(4, 4, QByteArray("\xE8\x03\0\0", 4)));
    const QString length60000 = writeFile(f.out, "length.dbf", QByteArray(twoBytes).replace(10, 2, "\x60\xEA"));
    const QString cut = writeFile(f.out, "cut.dbf", twoBytes.chopped(10));
    // The cases also fix the order of the checks. A missing file in an existing folder is the
    // customer file's error, a missing folder the database path's. The file without REM combined
    // with a missing target reports the path, so the target is checked before the fields. A file
    // without records is no failure and ends with the normal message.
    struct Case {
        QString source, target, text;
    } cases[] = {
        {f.out.filePath("none.dbf"), QString(), "客戶檔路徑錯誤!"},
        {f.out.path() + "/", QString(), "客戶檔路徑錯誤!"},
        {f.out.filePath("nofolder/cust.dbf"), QString(), "資料庫路徑錯誤!"},
        {noKey, QString(), "客戶檔格式錯誤!"},
        {notDbase, QString(), "客戶檔格式錯誤!"},
        {noRem, QString(), "來源檔沒有「REM」欄位。"},
        {badDate, QString(), "「DATE」不是日期：19990230"},
        {noRem, f.out.filePath("missing.mdb"), "資料庫路徑錯誤!"},
        {empty, QString(), "轉檔完畢!"},
        {count1000, QString(), "客戶檔格式錯誤!"},
        {length60000, QString(), "客戶檔格式錯誤!"},
        {cut, QString(), "客戶檔格式錯誤!"},
    };
    for (const Case& c : cases) {
        ConversionWindow w(sysmaint::CustomerImport());
        const testing::Box b = runWith(w, 0, c.source, c.target);
        QCOMPARE(b.text, c.text);
        if (c.text != "轉檔完畢!") {
            QCOMPARE(b.title, "轉檔錯誤");
            QCOMPARE(b.icon, "critical");
        }
        QCOMPARE(counts(w).written, "0");
        // The start button must be usable again after a failure, so that the user can correct the
        // path and try again.
        QVERIFY(w.cmd開始->isEnabled());
    }
    QCOMPARE(f.codes("客戶資料"), QStringList{});
}

void TestSysmaintImport::olderDatabase()
{
    using legacy::Value;
    const auto v = [](const char* s) { return Value(QString::fromUtf8(s)); };
    Fixture f;
    // Columns in another letter case; no optional columns; a Null code; a duplicate.
    QStringList columns = sysmaint::CustomerImport().columns.mid(0, 20);
    // Position 18 is EMAIL in the program's own list; the lower-case name must still be matched to
    // it.
    columns[18] = "email";
    std::vector<legacy::Record> rows;
    for (const char* code : {"C2", "C1", "", "C1"}) {
        legacy::Record r(20, Value());
        r[0] = v(code);
        // The row without a code gets a Null name too. It is handled first and appears in the list
        // as an empty text, ahead of the second C1, which appears as 全銜.
        r[2] = v(code).value().isEmpty() ? Value() : v("全銜");
        r[7] = v(" 5.50 ");
        r[18] = v(" a@b ");
        rows.push_back(r);
    }
    testing::MemoryLegacy old;
    old.add("客戶資料", columns, rows);
    ConversionWindow w(sysmaint::CustomerImport());
    // The reader is called directly with a database held in memory, not through the start button,
    // so the option and the target path are set by hand first.
    w.opt資料[1]->setChecked(true);
    w.TargetPath = w.txt新資料庫路徑->text();
    testing::MsgResponder boxes;
    boxes.expect("轉檔完畢!");
    w.ConvertFromOlderDatabase(old);
    QCOMPARE(counts(w).written, "2");
    QCOMPARE(counts(w).refused, "2");
    QCOMPARE(listed(w), (QStringList{"", "全銜"})); // no code is made: an empty one is refused
    QCOMPARE(w.record.value("發票稅率"), "5.5");      // the last row stays in the record
    const db::Rows r = f.open().query(R"(select "客戶代號","發票稅率","EMAIL","業務代號" from "客戶資料" order by 1)");
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[0].number(1), 5.5);
    QCOMPARE(r[0].text(2), "a@b");
    QCOMPARE(r[0].text(3), "");

    // Failures, each before anything is written: warnings for the mapped ones; a table the
    // reader cannot read gives its Chinese sentence with the library's text as detail.
    struct Case {
        QString drop; // a table or column left out; empty: the table's read fails
        QString text, icon, detail;
    } cases[] = {
        {"客戶資料", "客戶檔路徑錯誤!", "exclamation", ""},
        {"客戶代號", "客戶檔格式錯誤!", "exclamation", ""},
        {"email", "來源檔沒有「EMAIL」欄位。", "critical", ""},
        {"", "無法讀取舊資料庫的資料表「客戶資料」", "critical", "cannot read 客戶資料"},
    };
    for (const Case& c : cases) {
        testing::MemoryLegacy broken;
        QStringList cols = columns;
        if (c.drop == "客戶資料") {
            broken.add("廠商資料", cols, rows);
        } else if (c.drop.isEmpty()) {
            broken.add("客戶資料", cols, rows);
            broken.failAt("客戶資料");
        } else {
            std::vector<legacy::Record> rs = rows;
            // The column and its value in each row are removed at the same position; otherwise the
            // remaining values would slide under the wrong names.
            const int i = int(cols.indexOf(c.drop));
            cols.removeAt(i);
            for (legacy::Record& x : rs)
                x.erase(x.begin() + i);
            broken.add("客戶資料", cols, rs);
        }
        ConversionWindow b(sysmaint::CustomerImport());
        b.opt資料[1]->setChecked(true);
        b.TargetPath = b.txt新資料庫路徑->text();
        testing::MsgResponder box;
        box.answerOthersWith(ui::Answer::Ok);
        b.ConvertFromOlderDatabase(broken);
        // Exactly one box: a failure is reported once and no completion message follows it.
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().text, c.text);
        QCOMPARE(box.last().icon, c.icon);
        QCOMPARE(box.last().title, "轉檔錯誤");
        QCOMPARE(box.last().detail, c.detail);
    }
    // A file that is no database, and a missing one.
    ConversionWindow fw(sysmaint::CustomerImport());
    const testing::Box b = runWith(fw, 1, writeFile(f.out, "old.mdb", "not a database"));
    QCOMPARE(b.text, "資料庫路徑錯誤!");
    QCOMPARE(b.icon, "exclamation");
    QCOMPARE(runWith(fw, 1, f.out.filePath("none.mdb")).text, "資料庫路徑錯誤!");
    QCOMPARE(f.codes("客戶資料").size(), 2);

    // A small older file of this suite, read through the same reader as the upgrade's.
    const QString olderPath = f.out.filePath("older.mdb");
    schema::createDatabase(olderPath);
    db::Connection::openFile(olderPath).exec(R"(insert into "廠商資料" ("廠商代號","廠商全銜","營業性質") values ('V9','乙',?))",
                                             {QString(30, 'y')});
    // The connection kept for this path is dropped before the import opens the file as its source.
    db::Connection::dropKept(olderPath);
    ConversionWindow vw(sysmaint::VendorImport());
    QCOMPARE(runWith(vw, 1, olderPath).text, "轉檔完畢!");
    QCOMPARE(f.open().scalar(R"(select "營業性質" from "廠商資料")").toString(), QString(20, 'y'));

    // A damaged older file: the program's sentence, the engine's own text behind it.
    const QString damaged = f.out.filePath("damaged.mdb");
    QVERIFY(QFile::copy(olderPath, damaged));
    qint64 page = 0, root = 0;
    {
        db::Connection c = db::Connection::openFile(damaged);
        page = c.scalar("pragma page_size").toLongLong();
        root = c.scalar(R"(select rootpage from sqlite_master where name = '廠商資料')").toLongLong();
    }
    db::Connection::dropKept(damaged);
    QFile file(damaged);
    // SQLite numbers its pages from one, so the table's first page starts at (root - 1) times the
    // page size: root 5 with pages of 4096 bytes begins at byte 16384. Page 1 holds the file's
    // header and is ruled out, since damage there would spoil the whole file and not just this
    // table.
    QVERIFY(root > 1 && file.open(QIODevice::ReadWrite) && file.seek((root - 1) * page));
    file.write(QByteArray(16, '\xEE')); // no kind of page
    // Closed before the run so that the changed bytes are in the file when the import reads it.
    file.close();
    ConversionWindow dw(sysmaint::VendorImport());
    const testing::Box d = runWith(dw, 1, damaged);
    QCOMPARE(d.text, "無法讀取舊資料庫檔案的資料表「廠商資料」，檔案可能已損壞：" + damaged);
    QCOMPARE(d.icon, "critical");
    QVERIFY2(d.detail.contains("malformed"), qPrintable(d.detail));
    // The single row is V9 from the run before; the damaged file added nothing.
    QCOMPARE(f.open().scalar(R"(select count(*) from "廠商資料")").toInt(), 1);
}

void TestSysmaintImport::textFiles_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("written");
    // Twenty columns are the least a line may have. The message gives the number and name of the
    // first one missing.
    QTest::newRow("19 columns") << 19 << "來源檔沒有「20 (備註)」欄位。" << 0;
    QTest::newRow("20 columns") << 20 << "轉檔完畢!" << 2;
    QTest::newRow("every column") << int(sysmaint::CustomerImport().columns.size()) << "轉檔完畢!" << 2;
}

void TestSysmaintImport::textFiles()
{
    QFETCH(int, columns);
    QFETCH(QString, message);
    QFETCH(int, written);
    Fixture f;
    const QString path = writeFile(f.out, "客戶.txt", textLines({"T1", "T2", ""}, columns));
    ConversionWindow w(sysmaint::CustomerImport());
    const testing::Box b = runWith(w, 2, path);
    QCOMPARE(b.text, message);
    QCOMPARE(b.icon, written ? "information" : "critical");
    // The lines are counted before their columns are checked, so the total reads 3 even when the
    // run fails with nothing written.
    QCOMPARE(counts(w).total, "3");
    QCOMPARE(counts(w).written.toInt(), written);
    QCOMPARE(f.codes("客戶資料").size(), written);
    if (!written)
        return;
    QCOMPARE(counts(w).refused, "1"); // the empty code: refused, no code made
    const QString optional = f.open().scalar(R"(select "廠務人員" from "客戶資料" where "客戶代號" = 'T1')").toString();
    const int last = int(sysmaint::CustomerImport().columns.indexOf("廠務人員")) + 1; // its place in a line
    QCOMPARE(optional, columns >= last ? QStringLiteral("v%1").arg(last) : "");
}

void TestSysmaintImport::textInAnotherEncodingIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // One comma in the text and 18 after it give exactly 20 columns, so these files are refused
    // for their bytes and not for a short line.
    const QString line = QStringLiteral("T1,東方") + QString(18, ',');
    QTest::newRow("utf-8 without its mark") << line.toUtf8();
    QByteArray utf16("\xFF\xFE");
    for (QChar c : line)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("utf-16") << utf16;
    // Replacing zero bytes at position 1 inserts the nul between T and 1 without losing anything.
    QTest::newRow("nul") << text::toBig5(line).replace(1, 0, QByteArray(1, '\0'));
    QTest::newRow("lone lead byte at the end") << text::toBig5(line) + "\xA4";
}

void TestSysmaintImport::textInAnotherEncodingIsRefused()
{
    QFETCH(QByteArray, bytes);
    Fixture f;
    ConversionWindow w(sysmaint::CustomerImport());
    const testing::Box b = runWith(w, 2, writeFile(f.out, "客戶.txt", bytes));
    QCOMPARE(b.text, "客戶檔格式錯誤!");
    QCOMPARE(b.title, "轉檔錯誤");
    QCOMPARE(b.icon, "critical");
    // The encoding is checked before any line is counted, unlike the missing column in textFiles,
    // where the total already stands.
    QCOMPARE(counts(w).total, "0");
    QCOMPARE(f.codes("客戶資料"), QStringList{});
}

void TestSysmaintImport::onlyADuplicateKeyRefusesARow_data()
{
    QTest::addColumn<bool>("dropsConnection");
    QTest::newRow("a trigger refuses the row") << false;
    QTest::newRow("the server connection breaks") << true;
}

// A key already on file refuses its row and the run goes on; any other failure of a write
// ends the run with the error, and the rows written before it stay.
void TestSysmaintImport::onlyADuplicateKeyRefusesARow()
{
    QFETCH(bool, dropsConnection);
    Fixture f;
    if (dropsConnection && !f.data.onServer())
        QSKIP("a server connection only");
    f.open().exec(R"(insert into "客戶資料" ("客戶代號") values ('T1'))");
    if (f.data.onServer()) {
        // Inside the trigger the session ends itself, so the connection breaks in the middle of
        // inserting T3. The other action raises an ordinary error on a connection that stays
        // alive.
        const QString action = dropsConnection ? "perform pg_terminate_backend(pg_backend_pid())"
                                               : "raise exception '不收T3'";
        f.open().executeScript(QStringLiteral(R"(create function "拒收"() returns trigger language plpgsql as $$
            begin if new."客戶代號" = 'T3' then %1; end if; return new; end $$;
            create trigger "拒收" before insert on "客戶資料" for each row execute function "拒收"();)")
                                   .arg(action));
    } else {
        f.open().executeScript(R"(create trigger "拒收" before insert on "客戶資料" when new."客戶代號" = 'T3'
                                  begin select raise(abort, '不收T3'); end;)");
    }
    // T1 is on file and is refused, T2 is written, T3 fails and ends the run, and T4 is not
    // reached although nothing is wrong with it. That gives one refused and one written. T2 must
    // be committed by the time T3 is tried, or the broken session would take it back.
    const QString path = writeFile(f.out, "客戶.txt", textLines({"T1", "T2", "T3", "T4"}, 20));
    ConversionWindow w(sysmaint::CustomerImport());
    const testing::Box b = runWith(w, 2, path);
    QCOMPARE(b.title, "轉檔錯誤");
    QCOMPARE(b.icon, "critical");
    if (dropsConnection) {
        QCOMPARE(b.text, "與資料庫伺服器的連線中斷了，這次的操作沒有完成，請再試一次。");
        QVERIFY2(!b.detail.isEmpty(), "the server's text is missing");
    } else {
        QVERIFY2(b.text.contains("不收T3"), qPrintable(b.text));
    }
    QCOMPARE(counts(w).refused, "1");
    QCOMPARE(counts(w).written, "1");
    QCOMPARE(listed(w), QStringList{"v3"});
    QCOMPARE(f.codes("客戶資料"), (QStringList{"T1", "T2"}));
}

// Only the ordinary blank is trimmed; an ideographic one belongs to the value.
void TestSysmaintImport::fullWidthBlanksStay()
{
    Fixture f;
    const QString cust = f.out.filePath("cust.dbf");
    // The names begin or end with U+3000. QString::trimmed counts that character as a space and
    // would strip it, so the readers' trimming cannot rely on it.
    writeDbase(cust, kCustomerFields, {{" D1 ", "　東方", "東方　公司　"}});
    ConversionWindow w(sysmaint::CustomerImport());
    QCOMPARE(runWith(w, 0, cust).text, "轉檔完畢!");
    testing::MemoryLegacy old;
    legacy::Record row(20, legacy::Value());
    row[0] = QStringLiteral("O1");
    row[1] = QStringLiteral(" 　西方 ");
    row[2] = QStringLiteral("西方　");
    old.add("客戶資料", sysmaint::CustomerImport().columns.mid(0, 20), {row});
    w.opt資料[1]->setChecked(true);
    testing::MsgResponder boxes;
    boxes.expect("轉檔完畢!");
    w.ConvertFromOlderDatabase(old);
    const db::Rows r = f.open().query(R"(select "客戶代號","客戶簡稱","客戶全銜" from "客戶資料" order by 1)");
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[0].text(0), "D1");
    QCOMPARE(r[0].text(1), "　東方");
    QCOMPARE(r[0].text(2), "東方　公司　");
    QCOMPARE(r[1].text(1), "　西方");
    QCOMPARE(r[1].text(2), "西方　");
}

void TestSysmaintImport::otherTargetFileKeepsCodesOfTheSystem()
{
    Fixture f;
    f.open().exec(R"(insert into "客戶資料" ("客戶代號","電話1") values ('00041','02-1'))");
    const QString other = f.out.filePath("other.mdb");
    schema::createDatabase(other);
    db::Connection::dropKept(other);
    // Quoted values: a comma inside, a ";" alone for an empty one, a UTF-8 file with its mark.
    const QString line = QStringLiteral("X1,\"東方, 台北\",全銜,1000101,;,,,5%,02-9") + QString(11, ',');
    const QString path = writeFile(f.out, "客戶.txt", "\xEF\xBB\xBF" + line.toUtf8() + "\n");
    ConversionWindow w(sysmaint::CustomerImport());
    QCOMPARE(runWith(w, 2, path, other).text, "轉檔完畢!");
    const db::Rows r = db::Connection::openFile(other).query(R"(select "客戶簡稱","收款方式","發票稅率" from "客戶資料")");
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].text(0), "東方, 台北");
    QCOMPARE(r[0].text(1), "");
    QCOMPARE(r[0].number(2), 5.0);
    db::Connection::dropKept(other);
    // dBase rows without codes into another file: the codes follow the system's table.
    const QString cust = f.out.filePath("cust.dbf");
    // Phone 02-1 belongs to 00041 in the system's table, so 甲 is refused although the target file
    // does not have that number. 乙 gets 00042; counting on from X1 in the target file would have
    // given X2.
    writeDbase(cust, kCustomerFields, {{"", "甲", "甲", "", "", "", "", "", "02-1"}, {"", "乙", "乙"}});
    QCOMPARE(runWith(w, 0, cust, other).text, "轉檔完畢!");
    QCOMPARE(listed(w), QStringList{"甲"});
    QCOMPARE(db::Connection::openFile(other).scalar(R"(select "客戶代號" from "客戶資料" where "客戶簡稱" = '乙')").toString(),
             "00042");
    db::Connection::dropKept(other);
    QCOMPARE(f.codes("客戶資料"), QStringList{"00041"});
}

void TestSysmaintImport::chooserAndWindowDefaults()
{
    Fixture f;
    sysmaint::frm資料匯入 chooser;
    QVERIFY(chooser.opt匯入資料[0]->isChecked());
    // Option arrays carry their index as the other windows of the program write it.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(chooser.findChild<QRadioButton*>(QStringLiteral("opt匯入資料(%1)").arg(i)), chooser.opt匯入資料[i]);
    // A click that opens a dialog returns only when the dialog has closed, so what each dialog
    // should do is queued before the click.
    testing::ModalDriver dialogs;
    QString caption, target, list;
    QStringList filters;
    dialogs.next("frm客戶基本資料_轉檔", [&](QDialog& d) {
        auto& w = static_cast<ConversionWindow&>(d);
        caption = w.windowTitle();
        target = w.txt新資料庫路徑->text();
        list = w.lst重複名稱->objectName();
        QVERIFY(w.opt資料[0]->isChecked());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w.findChild<QRadioButton*>(QStringLiteral("opt資料(%1)").arg(i)), w.opt資料[i]);
        QCOMPARE(counts(w).total, "0");
        // The options are taken in the order dBase, text, older database, and filters[0] to
        // filters[2] below follow that order.
        for (int option : {0, 2, 1}) {
            w.opt資料[option]->setChecked(true);
            w.cmd開啟舊資料庫檔案->click();
        }
        d.reject();
    });
    // These handlers are queued after the window's own but run while it is still open: each click
    // on the file button there opens one file dialog, which notes its filters and is cancelled.
    for (int i = 0; i < 3; ++i)
        dialogs.next("CommonDialog1", [&](QDialog& d) {
            filters << static_cast<QFileDialog&>(d).nameFilters().join('|');
            d.reject();
        });
    chooser.scmd確定->click();
    // Nothing left pending proves that the window and all three file dialogs really opened; a
    // dialog that failed to appear would otherwise go unnoticed.
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(caption, "匯入「客戶基本資料」");
    QCOMPARE(list, "lst重複客戶名稱");
    QVERIFY(filters[0].contains("cust.dbf") && !filters[0].contains("*.dbf"));
    QVERIFY(filters[1].contains("客戶資料(客戶.txt)"));
    QVERIFY(filters[2].contains("mdb"));
    QVERIFY(chooser.opt匯入資料[0]->isChecked());
    // The default target is the system's own database, on either engine.
    QCOMPARE(target, f.data.dataFolder() + "Orvane.mdb");
    QFile::remove(f.data.dataFolder() + "none.mdb");
    const QString path = writeFile(f.out, "客戶.txt", textLines({"D1"}, 20));
    chooser.opt匯入資料[1]->setChecked(true);
    dialogs.next("frm廠商基本資料_轉檔", [&](QDialog& d) {
        auto& w = static_cast<ConversionWindow&>(d);
        caption = w.windowTitle();
        QCOMPARE(runWith(w, 2, " " + path + " ").text, "轉檔完畢!");
        // The box keeps the path as it was typed, blanks included; the run works on a trimmed
        // copy.
        QCOMPARE(w.txt舊資料庫路徑->text(), " " + path + " ");
        d.reject();
    });
    chooser.scmd確定->click();
    QCOMPARE(caption, "匯入「廠商基本資料」");
    // The same option and file name are used as for customers, so the row in the vendor table
    // shows that the chooser's second option decides where it goes.
    QCOMPARE(f.codes("廠商資料"), QStringList{"D1"});
}

// Supplies main with the application object the windows need. The class is declared in this source
// file, so its generated moc code has to be included here, after the declaration.
QTEST_MAIN(TestSysmaintImport)
#include "tst_sysmaint_import.moc"
