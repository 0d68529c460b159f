#include "datagen.h"
#include "shopcheck.h"

#include "programs/paydesk/paymodel.h"

#include "platform/db/db.h"
#include "schema/schema.h"
#include "shared/core/records/invoicerolls.h"
#include "shared/core/records/phrasecategories.h"
#include "shared/core/records/stock.h"
#include "shared/core/session/security.h"
#include "shared/core/values/clock.h"
#include "shared/core/values/numbers.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <tuple>
#include <utility>
#include <vector>
#include <optional>
#include <thread>

namespace benchdata {

Volumes Volumes::scaled(double f) const
{
    auto s = [f](int n) { return std::max(1, int(n * f)); };
    // A dozen employees at least, so that every month has a birthday.
    Volumes r{s(customers), s(vendors), std::max(12, s(employees)), s(banks), s(jobs), s(purchases), s(writeOffLines), s(supplies), s(plates),
              s(itemNames), s(marks), s(attendance), s(quotations), s(defects), s(dispatchNotes),
              s(invoicePeriods), s(invoices), s(memos), s(registerInvoices), s(vouchers),
              s(leaves), s(lateness), today};
    return r;
}

namespace {

// A column's name as the fillers' overrides get it. They compare it with the names they
// fill, dozens of names deep, for every column of every row; a plain comparison with a
// literal first measures the literal and builds a view of it each time. Here the length
// is known, so unequal lengths cost nothing and equal ones a memcmp.
struct ColumnName : QString {
    explicit ColumnName(const QString& name) : QString(name) {}
};
template <std::size_t N>
bool operator==(const ColumnName& name, const char16_t (&literal)[N])
{
    return name.size() == qsizetype(N - 1) && std::memcmp(name.utf16(), literal, (N - 1) * sizeof(char16_t)) == 0;
}

const QStringList surnames = {"陳", "林", "黃", "張", "李", "王", "吳", "劉", "蔡", "楊"};
const QStringList givens = {"志明", "春嬌", "建國", "淑芬", "家豪", "雅婷", "俊傑", "美玲", "文雄", "佳慧"};
const QStringList firmWords = {"印刷", "彩色", "美術", "出版", "製版", "文化", "設計", "廣告"};
const QStringList items = {"型錄", "月刊", "海報", "說明書", "畫冊", "年報", "包裝盒", "DM"};
// What a clerk writes in a remark or a description, by what the table keeps.
const QStringList remarks = {"急件，請優先處理", "客戶自取", "依樣張校色", "週五前交件", "改稿後再出一次",
                             "請附打樣", "電話確認後再出片", "同上期", "注意套準", "已電話通知客戶", "送印刷廠", ""};
const QStringList& remarksOf(const QString& table)
{
    static const QStringList money = {"月底結帳", "含稅價", "已開發票", "支票到期再沖", "扣匯費", ""};
    // A leave's reason, a lateness' cause and an overtime's work read apart.
    static const QStringList leave = {"家中有事", "看醫生", "回診", "家人住院", "返鄉", ""};
    static const QStringList late = {"交通延誤", "塞車", "機車故障", "大雨", ""};
    static const QStringList overtime = {"趕件", "月底盤點", "急件出片", "機器保養", ""};
    static const QStringList staff = {"", "", "試用期滿", "調整職務", ""};
    // A receipt or a payment settles what was billed: no price remark on it.
    static const QStringList settled = {"月底結帳", "已開發票", "支票到期再沖", "扣匯費", ""};
    if (table.contains(u"收款") || table.contains(u"付款"))
        return settled;
    static const QStringList parties = {"月結客戶", "送貨前先來電", "發票寄會計部", "新客戶", ""};
    static const QStringList stock = {"月初進貨", "補安全存量", "換新批號", ""};
    static const QStringList memo = {"約定交件與付款事宜", "詢問報價", "催收貨款", ""};
    if (table.contains(u"收款") || table.contains(u"付款") || table.contains(u"採購") || table.contains(u"發票")
        || table == u"Invoprint" || table.contains(u"invoice") || table.contains(u"費用") || table.contains(u"收入"))
        return money;
    if (table.contains(u"請假"))
        return leave;
    if (table.contains(u"遲到"))
        return late;
    if (table.contains(u"加班"))
        return overtime;
    if (table.contains(u"薪") || table.contains(u"員工"))
        return staff;
    if (table.contains(u"客戶") || table.contains(u"廠商") || table.contains(u"銀行"))
        return parties;
    if (table.contains(u"入庫") || table.contains(u"出庫") || table.contains(u"物料") || table.contains(u"版材資料"))
        return stock;
    if (table == u"Memopad")
        return memo;
    return remarks;
}
const QStringList units = {"張", "套", "組", "式", "片", "本"};
const QStringList sizes = {"A4", "A3", "B5", "菊八開", "菊十六開", "四六版"};
const QStringList banks = {"台灣銀行", "土地銀行", "合作金庫", "第一銀行", "華南銀行", "彰化銀行"};
const QStringList paymentTerms = {"月結30天", "月結60天", "現金", "支票"};
const QStringList trades = {"印刷", "紙業", "裝訂", "製版", "廣告", "出版"};
const QStringList departments = {"製版部", "業務部", "印務部", "品管部"};
const QStringList supplyKinds = {"油墨", "顯影液", "定影液", "橡皮布", "底片", "清潔劑", "版材保護膠", "包裝紙"};

// Employee e's name (from 0), two or three characters as people are named: the given
// names turn with the surnames, so that the first hundred are named apart.
QString staffName(int e)
{
    static const QStringList single = {"強", "華", "玲", "明", "娟", "偉", "芳", "輝", "萍", "勇"};
    const QString& surname = surnames[e % surnames.size()];
    // Each surname's given names in their own order, so that a small shop's staff are not
    // all named alike; a surname and a given name still name one employee.
    return e % 4 == 3 ? surname + single[e / 10 % single.size()] : surname + givens[(e / 10 + e / 100 + 3 * e) % givens.size()];
}

// A whole amount as the number stored.
double wholeDouble(orvane::Money m) { return double(m / orvane::kMoneyUnit); }

// Word i of a short fixed list (the list built without a string of each).
QString pickWord(std::initializer_list<const char*> words, qsizetype i)
{
    return QString::fromUtf8(words.begin()[size_t(i) % words.size()]);
}

// Plate material n (from 0): its specification and maker, a pair of its own.
QString plateSpec(int n)
{
    static const QStringList kinds = {"CTP版", "PS版", "CTP版", "免沖洗版"};
    static const QStringList formats = {"菊全", "菊對開", "四六全", "四六對開", "菊四開"};
    static const QStringList gauges = {"0.30", "0.24", "0.15", "0.20"};
    const int k = n % 80;
    return kinds[k % 4] + u' ' + formats[k / 4 % 5] + u' ' + gauges[k / 20 % 4] + (n >= 80 ? QStringLiteral(" %1").arg(n / 80 + 1) : QString());
}
QString plateBrand(int n) { return pickWord({"富士", "柯達", "愛克發"}, n % 3); }

// Whether employee e is a woman: by the given name, as the 身份證號 (its second digit) says.
bool femaleStaff(int e)
{
    return e % 4 == 3 ? QStringLiteral("玲娟芳萍").contains(QStringView(u"強華玲明娟偉芳輝萍勇").mid(e / 10 % 10, 1))
                      : (e / 10 + e / 100) % 2 == 1;
}

// The short and the full name of customer or vendor n (from 0), as firms are named: two
// characters of a name and the trade, each firm's short name its own (up to 6,400 firms).
const QStringList firmFirst = {"大", "永", "新", "中", "福", "金", "長", "太", "光", "建", "聯", "正", "東", "萬", "華", "三",
                               "日", "協", "信", "國", "宏", "嘉", "明", "興", "台", "昇", "佳", "元", "巨", "鴻", "雅", "百",
                               "冠", "全", "美", "立", "德", "久", "順", "鼎"};
const QStringList firmSecond = {"同", "豐", "光", "興", "星", "龍", "春", "平", "華", "成", "合", "大", "方", "達", "新", "和",
                                "益", "泰", "昌", "利", "源", "隆", "發", "盛", "展", "陽", "聖", "祥", "億", "峰", "韻", "勝",
                                "榮", "統", "采", "洋", "寶", "遠", "揚", "恆"};
QString firmShortName(int n)
{
    const int k = n % 1600;
    return firmFirst[k % 40] + firmSecond[(k / 40 + k % 40 * 7) % 40] + firmWords[(n / 1600 + k % 5) % firmWords.size()];
}
QString firmFullName(int n)
{
    static const QStringList kinds = {"股份有限公司", "有限公司", "企業社", "有限公司", "股份有限公司", "工作室"};
    return firmShortName(n) + kinds[n % kinds.size()];
}
// A vendor that is a printing plant (the plates go there), one in three; the others make
// film, proofs, paper and supplies.
bool printingPlant(int vendor) { return vendor % 3 == 0; }
// What a vendor does (its 營業性質), and what its name ends in when it is no plant.
QString vendorTrade(int vendor)
{
    static const QStringList trades = {"輸出", "打樣", "紙業", "化工", "製版"};
    return printingPlant(vendor) ? QStringLiteral("印刷廠") : trades[vendor % 5];
}
QString vendorShortName(int vendor)
{
    static const QStringList plants = {"印刷廠", "印刷", "彩印"};
    const QString name = firmShortName(vendor + 7).left(2);
    return name + (printingPlant(vendor) ? plants[vendor / 3 % 3] : vendorTrade(vendor));
}
QString vendorFullName(int vendor)
{
    return vendorShortName(vendor) + (vendor % 2 ? QStringLiteral("股份有限公司") : QStringLiteral("有限公司"));
}

// A firm's 統一編號: eight digits of its own.
QString taxNumberOf(char kind, int n)
{
    return QStringLiteral("%1").arg(10000000 + (qint64(n) * 7919 + (kind == 'V' ? 4999 : 0) * 13 + 24680) % 89999999, 8, 10, QChar(u'0'));
}

// An address in one of the cities and streets where the shop's trade is.
QString addressOf(int n)
{
    static const QStringList places = {"台北市中山區民生東路", "台北市萬華區西園路", "台北市大同區承德路", "台北市松山區八德路",
                                       "台北市內湖區瑞光路", "新北市中和區中正路", "新北市三重區重新路", "新北市新莊區中華路",
                                       "新北市土城區中央路", "新北市板橋區文化路", "桃園市桃園區中正路", "台中市西屯區台灣大道",
                                       "台中市南區復興路", "台南市東區中華東路", "高雄市三民區建國路", "新北市五股區五權路"};
    const QString place = places[(n * 5 + n / 16) % places.size()];
    const int section = 1 + n % 4, number = 1 + (n * 37) % 420;
    return n % 3 == 0 ? place + QStringLiteral("%1號").arg(number)
                      : place + QStringLiteral("%1段%2號").arg(pickWord({"一", "二", "三", "四"}, section - 1)).arg(number);
}
// A landline of the address's area, and a mobile.
QString phoneOf(int n)
{
    static const QStringList areas = {"02", "02", "02", "02", "02", "02", "02", "02", "02", "02", "03", "04", "04", "06", "07", "02"};
    const QString area = areas[(n * 5 + n / 16) % areas.size()];
    // Taipei's and Taichung's numbers have eight digits, the others seven.
    return area == u"02" || area == u"04" ? QStringLiteral("%1-%2").arg(area).arg(22000000 + (qint64(n) * 104729) % 7999998)
                                          : QStringLiteral("%1-%2").arg(area).arg(2200000 + (qint64(n) * 104729) % 7799998);
}
// The fax beside phone n: the same exchange's area, a line next to it.
QString faxOf(int n)
{
    const QString phone = phoneOf(n);
    return phone.section(u'-', 0, 0) + u'-' + QString::number(phone.section(u'-', 1).toLongLong() - 1 - n % 9);
}
QString mobileOf(int n)
{
    return QStringLiteral("09%1-%2").arg(10 + (n * 13) % 89, 2, 10, QChar(u'0')).arg((qint64(n) * 7919 + 123457) % 1000000, 6, 10, QChar(u'0'));
}

// What the jobs print: a product named by its customer's line of work.
QString productName(int n)
{
    static const QStringList kinds = {"春季", "秋冬", "年度", "新品", "企業", "門市", "週年", "產品", "旅遊", "校園"};
    return kinds[n / items.size() % kinds.size()] + items[n % items.size()];
}

// The shop's today while a shop is made (nothing is dated after it).
QDate gToday;

// ROC dates "YYYMMDD" and the days they name.
QDate dateOfRoc(const QString& roc) { return QDate(roc.left(3).toInt() + 1911, roc.mid(3, 2).toInt(), roc.mid(5, 2).toInt()); }
QString rocOf(const QDate& d)
{
    return QStringLiteral("%1%2%3").arg(d.year() - 1911, 3, 10, QChar(u'0')).arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0'));
}

// The name of supplies item n (from 1), in the master and in its movements alike.
QString supplyName(int n) { return supplyKinds[(n - 1) % supplyKinds.size()] + QStringLiteral(" %1號").arg((n - 1) / supplyKinds.size() + 1); }
// The unit a kind of supplies is counted in, in the master, its purchases and movements
// alike: inks by the can, chemicals by the drum, blankets by the sheet, films by the box.
QString supplyUnit(int n)
{
    static const QStringList kindUnits = {"罐", "桶", "桶", "張", "盒", "桶", "瓶", "令"};
    return kindUnits[(n - 1) % kindUnits.size()];
}
// The size of supplies item n, one of the finished sizes, for what comes in sheets; none
// for inks and chemicals.
QString supplySize(int n)
{
    static const QStringList sheetKinds = {"橡皮布", "底片", "包裝紙"};
    static const QStringList sheetSizes = {"A4", "B5", "菊八開", "菊十六開"};
    return sheetKinds.contains(supplyKinds[(n - 1) % supplyKinds.size()]) ? sheetSizes[((n - 1) / supplyKinds.size()) % sheetSizes.size()]
                                                                            : QString();
}
// What item n costs: its kind's price, a little more for some grades.
QString supplyPrice(int n)
{
    static const int base[] = {320, 1250, 980, 1800, 2600, 360, 420, 680};
    const int kind = int((n - 1) % supplyKinds.size()), grade = int((n - 1) / supplyKinds.size());
    return QString::number(base[kind] + base[kind] / 20 * (grade * 3 % 7));
}

// Whether a text column holds a number as text (an amount, a count, a measure or a flag
// of digits): such columns may take digits; every other text column never does.
bool numberText(const QString& col)
{
    static const QStringList parts = {"數", "時", "分", "元", "費", "金", "薪", "津貼", "獎金", "扣款", "加給",
                                      "合計", "尺寸", "紙大", "DPI", "線數", "MB", "出血", "色", "正版", "反版",
                                      "輪轉", "計", "結帳日", "流程", "校正", "結果", "特休", "事假", "病假", "曠職",
                                      "借支", "開始", "結束", "耗時", "所得稅", "加項", "減項", "寬", "高"};
    if (col.contains(u"備註") || col.contains(u"說明"))
        return false;
    for (const QString& p : parts)
        if (col.contains(p))
            return true;
    return false;
}

// Fills one table row by row through one prepared statement. Columns get values by name:
// the caller's override first, then a plausible value for the column's kind.
class TableFiller {
public:
    using Override = std::function<QVariant(const ColumnName& column, int row)>;

    TableFiller(db::Connection& c, QString table, std::mt19937& rng) : c_(c), table_(std::move(table)), rng_(rng)
    {
        for (const db::Column& col : c_.columnInfo(table_)) {
            cols_ << col.name;
            names_.emplace_back(col.name);
            types_ << col.type;
        }
        QStringList marks, quoted;
        for (const QString& col : cols_) {
            quoted << db::Connection::quoteIdentifier(col);
            marks << QStringLiteral("?");
        }
        stmt_.emplace(c_.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                     .arg(db::Connection::quoteIdentifier(table_), quoted.join(u','), marks.join(u','))));
        row_.resize(size_t(cols_.size()));
    }

    bool hasColumn(const QString& c) const { return cols_.contains(c); }

    // Columns whose plausible value is drawn (and dropped) even where the override gives
    // one: what they drew before the override named them, so that the random values after
    // them, among them the counts of lines, stay as they were.
    void keepDrawing(const QStringList& columns)
    {
        drawn_.assign(size_t(cols_.size()), false);
        for (int i = 0; i < cols_.size(); ++i)
            drawn_[size_t(i)] = columns.contains(cols_[i]);
    }

    void insert(int row, const Override& o)
    {
        for (int i = 0; i < cols_.size(); ++i) {
            QVariant v = o ? o(names_[size_t(i)], row) : QVariant();
            if (!v.isValid())
                v = plausible(cols_[i], types_[i], row);
            else if (!drawn_.empty() && drawn_[size_t(i)])
                plausible(cols_[i], types_[i], row);
            row_[size_t(i)] = v;
        }
        try {
            stmt_->exec(row_);
        } catch (const db::Error& e) {
            throw e.withPrefix(table_ + QStringLiteral(": "));
        }
    }

private:

    int pick(int n) { return int(rng_() % unsigned(n)); }

    QVariant plausible(const QString& col, const QString& type, int row)
    {
        if (type.contains(u"INT"))
            return pick(10000);
        if (type.contains(u"DOUBLE") || type.contains(u"REAL") || type.contains(u"NUMERIC"))
            return double(pick(100000)) / 10.0;
        // A day or a month of the ten years before today.
        if (col.contains(u"日期"))
            return rocOf(gToday.addDays(-pick(3650)));
        if (col.contains(u"年月") || col.contains(u"月份"))
            return rocOf(gToday.addDays(-pick(3650))).left(5);
        if (col.contains(u"時間"))
            return QStringLiteral("%1:%2").arg(8 + pick(10), 2, 10, QChar(u'0')).arg(pick(60), 2, 10, QChar(u'0'));
        if (col.contains(u"電話") || col.contains(u"傳真"))
            return QStringLiteral("02-%1").arg(20000000 + pick(9999999));
        if (col.contains(u"地址"))
            return QStringLiteral("台北市中山區民生東路%1號").arg(1 + pick(300));
        if (col.contains(u"姓名") || col.contains(u"人員") || col.contains(u"聯絡"))
            return surnames[pick(surnames.size())] + givens[pick(givens.size())];
        if (col.contains(u"名稱") || col.contains(u"簡稱") || col.contains(u"全銜")) {
            const int n = pick(surnames.size());
            const int firm = n + int(surnames.size()) * pick(firmWords.size()) + 80 * (row % 4);
            return col.contains(u"全銜") ? firmFullName(firm) : firmShortName(firm);
        }
        if (col == u"序")
            return row;
        return plausibleText(col, row);
    }

    enum class TextKind { Remark, TaxNumber, IdNumber, Account, Cheque, Mail, Person, Terms, Bank, Trade, Department,
                          Unit, Size, Item, DueDate, Flag, OrderNumber, ClosingDay, Number, Empty };

    static TextKind textKindOf(const QString& col)
    {
        using K = TextKind;
        if (col.contains(u"備註") || col.contains(u"說明") || col == u"交代" || col.startsWith(u"內容")
            || col.startsWith(u"處理方式") || col.startsWith(u"改進方式") || col == u"附樣" || col == u"原資料")
            return K::Remark;
        const std::pair<const char16_t*, K> exact[] = {
            {u"統一編號", K::TaxNumber}, {u"身份證號", K::IdNumber}, {u"支票號碼", K::Cheque}, {u"EMAIL", K::Mail},
            {u"負責人", K::Person},      {u"營業性質", K::Trade},    {u"部門", K::Department}, {u"單位", K::Unit},
            {u"到期日", K::DueDate},     {u"結案", K::Flag},         {u"入庫", K::Flag},       {u"客戶單號", K::OrderNumber},
            {u"結帳日", K::ClosingDay}};
        for (const auto& [name, kind] : exact)
            if (col == QStringView(name))
                return kind;
        if (col.contains(u"帳號")) return K::Account;
        if (col.contains(u"方式") && (col.startsWith(u"收款") || col.startsWith(u"付款"))) return K::Terms;
        if (col.contains(u"銀行")) return K::Bank;
        if (col.contains(u"規格")) return K::Size;
        if (col.contains(u"品名")) return K::Item;
        if (numberText(col)) return K::Number;
        // Anything else (a password, a file name, a code that names nothing): empty, as a
        // clerk leaves a box he has no use for.
        return K::Empty;
    }

    // A text column no override names: what the shop would write there.
    QString plausibleText(const QString& col, int row)
    {
        auto of = [this](const QStringList& l) { return l[pick(int(l.size()))]; };
        auto kind = textKinds_.constFind(col);
        if (kind == textKinds_.cend())
            kind = textKinds_.insert(col, textKindOf(col));
        using K = TextKind;
        switch (*kind) {
        case K::Remark: return of(remarksOf(table_));
        case K::TaxNumber: return QStringLiteral("%1").arg(10000000 + (row * 7919 + pick(1000)) % 89999999, 8, 10, QChar(u'0'));
        case K::IdNumber:
            return QString(QChar(u'A' + pick(26))) + QChar(u'1' + pick(2)) + QStringLiteral("%1").arg(pick(100000000), 8, 10, QChar(u'0'));
        case K::Account: return QStringLiteral("%1%2").arg(100 + pick(900)).arg(pick(100000000), 11, 10, QChar(u'0'));
        case K::Cheque: return QStringLiteral("AB%1").arg(pick(10000000), 7, 10, QChar(u'0'));
        case K::Mail: return QStringLiteral("service%1@example.com.tw").arg(row + 1);
        case K::Person: return of(surnames) + of(givens);
        case K::Terms: return of(paymentTerms);
        case K::Bank: return of(banks);
        case K::Trade: return of(trades);
        case K::Department: return of(departments);
        case K::Unit: return of(units);
        case K::Size: return of(sizes);
        case K::Item: return of(items);
        case K::DueDate: return rocOf(gToday.addDays(pick(90)));
        case K::Flag: return pick(2) ? QStringLiteral("Y") : QStringLiteral("N");
        case K::OrderNumber: return QStringLiteral("PO%1").arg(pick(100000), 5, 10, QChar(u'0'));
        case K::ClosingDay: return QStringLiteral("25");
        case K::Number: return QString::number(pick(100));
        case K::Empty: break;
        }
        return QString();
    }

    db::Connection& c_;
    QString table_;
    std::mt19937& rng_;
    QStringList cols_, types_;
    std::vector<ColumnName> names_; // cols_ as the overrides get them
    std::optional<db::Statement> stmt_;
    db::Params row_;
    QHash<QString, TextKind> textKinds_;
    std::vector<bool> drawn_;
};

QString code(QChar prefix, int n, int width) { return prefix + QStringLiteral("%1").arg(n, width, 10, QChar(u'0')); }


} // namespace

void generate(const QString& dataFolder, const Volumes& v, const std::function<void(const QString&)>& progress)
{
    QDir().mkpath(dataFolder);
    generateAt(QStringLiteral("Data Source=") + QDir(dataFolder).filePath(QStringLiteral("Orvane.mdb")), v, progress);
}

namespace {

// The rows of each table.
QHash<QString, qint64> rowCounts(const db::Connection& c)
{
    QHash<QString, qint64> n;
    for (const QString& t : c.tables())
        n.insert(t, c.scalar(QStringLiteral("select count(*) from ") + db::Connection::quoteIdentifier(t)).toLongLong());
    return n;
}

void fill(db::Connection& c, const Volumes& v, const std::function<void(const QString&)>& progress);

} // namespace

void generateAt(const QString& connectionString, const Volumes& v, const std::function<void(const QString&)>& progress)
{
    db::Connection::dropDatabase(connectionString);
    schema::createDatabaseFor(connectionString);
    db::Connection c = db::Connection::open(connectionString);
    fill(c, v, progress);
}

bool holdsData(const QString& connectionString)
{
    if (db::isFileDatabase(connectionString) && !QFileInfo::exists(db::dataSourceOf(connectionString)))
        return false;
    QHash<QString, qint64> rows;
    {
        db::Connection c = db::Connection::open(connectionString);
        rows = rowCounts(c);
    }
    db::Connection::dropKept(connectionString);
    if (rows.isEmpty())
        return false;
    QTemporaryDir dir;
    if (!dir.isValid())
        throw db::Error(QStringLiteral("no temporary folder for a new database to compare with"));
    const QString fresh = dir.filePath(QStringLiteral("Orvane.mdb"));
    schema::createDatabase(fresh);
    QHash<QString, qint64> freshRows;
    {
        db::Connection c = db::Connection::openFile(fresh);
        freshRows = rowCounts(c);
    }
    db::Connection::dropKept(fresh);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (it.value() > freshRows.value(it.key(), 0))
            return true;
    return false;
}

void generateShop(const QString& connectionString, const Volumes& v, bool replace,
                  const std::function<void(const QString&)>& progress)
{
    if (!replace && holdsData(connectionString))
        throw db::Error(QStringLiteral("%1 holds data already; nothing done (--replace makes it anew)")
                            .arg(db::describeDatabase(connectionString)));
    if (db::isFileDatabase(connectionString)) {
        QDir().mkpath(QFileInfo(db::dataSourceOf(connectionString)).absolutePath());
        generateAt(connectionString, v, progress);
        return;
    }
    db::Connection c = db::Connection::open(connectionString);
    if (replace) {
        // Views first: a table goes with the views over it.
        for (const QString& view : c.views())
            c.exec(QStringLiteral("drop view if exists %1 cascade").arg(db::Connection::quoteIdentifier(view)));
        for (const QString& table : c.tables())
            c.exec(QStringLiteral("drop table if exists %1 cascade").arg(db::Connection::quoteIdentifier(table)));
        // And the functions the schema makes (the tables' triggers, Val): loaded again below.
        const db::Rows functions = c.query(QStringLiteral(
            "select cast(cast(p.oid as regprocedure) as text) from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
            " where n.nspname = current_schema()"));
        for (const db::Row& f : functions)
            c.exec(QStringLiteral("drop function if exists %1 cascade").arg(f.text(0)));
    }
    if (c.tables().isEmpty()) {
        c = db::Connection();
        db::Connection::dropKept(connectionString);
        schema::createDatabaseFor(connectionString);
        c = db::Connection::open(connectionString);
    }
    fill(c, v, progress);
}

namespace {

void fill(db::Connection& c, const Volumes& v, const std::function<void(const QString&)>& progress)
{
    std::mt19937 rng(20261216);
    gToday = v.today.isValid() ? v.today : orvane::Today();
    auto say = [&](const QString& s) { if (progress) progress(s); };
    auto fill = [&](const QString& table, int rows, const TableFiller::Override& o, const QStringList& drawn = {}) {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c);
        TableFiller f(c, table, rng);
        f.keepDrawing(drawn);
        for (int i = 0; i < rows; ++i)
            f.insert(i, o);
        tx.commit();
        say(QStringLiteral("%1: %2 rows, %3 ms").arg(table).arg(rows).arg(t.elapsed()));
    };

    // The company card every print-out is headed with.
    c.exec(QStringLiteral(R"(insert into "Companycard" ("公司名稱", "請款名稱", "公司地址", "電話", "傳真", "統一編號", "稅籍編號"))"
                          R"( values (?, ?, ?, ?, ?, ?, ?))"),
           {QStringLiteral("大同彩色製版股份有限公司"), QStringLiteral("大同彩色製版"), QStringLiteral("台北市中山區民生東路100號"),
            QStringLiteral("02-25001234"), QStringLiteral("02-25005678"), QStringLiteral("28474012"), QStringLiteral("341567820")});

    // Staff codes of the employees below (E0001 …), in turn.
    const int staff = std::max(1, v.employees);
    auto staffCode = [staff](int n) { return code(u'E', n % staff + 1, 4); };
    fill(QStringLiteral("客戶資料"), v.customers, [&](const ColumnName& col, int r) -> QVariant {
        if (col == u"客戶代號") return code(u'C', r + 1, 5);
        if (col == u"業務代號") return staffCode(r);
        if (col == u"廠務代號") return staffCode(r + 1);
        if (col == u"業務人員") return staffName(r % staff);
        if (col == u"廠務人員") return staffName((r + 1) % staff);
        if (col == u"客戶簡稱") return firmShortName(r);
        if (col == u"客戶全銜") return firmFullName(r);
        if (col == u"發票稅率") return 5.0;
        if (col == u"統一編號") return taxNumberOf('C', r);
        if (col == u"通訊地址" || col == u"送貨地址1") return addressOf(r);
        if (col == u"送貨地址2" || col == u"送貨地址3") return QString();
        if (col == u"電話1") return phoneOf(r);
        if (col == u"電話2") return r % 4 == 0 ? phoneOf(r + 1) : QString();
        if (col == u"傳真號碼") return faxOf(r);
        if (col == u"行動電話") return mobileOf(r);
        return {};
    }, {"業務人員", "廠務人員", "客戶簡稱", "客戶全銜"});
    fill(QStringLiteral("廠商資料"), v.vendors, [](const ColumnName& col, int r) -> QVariant {
        if (col == u"廠商代號") return code(u'V', r + 1, 5);
        if (col == u"廠商簡稱") return vendorShortName(r);
        if (col == u"廠商全銜") return vendorFullName(r);
        if (col == u"發票稅率") return 5.0;
        if (col == u"統一編號") return taxNumberOf('V', r);
        // Job entry takes a vendor whose line of business begins with 印刷廠 for a printing plant.
        if (col == u"營業性質") return vendorTrade(r);
        if (col == u"通訊地址" || col == u"送貨地址1") return addressOf(r + 5);
        if (col == u"送貨地址2" || col == u"送貨地址3") return QString();
        if (col == u"電話1") return phoneOf(r + 5);
        if (col == u"電話2") return QString();
        if (col == u"傳真號碼") return faxOf(r + 5);
        if (col == u"行動電話") return mobileOf(r + 5);
        return {};
    }, {"廠商簡稱", "廠商全銜"});
    // The contact persons of every customer and vendor: its contact at its numbers, and its
    // owner at the office line.
    for (const auto& [detail, master, key] : {std::tuple{"客戶明細", "客戶資料", "客戶代號"}, std::tuple{"廠商明細", "廠商資料", "廠商代號"}}) {
        const QString d = db::Connection::quoteIdentifier(QString::fromUtf8(detail)), m = db::Connection::quoteIdentifier(QString::fromUtf8(master)),
                      k = db::Connection::quoteIdentifier(QString::fromUtf8(key));
        c.exec(QStringLiteral(R"(insert into %1 ("聯絡人", "電話1", "電話2", "行動電話", "呼叫器", %3, "序"))"
                              R"( select "聯絡人", "電話1", '', "行動電話", '', %3, 1 from %2 where coalesce("聯絡人", '') <> '')")
                   .arg(d, m, k));
        c.exec(QStringLiteral(R"(insert into %1 ("聯絡人", "電話1", "電話2", "行動電話", "呼叫器", %3, "序"))"
                              R"( select "負責人", "電話1", coalesce("電話2", ''), '', '', %3, 2 from %2)"
                              R"( where coalesce("負責人", '') <> '' and "負責人" <> coalesce("聯絡人", ''))")
                   .arg(d, m, k));
    }
    // The printing plants' gripper margins: a plant prints on two or three presses.
    {
        const QStringList presses = {"菊全", "菊對開", "四六全", "四六對開"};
        const QStringList margins = {"1.0", "1.2", "1.5", "0.8"};
        std::vector<std::pair<int, int>> rows; // vendor and 序
        for (int vendor = 0; vendor < v.vendors; ++vendor)
            if (printingPlant(vendor))
                for (int k = 1; k <= 2 + vendor % 2; ++k)
                    rows.emplace_back(vendor, k);
        fill(QStringLiteral("咬口資料"), int(rows.size()), [&](const ColumnName& col, int r) -> QVariant {
            const auto [vendor, k] = rows[size_t(r)];
            if (col == u"廠商代號") return code(u'V', vendor + 1, 5);
            if (col == u"序") return k;
            if (col == u"規格") return presses[(vendor + k) % presses.size()];
            if (col == u"咬口") return margins[(vendor + k) % margins.size()];
            if (col == u"備註") return k == 1 ? QStringLiteral("主力機台") : QString();
            return {};
        });
    }
    // An employee's pay rates, which the monthly pay below is computed from: a day wage for
    // one in ten, a month's salary for the others.
    auto monthlyBase = [](int e) { return orvane::Money(26000 + (e * 37 % 40) * 500) * orvane::kMoneyUnit; };
    auto dayPaidStaff = [](int e) { return e % 10 == 0; };
    auto rateOf = [&](const ColumnName& col, int e) -> std::optional<orvane::Money> {
        const orvane::Money base = monthlyBase(e), unit = orvane::kMoneyUnit;
        if (col == u"月薪") return dayPaidStaff(e) ? 0 : base;
        if (col == u"日薪") return 1200 * unit;
        if (col == u"伙食津貼") return 100 * unit;
        if (col == u"全勤獎金") return 1000 * unit;
        if (col == u"加班費1") return 200 * unit;
        if (col == u"加班費2") return 250 * unit;
        if (col == u"加班費3") return 300 * unit;
        if (col == u"職務加給") return e % 4 == 0 ? 2000 * unit : 0;
        if (col == u"扣勞保費") return orvane::RoundMoney(base / 40, 0);
        if (col == u"扣健保費") return orvane::RoundMoney(base * 155 / 10000, 0);
        if (col == u"福利金") return orvane::RoundMoney(base / 200, 0);
        if (col == u"事假" || col == u"曠職") return orvane::RoundMoney(base / 30, 0);
        if (col == u"病假") return orvane::RoundMoney(base / 60, 0);
        if (col == u"遲到扣款") return 10 * unit;
        if (col == u"加班伙食" || col == u"所得稅" || col == u"停車費" || col.startsWith(u"其他加項") || col.startsWith(u"其他減項"))
            return 0;
        return std::nullopt;
    };
    // Everyone was hired before the first month of pay records below, some long before; the
    // annual leave is what the years of service give by the labour law.
    const QDate payFrom = QDate(gToday.year(), gToday.month(), 1).addMonths(-35);
    auto hiredOn = [&](int e) { return payFrom.addDays(-(30 + (qint64(e) * 389) % 7300)); };
    auto annualLeave = [&](int e) { return annualLeaveDays(hiredOn(e), gToday); };
    fill(QStringLiteral("員工資料"), v.employees, [&](const ColumnName& col, int r) -> QVariant {
        if (col == u"員工代號") return code(u'E', r + 1, 4);
        if (col == u"員工姓名") return staffName(r);
        if (col == u"到職日期") return rocOf(hiredOn(r));
        if (col == u"身份證號")
            return QString(QChar(u'A' + (r * 7) % 26)) + (femaleStaff(r) ? u'2' : u'1')
                + QStringLiteral("%1").arg((qint64(r) * 7919 + 1234567) % 100000000, 8, 10, QChar(u'0'));
        if (col == u"聯絡電話") return phoneOf(r + 11);
        if (col == u"行動電話") return mobileOf(r + 11);
        if (col == u"通訊地址" || col == u"戶籍地址") return addressOf(r + 11);
        if (const std::optional<orvane::Money> rate = rateOf(col, r)) return orvane::MoneyToDouble(*rate);
        if (col == u"遲到扣款2") return QStringLiteral("分");
        if (col == u"離職日期") return QString();
        // Birthdays over the whole year, leave days entitled and taken.
        if (col == u"出生日期")
            return QStringLiteral("0%1%2%3").arg(50 + r % 40).arg(1 + r % 12, 2, 10, QChar(u'0')).arg(1 + r / 12 % 28, 2, 10, QChar(u'0'));
        // Annual leave granted to everyone, taken by most, some of it left.
        if (col == u"特休天數") return QString::number(annualLeave(r));
        if (col == u"已休天數") return QString::number(std::min(annualLeave(r), r % 8));
        return {};
    }, {"員工姓名"});
    // Banks and their branches, where the shop and its customers keep their accounts.
    fill(QStringLiteral("銀行資料"), v.banks, [](const ColumnName& col, int r) -> QVariant {
        static const QStringList branches = {"中山", "城中", "民生", "松山", "大同", "萬華", "內湖", "南京東路", "忠孝", "信義",
                                             "板橋", "中和", "三重", "新莊", "土城", "桃園", "台中", "台南", "高雄", "五股"};
        if (col == u"銀行代號") return QStringLiteral("%1").arg(r + 1, 4, 10, QChar(u'0'));
        if (col == u"銀行名稱") {
            const QString branch = branches[r / banks.size() % branches.size()];
            const int more = r / (int(banks.size()) * int(branches.size()));
            return banks[r % banks.size()] + branch + (more ? QStringLiteral("第%1").arg(more + 1) : QString()) + QStringLiteral("分行");
        }
        if (col == u"通訊地址") return addressOf(r + 23);
        if (col == u"聯絡電話") return phoneOf(r + 23);
        if (col == u"傳真號碼") return faxOf(r + 23);
        return {};
    });
    // The invoice items of a plate maker, each at its list price.
    const QStringList invoiceItemNames = {"製版費", "出片費", "打樣費", "晒版費", "拼版費", "數位樣", "CTP版費", "PS版",
                                          "掃描費", "修圖費", "分色費", "電腦排版費", "輸出費", "改稿費", "運費"};
    // Item r's price: its kind's, a quarter more for each larger size, in tens.
    auto itemPrice = [&](int r) {
        static const int base[] = {800, 300, 600, 250, 200, 180, 450, 350, 120, 300, 500, 400, 150, 200, 100};
        const int k = r % int(invoiceItemNames.size()), size = r / int(invoiceItemNames.size()) % int(sizes.size());
        return base[k % 15] * (4 + size) / 40 * 10;
    };
    fill(QStringLiteral("品名資料"), v.itemNames, [&](const ColumnName& col, int r) -> QVariant {
        if (col == u"品名代號") return code(u'P', r + 1, 5);
        if (col == u"建檔日期") return rocOf(gToday.addDays(-(r * 7 % 365)));
        if (col == u"發票品名") {
            const int k = r % invoiceItemNames.size(), size = r / invoiceItemNames.size();
            return size == 0 ? invoiceItemNames[k] : invoiceItemNames[k] + u' ' + sizes[size % sizes.size()] + (size >= sizes.size() ? QString::number(size / sizes.size()) : QString());
        }
        if (col == u"單價") return double(itemPrice(r));
        if (col == u"備註") return QString();
        return {};
    });
    // Register marks: the sizes of the 菊 and 四六 full sheets cut 1 to 32 ways, each with
    // its margins a millimetre apart; the pair 開數 + 公分 is unique.
    fill(QStringLiteral("Markchart"), v.marks, [](const ColumnName& col, int r) -> QVariant {
        const int cuts = r % 6, sheet = r / 6;
        const bool chrysanthemum = sheet % 2 == 0;
        // The full sheet in millimetres, each cut halving its longer side.
        int a = chrysanthemum ? 636 : 788, b = chrysanthemum ? 939 : 1092;
        for (int k = 0; k < cuts; ++k) {
            b /= 2;
            if (a > b)
                std::swap(a, b);
        }
        a += sheet / 2;
        b += sheet / 2;
        auto cm = [](int mm) { return QStringLiteral("%1.%2").arg(mm / 10).arg(mm % 10); };
        if (col == u"開數") return QStringLiteral("%1開").arg(1 << cuts);
        if (col == u"公分") return cm(a) + u'x' + cm(b);
        if (col == u"備註") return chrysanthemum ? QStringLiteral("菊版") : QStringLiteral("四六版");
        return {};
    }, {"備註"});

    fill(QStringLiteral("物料資料"), v.supplies, [](const ColumnName& col, int r) -> QVariant {
        if (col == u"物料代號") return code(u'M', r + 1, 6);
        if (col == u"物料名稱") return supplyName(r + 1);
        if (col == u"庫存") return openingStock(QStringLiteral("物料資料"), r + 1);
        if (col == u"安全存量") return double(5 + r * 7 % 16);
        if (col == u"進價") return supplyPrice(r + 1);
        if (col == u"單位") return supplyUnit(r + 1);
        if (col == u"規格") return supplySize(r + 1);
        return {};
    });
    fill(QStringLiteral("版材資料"), v.plates, [](const ColumnName& col, int r) -> QVariant {
        if (col == u"代號") return code(u'P', r + 1, 4);
        if (col == u"版材規格") return plateSpec(r);
        if (col == u"備註") return plateBrand(r);
        if (col == u"庫存") return openingStock(QStringLiteral("版材資料"), r + 1);
        if (col == u"安全存量") return double(r % 100);
        return {};
    });

    // What the documents post into each material's 庫存, by item (index 0 the first code).
    std::vector<double> plateDelta(size_t(std::max(0, v.plates)), 0.0), supplyDelta(size_t(std::max(0, v.supplies)), 0.0);

    const int customers = v.customers;
    struct SentLine {
        QString job;
        int line, index; // 序, and the job's index
        int plates = 0;  // the line's plates, front and back
    };
    std::vector<SentLine> sentLines; // the lines a note names
    // Jobs are received in their number's month. The newest, about three weeks' worth, are
    // still in work: half of them finished (a completion date), the rest with an empty or
    // no date; of the older ones one in a hundred was never finished.
    const int inWorkFrom = v.jobs - std::max(1, v.jobs * 3 / 200);
    std::mt19937 jobRng(113);
    auto chance = [&jobRng](int percent) { return int(jobRng() % 100) < percent; };
    const QStringList works = {"出片", "改稿", "描圖", "打樣", "拼版", "晒版"};
    // The shop's today, and its 36 months of work up to it: months are counted from 105/01,
    // the newest is today's, still in progress.
    const QDate today = gToday;
    const int lastMonth = (today.year() - 2016) * 12 + today.month() - 1;
    const int firstReceiptMonth = lastMonth - 35;
    auto monthText = [](int month) { return QStringLiteral("%1%2").arg(105 + month / 12).arg(month % 12 + 1, 2, 10, QChar(u'0')); };
    auto monthOf = [](const QDate& d) { return (d.year() - 2016) * 12 + d.month() - 1; };
    const QDate firstDay(2016 + firstReceiptMonth / 12, firstReceiptMonth % 12 + 1, 1);
    const qint64 spanDays = firstDay.daysTo(today) + 1;
    // A kind of document of n, numbered "YYYMM" and a serial in its month: document r is
    // dated on day (r + 1) × span ÷ n - 1 of the days from the first month's first to today,
    // so numbers and days go up together, the newest is today's and the month in progress
    // has its part of them however few the documents.
    auto dayIndex = [spanDays](qint64 r, qint64 n) { return std::max<qint64>(0, (r + 1) * spanDays / std::max<qint64>(1, n) - 1); };
    // The first document of day d: the first r whose (r + 1) × span ÷ n reaches d + 1.
    auto firstOnDay = [spanDays](qint64 d, qint64 n) {
        return d == 0 ? 0 : std::max<qint64>(0, ((d + 1) * std::max<qint64>(1, n) + spanDays - 1) / spanDays - 1);
    };
    auto dayOf = [&](int r, int n) { return firstDay.addDays(dayIndex(r, n)); };
    // (month, serial) of document r of n.
    auto spread = [&](int r, int n) {
        const QDate d = dayOf(r, n);
        const qint64 first = firstOnDay(firstDay.daysTo(QDate(d.year(), d.month(), 1)), n);
        return std::pair{monthOf(d), int(r - first + 1)};
    };
    auto spreadNumber = [&](int r, int n) {
        const auto [m, serial] = spread(r, n);
        return monthText(m) + QStringLiteral("%1").arg(serial, 4, 10, QChar(u'0'));
    };
    auto spreadDate = [&](int r, int n) { return rocOf(dayOf(r, n)); };
    // The jobs: numbered in their receipt month, received in number order.
    auto jobNo = [&](int r) { return spreadNumber(r, v.jobs); };
    auto receivedOn = [&](int r) { return spreadDate(r, v.jobs); };
    // Document r of n numbered by its day: "YYYMMDD" and a serial of the day.
    auto dayNumbered = [&](int r, int n) {
        const qint64 d = dayIndex(r, n);
        return rocOf(firstDay.addDays(d)) + QStringLiteral("%1").arg(r - firstOnDay(d, n) + 1, 3, 10, QChar(u'0'));
    };
    // A job is due 2-6 days after it came in and, when finished, finished on or before its
    // due day (never after today); the newest are half finished, one in a hundred of the
    // older ones never was.
    auto dueDays = [](int r) { return 2 + r % 5; };
    auto doneDays = [&](int r) { return 1 + (r / 7) % dueDays(r); };
    auto finished = [&](int r) {
        const quint32 h = quint32(r) * 2246822519u >> 11;
        return r >= inWorkFrom ? h % 2 == 0 : h % 100 != 0;
    };
    auto finishedOn = [&](int r) { return std::min(dateOfRoc(receivedOn(r)).addDays(doneDays(r)), today); };
    // The time of step n of job r: on about half of the steps, 0-8 hours in minutes.
    auto stepMinutes = [](int r, int n) {
        const quint32 h = quint32(r) * 2654435761u ^ quint32(n) * 40503u;
        return (h >> 7) % 2 == 0 ? int((h >> 9) % 480) : -1;
    };
    // Four jobs in five are priced, with 1-3 lines, and billed in their receipt month; the
    // job's totals are its lines' (tax 5 %), so the statements and the summary agree. Every
    // tenth job is (its first line is written below), and the others turn with the
    // customer's jobs, so that every customer is billed most months.
    const int customerCount = std::max(1, customers);
    auto priced = [customerCount](int j) { return j % 10 == 0 || (j % 10 + j / customerCount) % 9 >= 2; };
    auto pricedLines = [&](int j) { return priced(j) ? 1 + j % 3 : 0; };
    auto linePrice = [](int j, int s) { return 50 * (1 + (j * 7 + s * 13) % 40); };
    auto lineAmount = [&](int j, int s) { return (1 + s) * linePrice(j, s); };
    auto jobTotal = [&](int j) {
        int sum = 0;
        for (int s = 1; s <= pricedLines(j); ++s)
            sum += lineAmount(j, s);
        return sum;
    };
    // The receipt write-off documents below: document d is customer c's (d modulo the
    // customers), its ten lines that customer's priced jobs in turn, each paid in full, every
    // third with an allowance of 2 % (posted into 已收金額 with the receipt). The customers
    // pay up to the last two months: the documents hold the priced jobs before those, and the
    // jobs older than what they hold were paid before the documents kept (已收金額 without one).
    // A customer's k-th job is k × customers + c; its priced jobs are counted in order.
    const int docs = std::max(1, v.writeOffLines / 10);
    std::vector<std::vector<int>> pricedJobsOf(static_cast<size_t>(customerCount));
    std::vector<int> pricedOrdinal(static_cast<size_t>(std::max(0, v.jobs)), -1);
    for (int j = 0; j < v.jobs; ++j)
        if (priced(j)) {
            std::vector<int>& own = pricedJobsOf[size_t(j % customerCount)];
            pricedOrdinal[size_t(j)] = int(own.size());
            own.push_back(j);
        }
    // Customer c's priced jobs before those the documents hold: all but the last two
    // months' and the documents'.
    const QString openFrom = rocOf(QDate(today.year(), today.month(), 1).addMonths(-1));
    std::vector<int> paidBeforeOf(static_cast<size_t>(customerCount));
    for (int c = 0; c < customerCount; ++c) {
        const std::vector<int>& own = pricedJobsOf[size_t(c)];
        const int open = int(std::count_if(own.begin(), own.end(), [&](int j) { return receivedOn(j) >= openFrom; }));
        paidBeforeOf[size_t(c)] = std::max(0, int(own.size()) - open - docs / customerCount * 10);
    }
    auto paidBefore = [&](int c) { return paidBeforeOf[size_t(c)]; };
    auto grossJob = [&](int j) { return orvane::Money(jobTotal(j) + (jobTotal(j) * 5 + 50) / 100) * orvane::kMoneyUnit; };
    auto writtenOffJob = [&](int line) {
        const int d = line / 10, c = d % customerCount, k = paidBefore(c) + d / customerCount * 10 + line % 10;
        const std::vector<int>& own = pricedJobsOf[size_t(c)];
        return k < int(own.size()) ? own[size_t(k)] : -1;
    };
    auto jobWrittenOff = [&](int j) {
        const int k = pricedOrdinal[size_t(j)], c = j % customerCount, before = paidBefore(c);
        return k >= 0 && (k < before || ((k - before) / 10) * customerCount + c < docs);
    };
    auto receiptAllowance = [&](int line) {
        const int j = writtenOffJob(line);
        return j >= 0 && line % 3 == 0 ? orvane::RoundMoney(grossJob(j) * 2 / 100, 0) : orvane::Money(0);
    };
    // Every tenth job counted back from the newest keeps the rows other programs hold under a
    // job number (time sheets, proof rounds, outsourcing): the first of them is firstTenth. The
    // proof rounds of such a job: one or two.
    const int firstTenth = v.jobs - 1 - (std::max(1, v.jobs / 10) - 1) * 10;
    auto isTenth = [firstTenth](int j) { return j >= firstTenth && (j - firstTenth) % 10 == 0; };
    auto proofRounds = [=](int j) { return !isTenth(j) ? 0 : (j - firstTenth) % 20 == 0 ? 2 : 1; };
    // A job's file serial: the customer's jobs counted, three digits.
    auto fileSerial = [&](int r) { return QStringLiteral("%1").arg(r / customers % 999 + 1, 3, 10, QChar(u'0')); };
    // The names of the plates and the vendors, made once for the lines that copy them.
    std::vector<QString> plateSpecs, plateBrands, vendorShorts;
    for (int n = 0; n < std::max(1, v.plates); ++n) {
        plateSpecs.push_back(plateSpec(n));
        plateBrands.push_back(plateBrand(n));
    }
    for (int n = 0; n < std::max(1, v.vendors); ++n)
        vendorShorts.push_back(vendorShortName(n));
    // The printing plant a job's plates go to.
    auto plantOf = [&](int j) { return std::min(v.vendors - 1, (j % std::max(1, (v.vendors + 2) / 3)) * 3); };
    // The job's number and receipt day, made once a row rather than once a column.
    int jobRow = -1;
    QString no, received;
    fill(QStringLiteral("製版資料"), v.jobs, [&](const ColumnName& col, int r) -> QVariant {
        if (r != jobRow) {
            jobRow = r;
            no = jobNo(r);
            received = receivedOn(r);
        }
        if (col == u"工單單號") return no;
        if (col == u"請款年月") return priced(r) ? received.left(5) : QString();
        if (col == u"合計") return double(jobTotal(r));
        if (col == u"稅額") return double((jobTotal(r) * 5 + 50) / 100);
        if (col == u"總計") return double(jobTotal(r) + (jobTotal(r) * 5 + 50) / 100);
        if (col == u"客戶代號") return code(u'C', r % customers + 1, 5);
        if (col == u"已收金額") return jobWrittenOff(r) ? orvane::MoneyToDouble(grossJob(r)) : 0.0;
        // Each employee is on jobs in each of the five staff columns.
        if (col == u"接稿代號") return staffCode(r);
        if (col == u"業務代號") return staffCode(r + 1);
        if (col == u"廠務代號") return staffCode(r + 2);
        if (col == u"中班廠務代號") return staffCode(r + 3);
        if (col == u"夜班廠務代號") return staffCode(r + 4);
        if (col == u"印件名稱") return productName(r / customers + r % customers);
        if (col == u"收件日期") return received;
        // The job's files: its receipt day, its customer and the customer's file serial.
        if (col == u"檔案名稱") return received + code(u'C', r % customers + 1, 5) + fileSerial(r);
        if (col == u"收件時間") return QStringLiteral("%1:%2").arg(8 + r % 10, 2, 10, QChar(u'0')).arg(r % 60, 2, 10, QChar(u'0'));
        if (col == u"交件日期") return rocOf(dateOfRoc(received).addDays(dueDays(r)));
        // Most jobs have their register marks; some wait, with an empty or no entry.
        if (col == u"十字線") {
            const int k = r % 10;
            return k == 0 ? QVariant(QString()) : k == 1 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("A%1").arg(r % 7));
        }
        // A third of the jobs keep material on a shelf.
        if (col == u"儲位") return r % 3 == 0 ? QVariant(QStringLiteral("架%1-%2").arg(r % 40).arg(r % 9)) : QVariant(QString());
        if (col == u"接稿人員") return staffName(r % staff);
        if (col == u"業務人員") return staffName((r + 1) % staff);
        if (col == u"廠務人員") return staffName((r + 2) % staff);
        if (col == u"中班廠務人員") return staffName((r + 3) % staff);
        if (col == u"夜班廠務人員") return staffName((r + 4) % staff);
        // The finished size of what it prints (items: 型錄, 月刊, 海報, 說明書, 畫冊, 年報, 包裝盒, DM).
        if (col == u"成品規格") {
            static const int cuts[8][2] = {{16, 8}, {16, 16}, {2, 4}, {32, 16}, {8, 16}, {16, 8}, {4, 8}, {16, 32}};
            return QStringLiteral("%1開").arg(cuts[(r / customers + r % customers) % items.size()][r % 2]);
        }
        if (col == u"完工日期") {
            if (finished(r)) return rocOf(finishedOn(r));
            return r % 2 ? QVariant(QString()) : QVariant(QMetaType::fromType<QString>());
        }
        // A finishing time only beside a finishing day.
        if (col == u"完工時間")
            return finished(r) ? QStringLiteral("%1:%2").arg(9 + r % 9, 2, 10, QChar(u'0')).arg(r * 7 % 60, 2, 10, QChar(u'0')) : QString();
        if (col == u"工作內容") return works[r % works.size()];
        // The job's figures: a sheet of a press, the print and the single-up within it.
        if (col == u"DPI") return pickWord({"300", "350", "400", "2400"}, r % 4);
        if (col == u"線數") return pickWord({"150線", "175線", "200線"}, r % 3);
        if (col == u"出血") return QStringLiteral("0.3");
        if (col == u"紙大1") return pickWord({"25", "31", "21", "28"}, r % 4);
        if (col == u"紙大2") return pickWord({"35", "43", "31", "40"}, r % 4);
        if (col == u"印刷尺寸1") return pickWord({"24", "30", "20", "27"}, r % 4);
        if (col == u"印刷尺寸2") return pickWord({"34", "42", "30", "39"}, r % 4);
        if (col == u"單模尺寸1") return pickWord({"21", "18.2", "14.8", "14.8"}, r % 4);
        if (col == u"單模尺寸2") return pickWord({"29.7", "25.7", "21", "21"}, r % 4);
        if (col == u"分色張數") return QString::number(r % 12);
        if (col == u"分色MB") return QString::number(20 + r % 480);
        if (col == u"印刷紙大") return pickWord({"菊全", "菊對開", "四六全", "菊四開"}, r % 4);
        if (col == u"網片類別") return pickWord({"正片", "負片"}, r % 2);
        if (col == u"格式") return pickWord({"PDF", "AI", "INDD"}, r % 3);
        if (col == u"製作軟體") return pickWord({"Illustrator", "InDesign", "Photoshop"}, r % 3);
        if (col == u"校對方式" || col == u"校對方式2") return pickWord({"傳真", "打樣", "數位樣"}, r % 3);
        if (col == u"取件方式" || col == u"取件方式2") return pickWord({"自取", "快遞", "專人送"}, r % 3);
        if (col == u"打樣種類" || col == u"打樣種類2") return pickWord({"數位打樣", "傳統打樣"}, r % 2);
        if (col == u"裝訂方式") return pickWord({"騎馬釘", "膠裝", "穿線膠裝"}, r % 3);
        // Pages by the sixteen, a sheet (台) of sixteen pages on eight plates a side pair.
        if (col == u"彩色頁數" || col == u"黑白頁數" || col == u"套色頁數")
            return chance(20) ? QVariant(QString()) : QVariant(QString::number(4 * (1 + int(jobRng() % 16))));
        if (col == u"彩色台數" || col == u"黑白台數" || col == u"套色台數") return QString::number(1 + r % 4);
        if (col == u"彩色版數") return QString::number(8 * (1 + r % 4));
        if (col == u"黑白版數" || col == u"套色版數") return QString::number(2 * (1 + r % 4));
        if (col == u"版數") return QString::number(1 + int(jobRng() % 24));
        return {};
    }, {"已收金額", "業務人員", "廠務人員", "中班廠務人員", "夜班廠務人員", "完工時間"});
    {
        // 1-6 plate lines a job.
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c);
        TableFiller f(c, QStringLiteral("製版明細"), rng);
        int lines = 0;
        for (int j = 0; j < v.jobs; ++j) {
            const int n = 1 + int(rng() % 6);
            const QString job = jobNo(j);
            for (int s = 1; s <= n; ++s, ++lines) {
                // Most lines carry a gripper size and go out to the printing plant when
                // their job is finished; the notes of the newest of them are kept (below).
                const bool gripper = lines % 10 != 0;
                const bool sent = gripper && finished(j);
                const int plate = 1 + int(rng() % unsigned(std::max(1, v.plates)));
                const int front = 1 + int(rng() % 4), back = int(rng() % 2) ? front : 0, plant = plantOf(j);
                if (sent)
                    sentLines.push_back({job, s, j, front + back});
                f.insert(lines, [&](const ColumnName& col, int) -> QVariant {
                    if (col == u"工單單號") return job;
                    if (col == u"序") return s;
                    if (col == u"類別") return pickWord({"出片", "晒版", "打樣", "拼版", "出片", "晒版"}, (j + s) % 6);
                    if (col == u"輸出尺寸") return pickWord({"菊全", "菊對開", "四六全", "四六對開"}, (j + s) % 4);
                    if (col == u"拼版方式") return pickWord({"正反版", "自翻版", "天地翻"}, (j + s) % 3);
                    if (col == u"咬口") return gripper ? pickWord({"1.0", "1.2", "1.5", "0.8"}, (plant + 1) % 4) : QString();
                    if (col == u"咬口規格") return gripper ? pickWord({"菊全", "菊對開", "四六全", "四六對開"}, (plant + 1) % 4) : QString();
                    if (col == u"廠商代號") return code(u'V', plant + 1, 5);
                    if (col == u"廠商簡稱") return vendorShorts[size_t(plant)];
                    if (col == u"送版") return sent ? QStringLiteral("Y") : QStringLiteral("N");
                    if (col == u"晒版外發") return QStringLiteral("N");
                    if (col == u"版材代號") return code(u'P', plate, 4);
                    if (col == u"版材") return plateSpecs[size_t(plate - 1)];
                    if (col == u"註") return plateBrands[size_t(plate - 1)];
                    if (col == u"正色") return QString::number(front);
                    if (col == u"反色") return QString::number(back);
                    if (col == u"正版") return QString::number(front);
                    if (col == u"反版") return QString::number(back);
                    if (col == u"輪轉") return QStringLiteral("0");
                    if (col == u"數量") return QStringLiteral("1");
                    if (col == u"計") return QString::number(front + back);
                    return {};
                });
                if (v.plates > 0)
                    plateDelta[size_t(plate - 1)] -= front + back;
            }
        }
        tx.commit();
        say(QStringLiteral("製版明細: %1 rows, %2 ms").arg(lines).arg(t.elapsed()));
        // A shop keeps its recent delivery notes: those of the newest sent lines, up to
        // this month's; the older lines went out with notes no longer kept.
        if (int(sentLines.size()) > v.dispatchNotes)
            sentLines.erase(sentLines.begin(), sentLines.end() - v.dispatchNotes);
    }
    // Delivery notes of the sent lines, each dated the day its job was finished and naming
    // its customer, and defect records against jobs and staff.
    // Each note is numbered in the month of its day, in the order they were written.
    std::vector<std::pair<QString, QString>> notes; // day and number
    {
        std::map<QString, int> serials;
        for (const SentLine& sent : sentLines) {
            const QString day = rocOf(finishedOn(sent.index));
            notes.emplace_back(day, day.left(5) + QStringLiteral("%1").arg(++serials[day.left(5)], 4, 10, QChar(u'0')));
        }
    }
    fill(QStringLiteral("送版資料"), int(sentLines.size()), [&](const ColumnName& col, int r) -> QVariant {
        const SentLine& sent = sentLines[size_t(r)];
        if (col == u"單號") return notes[size_t(r)].second;
        if (col == u"工單單號") return sent.job;
        if (col == u"序") return sent.line;
        if (col == u"日期") return notes[size_t(r)].first;
        // The line's printing plant at its own numbers, the job's print and the line's plates.
        const int plant = plantOf(sent.index);
        if (col == u"廠商代號") return code(u'V', plant + 1, 5);
        if (col == u"聯絡電話") return phoneOf(plant + 5);
        if (col == u"傳真號碼") return faxOf(plant + 5);
        if (col == u"地址") return addressOf(plant + 5);
        if (col == u"客戶代號") return code(u'C', sent.index % customers + 1, 5);
        if (col == u"版數") return QString::number(sent.plates);
        if (col == u"附樣") return pickWord({"有", "無", "彩色樣"}, sent.index % 3);
        if (col == u"品名") return productName(sent.index / customers + sent.index % customers);
        if (col == u"送達時間") return pickWord({"上午十點前", "中午前", "下午三點前", "下班前"}, (sent.index + sent.line) % 4);
        if (col == u"備註") return sent.line == 1 && sent.index % 4 == 0 ? QStringLiteral("請印刷廠簽收") : QString();
        return {};
    }, {"聯絡電話", "傳真號碼", "地址", "版數", "附樣", "品名", "送達時間", "備註"});
    // A defect is recorded against a job received in its month, on or after the receipt.
    auto defectJob = [&](int r) {
        const qint64 jobs = std::max(1, v.jobs), d = dayIndex(r, v.defects);
        const QDate day = firstDay.addDays(d);
        const qint64 first = std::min(jobs - 1, firstOnDay(firstDay.daysTo(QDate(day.year(), day.month(), 1)), jobs));
        const qint64 last = std::min(jobs - 1, std::max(first, firstOnDay(d + 1, jobs) - 1));
        return int(first + (qint64(r) * 7919) % (last - first + 1));
    };
    fill(QStringLiteral("錯誤記錄資料"), v.defects, [&](const ColumnName& col, int r) -> QVariant {
        const int j = defectJob(r);
        if (col == u"單號") return spreadNumber(r, v.defects);
        if (col == u"日期") return std::max(spreadDate(r, v.defects), receivedOn(j));
        // Whose work it was, drawn apart from the amount, and who handled it.
        const quint32 h = quint32(r) * 2654435761u;
        const int worker = int(h >> 9) % staff, handler = (worker + 1 + int(h >> 20) % 7) % staff;
        const int loss = 100 * (1 + int((h >> 13) % 60));
        if (col == u"作業人員代號") return staffCode(worker);
        if (col == u"作業人員") return staffName(worker);
        if (col == u"處理人員代號") return staffCode(handler);
        if (col == u"處理人員") return staffName(handler);
        if (col == u"部門") return pickWord({"製版部", "業務部", "印務部", "品管部"}, worker % 4);
        if (col == u"工單單號") return jobNo(j);
        if (col == u"客戶代號") return code(u'C', j % customers + 1, 5);
        if (col == u"品名") return productName(j / customers + j % customers);
        if (col == u"損失金額") return double(loss);
        if (col == u"個人負擔") return double(h % 3 == 0 ? loss / 10 : 0);
        // The handling, and the redone work ticked as its result (結果1-8: 重輸出, 重晒版,
        // 重分色, 重印, 重打樣, 重拼版, 重入圖輸出, 重噴墨).
        const int handling = int(h >> 5) % 5;
        if (col.startsWith(u"處理方式"))
            return col.endsWith(u'1') ? pickWord({"重新出片", "重晒版", "重新打樣", "改稿後重出", "補版"}, handling) : QString();
        if (col.startsWith(u"改進方式"))
            return col.endsWith(u'1') ? pickWord({"出片前再核對稿件", "晒版前檢查版材", "交件前二次校對", "注意套準"}, int(h >> 7) % 4) : QString();
        if (col.startsWith(u"結果")) {
            static const int redone[5] = {1, 2, 5, 1, 2};
            const int n = col.mid(2).toInt();
            return n == redone[handling] || (handling == 3 && n == 6) ? QStringLiteral("1") : QStringLiteral("0");
        }
        return {};
    });
    // Each step is required on about 40 % of the jobs. A finished job has done its required
    // steps (one in ten sent out), one after another from its receipt to its finishing day;
    // a job in work has done none, or the first few, of them. A step it does not require is open and has
    // no stamp; the time sheets' time is on the required ones.
    struct Flow {
        int row = -1;
        std::array<bool, 10> required{};
        std::array<QString, 10> state, stamp;
    } flow;
    auto flowOf = [&](int r) -> const Flow& {
        if (flow.row == r)
            return flow;
        flow = Flow{};
        flow.row = r;
        std::vector<int> steps;
        for (int n = 1; n <= 9; ++n)
            if ((flow.required[size_t(n)] = chance(40)))
                steps.push_back(n);
        const QDate from = dateOfRoc(receivedOn(r));
        const int days = int(from.daysTo(finished(r) ? finishedOn(r) : std::min(from.addDays(dueDays(r)), today)));
        const int done = finished(r) ? int(steps.size()) : r / 3 % std::max<int>(1, int(steps.size()));
        for (int k = 0; k < int(steps.size()); ++k) {
            const size_t n = size_t(steps[size_t(k)]);
            if (k >= done) {
                flow.state[n] = QStringLiteral("N");
                continue;
            }
            flow.state[n] = (r + int(n)) % 10 == 0 ? QStringLiteral("H") : QStringLiteral("Y");
            const QDate d = from.addDays(qint64(days) * (k + 1) / std::max<int>(1, int(steps.size())));
            flow.stamp[n] = QStringLiteral("%1/%2-%3:%4").arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0'))
                                .arg(9 + k, 2, 10, QChar(u'0')).arg((r * 7 + k * 13) % 60, 2, 10, QChar(u'0'));
        }
        return flow;
    };
    fill(QStringLiteral("製版流程"), v.jobs, [&](const ColumnName& col, int r) -> QVariant {
        if (col == u"工單單號") return jobNo(r);
        const Flow& f = flowOf(r);
        const size_t n = size_t(col.right(1).toInt());
        if (col.startsWith(u"流程")) return f.required[n] ? QStringLiteral("1") : QStringLiteral("0");
        if (col.startsWith(u"完工")) return f.required[n] ? f.state[n] : QStringLiteral("N");
        // A step's time as the time sheets write it: the text and the hours.
        if (col.startsWith(u"耗時分")) {
            const int m = f.required[n] ? stepMinutes(r, int(n)) : -1;
            return m < 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("%1時%2分").arg(m / 60).arg(m % 60));
        }
        if (col.startsWith(u"耗時") && col.size() == 3) {
            const int m = f.required[n] ? stepMinutes(r, int(n)) : -1;
            return m < 0 ? 0.0 : m / 60.0;
        }
        if (col.startsWith(u"完成"))
            return f.stamp[n].isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(f.stamp[n]);
        if (col.startsWith(u"內容") || col.startsWith(u"製作")) return QVariant(QMetaType::fromType<QString>());
        if (col.startsWith(u"校正") && !col.startsWith(u"校正備註"))
            return isTenth(r) && col.right(1).toInt() <= proofRounds(r) ? QStringLiteral("1") : QStringLiteral("0");
        return {};
    });

    // The file-name serial of every job, and the rows other programs keep under a job
    // number (every tenth job), so that a renumbered or deleted job meets them.
    fill(QStringLiteral("客戶檔案流水號資料檔"), v.jobs, [&](const ColumnName& col, int r) -> QVariant {
        const QString no = jobNo(r);
        if (col == u"工單單號") return no;
        if (col == u"客戶代號") return code(u'C', r % customers + 1, 5);
        if (col == u"日期") return receivedOn(r);
        if (col == u"流水號") return fileSerial(r);
        if (col == u"類別") return QStringLiteral("製版");
        return {};
    });
    const int tenth = std::max(1, v.jobs / 10);
    // The job of the tenth-job rows, by its index, for the receipt date and the staff: every
    // tenth job counted back from the newest, so that the month in progress has its part.
    auto tenthIndex = [&](int r) { return int((qint64(r) * 10 + firstTenth) % std::max(1, v.jobs)); };
    auto tenthJob = [&](int r) { return jobNo(tenthIndex(r)); };
    // The outsourcing orders (filled further on) of every tenth job: numbered in the month
    // of their day, each kind its own sequence; one line each of its plates at a price.
    std::vector<QString> outNumbers(static_cast<size_t>(tenth));
    {
        std::map<QString, int> serials;
        for (int r = 0; r < tenth; ++r) {
            const QString month = receivedOn(tenthIndex(r)).left(5);
            outNumbers[size_t(r)] = month + QStringLiteral("%1").arg(++serials[month], 4, 10, QChar(u'0'));
        }
    }
    auto outPlates = [](int r) { return 1 + r % 8; };
    auto outPrice = [](int r) { return 150 + 50 * (r % 6); };
    // Who priced a job: every employee prices some.
    auto pricer = [](int j) { return int((quint32(j) * 2654435761u) >> 8); };
    // The priced lines: every tenth job's first line here, the other lines after it.
    auto pricedLine = [&](const ColumnName& col, int j, int s) -> QVariant {
        if (col == u"工單單號") return jobNo(j);
        if (col == u"序號") return s;
        if (col == u"類別") return works[(j + s) % works.size()];
        // Credited to a generated employee, as the pricing grid names the line's maker.
        if (col == u"業務員代號") return staffCode(pricer(j));
        if (col == u"業務員名稱") return staffName(pricer(j) % staff);
        if (col == u"明細") return s == 2 ? QString() : QStringLiteral("CTP %1").arg(s);
        // A plate's measures in 寸, its count and price.
        if (col == u"尺寸1") return double(std::initializer_list<int>{21, 25, 31, 36}.begin()[(j + s) % 4]);
        if (col == u"尺寸2") return QStringLiteral("*");
        if (col == u"尺寸3") return double(std::initializer_list<int>{15, 18, 22, 25}.begin()[(j + s) % 4]);
        if (col == u"單位") return pickWord({"張", "片", "套", "式"}, (j + s) % 4);
        if (col == u"數量") return double(1 + s);
        if (col == u"小計") return lineAmount(j, s);
        if (col == u"單價") return double(linePrice(j, s));
        if (col == u"合計" || col == u"稅額" || col == u"總計") return QVariant(QMetaType::fromType<double>());
        return {};
    };
    fill(QStringLiteral("製版批價明細"), tenth, [&](const ColumnName& col, int r) -> QVariant {
        return pricedLine(col, int((qint64(r) * 10) % std::max(1, v.jobs)), 1);
    });
    {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c);
        TableFiller f(c, QStringLiteral("製版批價明細"), rng);
        int lines = 0;
        for (int j = 0; j < v.jobs; ++j)
            for (int s = j % 10 == 0 ? 2 : 1; s <= pricedLines(j); ++s, ++lines)
                f.insert(lines, [&](const ColumnName& col, int) { return pricedLine(col, j, s); });
        tx.commit();
        say(QStringLiteral("製版批價明細: %1 more rows, %2 ms").arg(lines).arg(t.elapsed()));
    }
    fill(QStringLiteral("製版時間"), tenth, [&](const ColumnName& col, int r) -> QVariant {
        if (col == u"工單單號") return tenthJob(r);
        if (col == u"流程") return QStringLiteral("設計");
        if (col == u"序") return 1;
        // A period on the job's receipt day, by a generated employee, as a time sheet writes it.
        const QString day = tenthIndex(r) >= inWorkFrom ? rocOf(today.addDays(-(r % 2))) : receivedOn(tenthIndex(r));
        // Within the working day: begun between 08:30 and 15:30, done within two hours.
        const int minutes = 15 + r % 120, start = 8 * 60 + 30 + (r * 37) % 420;
        auto stamp = [&day](int m) {
            return QStringLiteral("%1/%2/%3-%4:%5").arg(day.left(3), day.mid(3, 2), day.mid(5, 2))
                .arg(m / 60 % 24, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
        };
        if (col == u"開始") return stamp(start);
        if (col == u"結束") return stamp(start + minutes);
        if (col == u"分") return double(minutes);
        if (col == u"耗時") return QStringLiteral("%1時%2分").arg(minutes / 60).arg(minutes % 60);
        if (col == u"製作代號") return staffCode(tenthIndex(r) + 6);
        if (col == u"製作人員") return staffName((tenthIndex(r) + 6) % staff);
        return {};
    });
    // The proof rounds of those jobs: a first round the day after the receipt, a second on
    // one job in two, each within the working day; the flow marks the rounds held.
    fill(QStringLiteral("製版校正"), tenth, [&](const ColumnName& col, int r) -> QVariant {
        if (col == u"工單單號") return tenthJob(r);
        const int round = col.right(1).toInt();
        if (round < 1 || round > 4) return {};
        if (round > proofRounds(tenthIndex(r)))
            return col.startsWith(u"分") ? QVariant(0) : QVariant(QString());
        const QDate day = std::min(today, dateOfRoc(receivedOn(tenthIndex(r))).addDays(round));
        const int start = 9 * 60 + (r * 53 + round * 90) % 360, minutes = 20 + (r + round * 7) % 90;
        auto stamp = [&](int m) {
            return QStringLiteral("%1/%2-%3:%4").arg(day.month(), 2, 10, QChar(u'0')).arg(day.day(), 2, 10, QChar(u'0'))
                .arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
        };
        if (col.startsWith(u"開始")) return stamp(start);
        if (col.startsWith(u"結束")) return stamp(start + minutes);
        if (col.startsWith(u"耗時")) return QStringLiteral("%1時%2分").arg(minutes / 60).arg(minutes % 60);
        if (col.startsWith(u"分")) return minutes;
        return {};
    });
    for (const QString& table : {QStringLiteral("分色外發明細"), QStringLiteral("電腦外發明細"), QStringLiteral("打樣外發明細"),
                                 QStringLiteral("晒版外發明細")}) {
        const bool exposure = table == u"晒版外發明細";
        fill(table, tenth, [&](const ColumnName& col, int r) -> QVariant {
            const int j = tenthIndex(r);
            if (col == u"工單單號") return tenthJob(r);
            // The line of its order (below), on the job's first plate line.
            if (col == u"單號") return outNumbers[size_t(r)];
            if (col == u"序") return 1;
            if (col == u"工單序") return 1;
            if (col == u"印件名稱") return productName(j / customers + j % customers);
            if (col == u"版數") return QString::number(outPlates(r));
            if (col == u"單價") return double(outPrice(r));
            if (col == u"小計") return double(outPlates(r) * outPrice(r));
            if (col == u"印刷廠") return vendorShorts[size_t(plantOf(j))];
            if (col == u"廠商代號") return code(u'V', plantOf(j) + 1, 5);
            if (col == u"結案") return j < inWorkFrom ? QStringLiteral("Y") : QStringLiteral("N");
            if (exposure && col == u"版材") return plateSpec(j % std::max(1, v.plates));
            if (col == u"頁數") return QString::number(8 * (1 + j % 12));
            if (col == u"彩色數量" || col == u"黑白數量") return QString::number(1 + j % 20);
            if (col == u"彩色DPI" || col == u"黑白DPI") return pickWord({"300", "350", "400"}, j % 3);
            if (col == u"正色" || col == u"反色") return QString::number(1 + j % 4);
            if (col == u"特色") return QStringLiteral("0");
            return {};
        });
    }
    // 送版資料 and 錯誤記錄資料 already name jobs: the delivery notes and defect records above.

    // Attendance: overtime, leave and lateness records below.

    auto purchaseNo = [&](int p) { return spreadNumber(p, v.purchases); };
    const int vendors = v.vendors;
    // A purchase of supplies or of plates, 1-4 lines each of its quantity times its price;
    // its total their sum, its tax 5 % of that.
    auto purchaseLines = [](int p) { return 1 + p % 4; };
    auto platePurchase = [](int p) { return p % 3 == 0; };
    auto purchaseQuantity = [](int p, int s) { return 1 + (p * 3 + s) % 20; };
    // Most orders have come in; one in eight is still awaited.
    auto purchaseReceived = [](int p) { return p % 8 != 7; };
    auto purchasePrice = [](int p, int s) { return 50 + (p * 7 + s * 11) % 400; };
    auto purchaseTotal = [&](int p) {
        orvane::Money sum = 0;
        for (int s = 1; s <= purchaseLines(p); ++s)
            sum += orvane::Money(purchaseQuantity(p, s)) * purchasePrice(p, s) * orvane::kMoneyUnit;
        return sum;
    };
    // The payment write-off documents below: document d is vendor c's (d modulo the
    // vendors), its lines (up to ten) that vendor's oldest purchases in turn, each paid in
    // full, every third line with an allowance of 2 % (posted into 已付金額 with the
    // payment); the purchases of the last two months are still open.
    struct PayLine {
        int doc, seq, purchase;
    };
    std::vector<PayLine> payLines;
    std::vector<int> payDocFirst; // each document's first line
    std::vector<bool> paid(size_t(std::max(1, v.purchases)), false);
    for (int d = 0, docs = std::max(1, v.writeOffLines / 20); d < docs; ++d) {
        int seq = 0;
        for (int s = 0; s < 10; ++s) {
            const qint64 p = d % vendors + qint64(vendors) * (d / vendors * 10 + s);
            if (p >= v.purchases || spread(int(p), v.purchases).first >= lastMonth - 1)
                continue;
            if (seq == 0)
                payDocFirst.push_back(int(payLines.size()));
            payLines.push_back({int(payDocFirst.size()) - 1, ++seq, int(p)});
            paid[size_t(p)] = true;
        }
    }
    payDocFirst.push_back(int(payLines.size()));
    auto grossOf = [&](int p) { return purchaseTotal(p) + orvane::TaxAmount(purchaseTotal(p), 5); };
    auto payAllowance = [&](int line) {
        return line % 3 == 0 ? orvane::RoundMoney(grossOf(payLines[size_t(line)].purchase) * 2 / 100, 0) : orvane::Money(0);
    };
    fill(QStringLiteral("採購資料"), v.purchases, [&](const ColumnName& col, int r) -> QVariant {
        const QString no = purchaseNo(r);
        if (col == u"採購單號") return no;
        if (col == u"廠商代號") return code(u'V', r % vendors + 1, 5);
        if (col == u"採購日期") return spreadDate(r, v.purchases);
        if (col == u"交貨日期") return no.left(5) + QStringLiteral("28");
        if (col == u"種類") return platePurchase(r) ? QStringLiteral("版材") : QStringLiteral("物料");
        if (col == u"入庫") return purchaseReceived(r) ? QStringLiteral("Y") : QStringLiteral("N");
        if (col == u"業務員代號") return staffCode(r);
        if (col == u"業務員名稱") return QString();
        if (col == u"發票號碼" || col == u"流程" || col == u"外發單號") return QVariant(QMetaType::fromType<QString>());
        const orvane::Money total = purchaseTotal(r), tax = orvane::TaxAmount(total, 5);
        if (col == u"合計") return orvane::MoneyToDouble(total);
        if (col == u"稅額") return orvane::MoneyToDouble(tax);
        if (col == u"總計") return orvane::MoneyToDouble(total + tax);
        if (col == u"已付金額") return paid[size_t(r)] ? orvane::MoneyToDouble(total + tax) : 0.0;
        return {};
    });
    {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c);
        TableFiller f(c, QStringLiteral("採購明細"), rng);
        int lines = 0;
        for (int p = 0; p < v.purchases; ++p) {
            const int n = purchaseLines(p);
            const QString no = purchaseNo(p);
            const bool plate = platePurchase(p);
            for (int s = 1; s <= n; ++s, ++lines) {
                const int item = (p * 5 + s) % std::max(1, plate ? v.plates : v.supplies) + 1;
                if (purchaseReceived(p) && (plate ? v.plates : v.supplies) > 0)
                    (plate ? plateDelta : supplyDelta)[size_t(item - 1)] += purchaseQuantity(p, s);
                f.insert(lines, [&](const ColumnName& col, int) -> QVariant {
                    if (col == u"採購單號") return no;
                    if (col == u"序") return s;
                    if (col == u"物料代號") return plate ? code(u'P', item, 4) : code(u'M', item, 6);
                    if (col == u"物料名稱") return plate ? plateSpec(item - 1) + QChar(0x3000) + plateBrand(item - 1) : supplyName(item);
                    if (col == u"數量") return double(purchaseQuantity(p, s));
                    if (col == u"單位") return plate ? QStringLiteral("張") : supplyUnit(item);
                    if (col == u"單價") return double(purchasePrice(p, s));
                    if (col == u"小計") return double(purchaseQuantity(p, s) * purchasePrice(p, s));
                    if (col == u"流程" || col == u"外發單號") return QVariant(QMetaType::fromType<QString>());
                    return {};
                });
            }
        }
        tx.commit();
        say(QStringLiteral("採購明細: %1 rows, %2 ms").arg(lines).arg(t.elapsed()));
    }

    // Receipt write-off documents of ten lines each, against their customer's jobs (above).
    // A receipt is written the month after its newest job came in (never after today),
    // numbered by its day: "YYYMMDD" and a serial of the day.
    std::vector<std::pair<QString, QString>> receipts(static_cast<size_t>(docs)); // day and number
    {
        std::map<QString, int> serials;
        for (int d = 0; d < docs; ++d) {
            QString newest;
            for (int line = d * 10; line < d * 10 + 10; ++line)
                if (writtenOffJob(line) >= 0)
                    newest = std::max(newest, receivedOn(writtenOffJob(line)));
            const QString day = newest.isEmpty() ? rocOf(today) : rocOf(std::min(today, dateOfRoc(newest).addDays(20 + d % 15)));
            receipts[size_t(d)] = {day, day + QStringLiteral("%1").arg(++serials[day], 3, 10, QChar(u'0'))};
        }
    }
    auto writeOffNo = [&](int d) { return receipts[size_t(d)].second; };
    auto receiptLine = [&](int line) {
        const int j = writtenOffJob(line);
        return j < 0 ? orvane::Money(0) : grossJob(j) - receiptAllowance(line);
    };
    fill(QStringLiteral("收款銷帳資料"), docs, [&](const ColumnName& col, int r) -> QVariant {
        if (col == u"銷帳單號") return writeOffNo(r);
        if (col == u"客戶代號") return code(u'C', r % customers + 1, 5);
        orvane::Money sum = 0;
        for (int line = r * 10; line < r * 10 + 10; ++line)
            sum += receiptLine(line);
        if (col == u"現金" || col == u"合計") return orvane::MoneyToDouble(sum);
        if (col == u"支票金額" || col == u"收款未銷" || col == u"總未收款") return 0.0;
        if (col == u"請款年月") return QString();
        if (col == u"日期") return receipts[size_t(r)].first;
        return {};
    }, {"現金", "合計", "支票金額", "收款未銷", "總未收款", "請款年月", "日期"});
    fill(QStringLiteral("收款銷帳明細"), docs * 10, [&](const ColumnName& col, int r) -> QVariant {
        const int j = writtenOffJob(r);
        if (col == u"銷帳單號") return writeOffNo(r / 10);
        if (col == u"序") return r % 10 + 1;
        if (col == u"工單單號") return jobNo(std::max(0, j));
        if (col == u"請款年月") return j >= 0 && priced(j) ? receivedOn(j).left(5) : QString();
        if (col == u"應收金額" || col == u"未收金額") return j >= 0 ? orvane::MoneyToDouble(grossJob(j)) : 0.0;
        if (col == u"已收金額") return 0.0;
        if (col == u"本次沖帳" || col == u"原本次沖帳") return orvane::MoneyToDouble(receiptLine(r));
        if (col == u"折讓金額" || col == u"原折讓金額") return orvane::MoneyToDouble(receiptAllowance(r));
        if (col == u"原資料") return QStringLiteral("Y");
        return {};
    }, {"請款年月", "應收金額", "已收金額", "未收金額", "本次沖帳", "折讓金額", "原資料", "原本次沖帳", "原折讓金額"});
    // Quotations of the customers, dated in their number's month, with 1-12 lines each of a
    // whole quantity at a price; the totals as Quotedesk sums them (5 % unless untaxed).
    std::vector<int> quoteLines(static_cast<size_t>(std::max(0, v.quotations)));
    for (int& n : quoteLines)
        n = 1 + int(rng() % 12);
    const QStringList quoteItems = {"出片", "打樣", "晒版", "拼版", "CTP版"};
    const QStringList quoteUnits = {"張", "套", "片", "式", "片"};
    auto quoteQuantity = [](int q, int s) { return 1 + (q * 5 + s * 3) % 16; };
    auto quotePrice = [](int q, int s) { return 50 * (2 + (q * 7 + s * 11) % 30); };
    auto quoteSum = [&](int q) {
        orvane::Money sum = 0;
        for (int s = 1; s <= quoteLines[size_t(q)]; ++s)
            sum += orvane::Money(quoteQuantity(q, s) * quotePrice(q, s)) * orvane::kMoneyUnit;
        return sum;
    };
    int quoteRow = -1;
    orvane::Money quoteTotal = 0, quoteTax = 0;
    fill(QStringLiteral("報價資料"), v.quotations, [&](const ColumnName& col, int r) -> QVariant {
        const bool taxed = r % 5 != 0;
        if (r != quoteRow) {
            quoteRow = r;
            quoteTotal = quoteSum(r);
            quoteTax = taxed ? orvane::TaxAmount(quoteTotal, 5) : 0;
        }
        const orvane::Money sum = quoteTotal, tax = quoteTax;
        if (col == u"報價單號") return spreadNumber(r, v.quotations);
        if (col == u"報價日期") return spreadDate(r, v.quotations);
        if (col == u"客戶代號") return code(u'C', r % customers + 1, 5);
        if (col == u"印件名稱") return productName(r);
        if (col == u"稅率別") return taxed ? QStringLiteral("外稅") : QStringLiteral("未稅");
        if (col == u"成交狀態") return r % 3 ? QStringLiteral("N") : QStringLiteral("Y");
        if (col == u"合計") return wholeDouble(sum);
        if (col == u"稅額") return wholeDouble(tax);
        if (col == u"總計") return wholeDouble(sum + tax);
        if (col == u"訂購數量") return double(500 * (1 + r % 10));
        if (col == u"單位") return QStringLiteral("本");
        // A won quotation's deal: the quoted amount per copy (to the cent), and its total as
        // Quotedesk computes it, 訂購數量 × 成交單價 to whole units.
        if (col == u"成交單價" || col == u"成交總價") {
            if (r % 3)
                return QVariant(QMetaType::fromType<double>());
            const double copies = double(500 * (1 + r % 10));
            const double price = std::round(orvane::MoneyToDouble(sum) / copies * 100) / 100;
            return col == u"成交單價" ? price : std::round(copies * price);
        }
        if (col == u"聯絡電話") return phoneOf(r % customers);
        if (col == u"傳真電話") return faxOf(r % customers);
        return {};
    });
    {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c);
        TableFiller f(c, QStringLiteral("報價明細"), rng);
        int lines = 0;
        for (int q = 0; q < v.quotations; ++q) {
            const int n = quoteLines[size_t(q)];
            const QString no = spreadNumber(q, v.quotations);
            for (int s = 1; s <= n; ++s, ++lines)
                f.insert(lines, [&](const ColumnName& col, int) -> QVariant {
                    const int k = (q + s) % quoteItems.size();
                    if (col == u"報價單號") return no;
                    if (col == u"序") return s;
                    if (col == u"項目") return quoteItems[k];
                    if (col == u"內容") return pickWord({"菊全", "菊對開", "四六全", "四六對開"}, (q + s) % 4) + u' ' + quoteItems[k];
                    if (col == u"數量") return double(quoteQuantity(q, s));
                    if (col == u"單位") return quoteUnits[k];
                    if (col == u"單價") return double(quotePrice(q, s));
                    if (col == u"小計") return double(quoteQuantity(q, s) * quotePrice(q, s));
                    return {};
                });
        }
        tx.commit();
        say(QStringLiteral("報價明細: %1 rows, %2 ms").arg(lines).arg(t.elapsed()));
    }
    {
        // Plates are exposed and delivered soon after a job comes in: only the newest jobs
        // (about the last three weeks) still have plate lines waiting to be sent out for
        // exposure or to a printing plant. The older deliveries' notes beyond those made
        // above are not kept.
        const QString newest = jobNo(std::max(0, inWorkFrom));
        const int exposed = c.exec(
            QStringLiteral(R"(update "製版明細" set "晒版外發" = 'Y' where "工單單號" < ? and "晒版外發" = 'N')"), {newest});
        const int delivered = c.exec(
            QStringLiteral(R"(update "製版明細" set "送版" = 'Y' where "工單單號" < ? and "送版" = 'N' and "咬口" <> '')"), {newest});
        say(QStringLiteral("製版明細: %1 plate lines of older jobs exposed, %2 delivered").arg(exposed).arg(delivered));
    }
    // Invoice periods back from today's, each with the rolls of 250 numbers its invoices take
    // (two at least); the invoices numbered on from the first roll of their period, one roll
    // after another.
    {
        const int periods = std::max(1, v.invoicePeriods);
        auto period = [periods, lastMonth](int p) {
            const int back = periods - 1 - p; // 0: the newest
            const int index = (105 + lastMonth / 12) * 6 + lastMonth % 12 / 2 - back;
            const int year = index / 6, first = (index % 6) * 2 + 1;
            return QStringLiteral("%1%2%3").arg(year, 3, 10, QChar(u'0')).arg(first, 2, 10, QChar(u'0')).arg(first + 1, 2, 10, QChar(u'0'));
        };
        auto letters = [](int p) { return QString(QChar(u'A' + p % 26)) + QChar(u'A' + (p / 26) % 26); };
        auto number = [&](int p, int serial) { return letters(p) + QStringLiteral("%1").arg(serial, 8, 10, QChar(u'0')); };
        // The invoices bill the jobs: they lie in the periods of the 36 receipt months, the
        // older periods keep their rolls only.
        const int billed = std::min(periods, 18);
        auto invoicePeriod = [&](int i) { return periods - billed + int((qint64(i) * billed) / std::max(1, v.invoices)); };
        auto firstOfPeriod = [&](int k) { return int((qint64(k) * std::max(1, v.invoices) + billed - 1) / billed); };
        auto invoiceNumber = [&](int i) {
            const int p = invoicePeriod(i), k = p - (periods - billed);
            return number(p, 1 + i - firstOfPeriod(k));
        };
        std::vector<std::pair<int, int>> rolls; // period and first serial
        for (int p = 0; p < periods; ++p) {
            const int k = p - (periods - billed);
            const int invoices = k < 0 ? 0 : firstOfPeriod(k + 1) - firstOfPeriod(k);
            // The period in progress has numbers left for the next invoice.
            const int room = p == periods - 1 ? orvane::kRollSize : orvane::kRollSize - 1;
            for (int roll = 0; roll < std::max(2, (invoices + room) / orvane::kRollSize); ++roll)
                rolls.emplace_back(p, 1 + roll * orvane::kRollSize);
        }
        fill(QStringLiteral("Invoicemonths"), int(rolls.size()), [&](const ColumnName& col, int r) -> QVariant {
            if (col == u"發票月份") return period(rolls[size_t(r)].first);
            if (col == u"發票號碼") return number(rolls[size_t(r)].first, rolls[size_t(r)].second);
            return {};
        });
        // The lines first: each is its quantity times its price, rounded to whole units as
        // Invoprint rounds it; the invoice's total is their sum, its tax 5 % of that.
        QElapsedTimer t;
        t.start();
        const QStringList invoiceItems = {"製版費", "出片費", "打樣費", "晒版費", "拼版費", "數位樣"};
        std::vector<orvane::Money> totals(size_t(std::max(0, v.invoices)), 0);
        {
            db::Transaction tx(c);
            TableFiller f(c, QStringLiteral("發票明細"), rng);
            int lines = 0;
            for (int i = 0; i < v.invoices; ++i) {
                const int n = 1 + int(rng() % 4);
                const QString no = invoiceNumber(i);
                for (int s = 1; s <= n; ++s, ++lines) {
                    const int item = int(rng() % unsigned(invoiceItems.size()));
                    const QString quantity = QString::number(1 + int(rng() % 40));
                    // The item's listed price.
                    rng();
                    rng();
                    const QString price = QString::number(itemPrice(item));
                    const QString amount = orvane::MultiplyDecimalTexts(quantity, price, 0).value_or(QStringLiteral("0"));
                    totals[size_t(i)] += orvane::MoneyOfText(amount);
                    f.insert(lines, [&](const ColumnName& col, int) -> QVariant {
                        if (col == u"發票號碼") return no;
                        if (col == u"序") return s;
                        if (col == u"品名代號") return code(u'P', item + 1, 5);
                        if (col == u"發票品名") return invoiceItems[item];
                        if (col == u"數量") return quantity.toDouble();
                        if (col == u"單價") return price;
                        if (col == u"金額") return amount;
                        return {};
                    });
                }
            }
            tx.commit();
            say(QStringLiteral("發票明細: %1 rows, %2 ms").arg(lines).arg(t.elapsed()));
        }
        fill(QStringLiteral("Invoprint"), v.invoices, [&](const ColumnName& col, int r) -> QVariant {
            const QString per = period(invoicePeriod(r));
            const orvane::Money total = totals[size_t(r)];
            const bool taxed = r % 25 != 0;
            const orvane::Money tax = taxed ? orvane::TaxAmount(total, 5) : 0;
            if (col == u"發票號碼") return invoiceNumber(r);
            if (col == u"發票月份") return per;
            // Numbered as written: a period's invoices spread over its two months (up to
            // today), the numbers going up with the days, each billing its day's month.
            const int k = invoicePeriod(r) - (periods - billed);
            const QDate from(per.left(3).toInt() + 1911, per.mid(3, 2).toInt(), 1);
            const QDate to = std::min(today, from.addMonths(2).addDays(-1));
            const qint64 first = firstOfPeriod(k), count = std::max<qint64>(1, firstOfPeriod(k + 1) - first);
            const QString day = rocOf(from.addDays((r - first) * (from.daysTo(to) + 1) / count));
            if (col == u"建檔日期") return day.left(3) + u'-' + day.mid(3, 2) + u'-' + day.mid(5, 2);
            if (col == u"客戶代號") return code(u'C', r % customers + 1, 5);
            if (col == u"客戶全銜") return firmFullName(r % customers);
            if (col == u"統一編號") return taxNumberOf('C', r % customers);
            if (col == u"課稅別") return taxed ? QStringLiteral("應稅") : QStringLiteral("免稅");
            if (col == u"作廢") return r % 50 == 0 ? QStringLiteral("Y") : QStringLiteral("N");
            if (col == u"列印") return QStringLiteral("N");
            if (col == u"請款年月") return day.left(5);
            if (col == u"合計") return orvane::MoneyText(total);
            if (col == u"稅額") return orvane::MoneyText(tax);
            if (col == u"總計") return orvane::MoneyText(total + tax);
            // What a clerk notes on an invoice.
            if (col.startsWith(u"備註"))
                return col == u"備註1" && r % 5 == 0 ? pickWord({"月底結帳", "含稅價", "發票寄會計部", "隨貨附發票"}, r / 5 % 4) : QString();
            return {};
        });
    }
    // Memos: numbered by the day they were saved, dated about then, over five years.
    {
        // Memo r is saved on day r × days ÷ n of the five years, so that the newest are
        // today's however few there are, and numbered in its day.
        const qint64 days = 5 * 365, n = std::max(1, v.memos);
        const QDate first = today.addDays(-days);
        auto roc = [](const QDate& d) {
            return QStringLiteral("%1%2%3").arg(d.year() - 1911, 3, 10, QChar(u'0')).arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0'));
        };
        const QStringList topics = {"來電詢問報價", "約定交件時間", "催收上月貨款", "通知打樣完成，請客戶來看樣", "確認印刷廠咬口尺寸",
                                    "客戶改稿，下週再出片", "詢問發票抬頭及統一編號", "約定送版到印刷廠"};
        fill(QStringLiteral("Memopad"), v.memos, [&](const ColumnName& col, int r) -> QVariant {
            const qint64 day = (qint64(r) + 1) * days / n;
            const qint64 firstOfDay = (day * n + days - 1) / days - 1; // the first memo of the day
            const QDate d = first.addDays(day);
            if (col == u"代號") return roc(d) + QStringLiteral("%1").arg(r - firstOfDay + 1, 2, 10, QChar(u'0'));
            // Written up to two days after the talk, within its month.
            if (col == u"日期") return roc(std::max(QDate(d.year(), d.month(), 1), d.addDays(-(r % 3))));
            if (col == u"對象") return surnames[r % surnames.size()] + givens[(r / 10 + r) % givens.size()];
            if (col == u"摘要") return topics[int((quint32(r) * 2654435761u >> 11) % quint32(topics.size()))];
            return {};
        });
    }
    // The invoice registers: ten years of invoices up to today's month, in date order, a month's
    // invoices under the month's two letters; every counterparty named in turn.
    {
        const int n = std::max(1, v.registerInvoices);
        // Invoice r falls in month r × 120 ÷ n of the ten years, so that the newest are
        // today's month's however few there are.
        auto monthIndex = [n](qint64 r) { return int(r * 120 / n); };
        auto date = [&, n](int r) {
            const int m = monthIndex(r);
            const qint64 first = (qint64(m) * n + 119) / 120, count = (qint64(m + 1) * n + 119) / 120 - first;
            const int month = lastMonth - 119 + m;
            const int days = month == lastMonth ? today.day() : 28;
            return monthText(month) + QStringLiteral("%1").arg(1 + (r - first) * days / std::max<qint64>(1, count), 2, 10, QChar(u'0'));
        };
        // A vendor's invoices come from its own rolls; the customers' are the shop's, one
        // roll after another in their months.
        auto number = [&](int r, bool vendor) {
            const int month = monthIndex(r) + (vendor ? 7 : 0);
            const qint64 serial = vendor ? 10000000 + (qint64(r) * 7919) % 89999999 : qint64(r) + 1;
            return QString(QChar(u'A' + month % 26)) + QChar(u'A' + (month / 26 + (vendor ? 0 : 13)) % 26)
                + QStringLiteral("%1").arg(serial, 8, 10, QChar(u'0'));
        };
        for (const auto& [table, codeColumn, nameColumn, prefix, parties] :
             {std::tuple{QStringLiteral("Vendinvoice"), QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), u'V', v.vendors},
              std::tuple{QStringLiteral("Clientinvoice"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), u'C', v.customers}}) {
            const bool vendor = prefix == u'V';
            fill(table, n, [&](const ColumnName& col, int r) -> QVariant {
                const int party = (vendor ? r : r * 7 + 3) % std::max(1, parties);
                const orvane::Money amount = orvane::Money(10 * (5 + (quint32(r) * 2654435761u >> 12) % (vendor ? 3000 : 6000))) * orvane::kMoneyUnit;
                if (col == u"發票號碼") return number(r, vendor);
                if (col == u"發票日期") return date(r);
                if (col == codeColumn) return code(prefix, party + 1, 5);
                if (col == nameColumn) return vendor ? vendorShorts[size_t(party)] : firmShortName(party);
                if (col == u"金額") return wholeDouble(amount);
                if (col == u"發票稅額") return wholeDouble(orvane::TaxAmount(amount, 5));
                if (col == u"發票總額") return wholeDouble(amount + orvane::TaxAmount(amount, 5));
                if (col == u"說明") return vendor ? pickWord({"版材", "底片", "打樣", "油墨", "運費"}, r % 5) : QStringLiteral("製版費");
                return {};
            });
        }
    }

    // Expense and income vouchers: about 550 a month over the three years to 114/12, numbered
    // by their day, with 1-8 lines of the account subjects handled by the employees in turn.
    {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c);
        const QStringList subjects = {"文具用品", "水電費", "郵資", "交通費", "伙食費", "修繕費", "租金", "保險費",
                                      "交際費", "雜項購置", "電話費", "書報雜誌", "運費", "廣告費", "樣品費",
                                      "加班誤餐費", "利息收入", "租賃收入", "佣金收入", "其它收入"};
        TableFiller subjectRows(c, QStringLiteral("科目資料"), rng);
        for (int i = 0; i < subjects.size(); ++i)
            subjectRows.insert(i, [&](const ColumnName& col, int) -> QVariant {
                if (col == u"代號") return QStringLiteral("%1").arg(5101 + i);
                if (col == u"科目") return subjects[i];
                return {};
            });
        QStringList names;
        for (const db::Row& r : c.query(QStringLiteral(R"(select "員工姓名" from "員工資料" order by "員工代號")")))
            names << r.text(0);
        if (names.isEmpty())
            names << QString();
        auto voucherNumber = [&](int i) { return dayNumbered(i, v.vouchers); };
        int lines = 0;
        for (const auto& [header, detail] : {std::pair{QStringLiteral("其它收入資料"), QStringLiteral("其它收入明細")},
                                             std::pair{QStringLiteral("間接費用資料"), QStringLiteral("間接費用明細")}}) {
            TableFiller h(c, header, rng);
            TableFiller d(c, detail, rng);
            const bool income = header == u"其它收入資料";
            for (int i = 0; i < v.vouchers; ++i) {
                const QString no = voucherNumber(i);
                const int n = 1 + int(rng() % 8);
                double sum = 0;
                for (int s = 1; s <= n; ++s, ++lines) {
                    const double amount = double(100 * (1 + rng() % 500));
                    sum += amount;
                    const int e = (i + s) % std::max(1, v.employees);
                    d.insert(lines, [&](const ColumnName& col, int) -> QVariant {
                        if (col == u"單號") return no;
                        if (col == u"序") return s;
                        // Income lines of the income subjects, expense lines of the others.
                        if (col == u"科目") return income ? subjects[16 + (i + s) % 4] : subjects[(i + s) % 16];
                        if (col == u"金額") return amount;
                        if (col == u"經辦") return names[e % names.size()];
                        if (col == u"業務員代號") return staffCode(e);
                        return {};
                    });
                }
                const double tax = std::floor(sum * 5 / 100 + 0.5);
                h.insert(i, [&](const ColumnName& col, int) -> QVariant {
                    if (col == u"單號") return no;
                    if (col == u"日期") return no.left(7);
                    if (col == u"合計") return sum;
                    if (col == u"稅額") return tax;
                    if (col == u"總計") return sum + tax;
                    return {};
                });
            }
        }
        tx.commit();
        say(QStringLiteral("vouchers: 2 × %1 with %2 lines, %3 ms").arg(v.vouchers).arg(lines).arg(t.elapsed()));
    }
    // Each employee's month of attendance, as Paydesk gathers it for the month's pay.
    struct Attendance {
        paydesk::OvertimeAndLateness overtime;
        paydesk::LeaveSums leave;
    };
    QHash<QString, Attendance> attendance; // by pay month and employee code
    // Leave, lateness and overtime records of the employees in turn over the 36 months to 114/12: each
    // numbered by its day ("YYYMMDD" and a serial of the day), dated that day and settled
    // in its month; leave of the seven types with 0-2 days and 0-7.5 hours, 1-60 minutes late.
    {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c);
        QStringList names;
        for (const db::Row& r : c.query(QStringLiteral(R"(select "員工姓名" from "員工資料" order by "員工代號")")))
            names << r.text(0);
        if (names.isEmpty())
            names << QString();
        const QStringList types = {"事假", "病假", "婚假", "產假", "喪假", "公假", "特休假"};
        // Mostly personal, sick and annual leave; now and then a funeral or official leave, a
        // wedding rarely, maternity leave only for a woman.
        auto leaveType = [&](int i, int e) {
            const int k = int((quint32(i) * 2654435761u >> 10) % 100);
            if (k < 30) return types[0];
            if (k < 55) return types[1];
            if (k < 88) return types[6];
            if (k < 94) return types[5];
            if (k < 98) return types[4];
            if (k < 99) return types[2];
            return femaleStaff(e) ? types[3] : types[1];
        };
        auto dayNumber = dayNumbered;
        attendance.clear();
        TableFiller leave(c, QStringLiteral("請假資料"), rng);
        for (int i = 0; i < v.leaves; ++i) {
            const QString no = dayNumber(i, v.leaves);
            const int e = int(rng() % unsigned(staff));
            const int hours = int(rng() % 16);
            // A day or two, or some hours (by the half hour) of a day.
            const int days = i % 3 == 0 ? 1 + hours % 2 : 0;
            const QString hourText = days ? QStringLiteral("0") : hours % 2 ? QStringLiteral("%1.5").arg(hours / 2) : QString::number(1 + hours / 2);
            const QString type = leaveType(i, e);
            Attendance& a = attendance[no.left(5) + staffCode(e)];
            for (int k = 0; k < 3; ++k)
                if (type == pickWord({"事假", "病假", "特休假"}, k)) {
                    a.leave.days[k] += orvane::Money(days) * orvane::kMoneyUnit;
                    a.leave.hours[k] += orvane::MoneyOfText(hourText);
                }
            leave.insert(i, [&](const ColumnName& col, int) -> QVariant {
                if (col == u"請假單號") return no;
                if (col == u"員工代號") return staffCode(e);
                if (col == u"員工姓名") return names[e % names.size()];
                if (col == u"請假日期") return no.left(7);
                if (col == u"發薪月份") return no.left(5);
                if (col == u"請假類別") return type;
                if (col == u"請假工時1") return QString::number(days);
                if (col == u"請假工時2") return hourText;
                return {};
            });
        }
        TableFiller late(c, QStringLiteral("遲到資料"), rng);
        for (int i = 0; i < v.lateness; ++i) {
            const QString no = dayNumber(i, v.lateness);
            const int e = int(rng() % unsigned(staff));
            const int minutes = 1 + int(rng() % 60);
            attendance[no.left(5) + staffCode(e)].overtime.lateMinutes += orvane::Money(minutes) * orvane::kMoneyUnit;
            late.insert(i, [&](const ColumnName& col, int) -> QVariant {
                if (col == u"遲到單號") return no;
                if (col == u"員工代號") return staffCode(e);
                if (col == u"員工姓名") return names[e % names.size()];
                if (col == u"遲到日期") return no.left(7);
                if (col == u"發薪月份") return no.left(5);
                if (col == u"遲到時間") return QString::number(minutes);
                return {};
            });
        }
        // Overtime the same way: the three categories in turn, 17:00-18:59 to 18:00-22:59.
        const QStringList categories = {"加班費1", "加班費2", "加班費3"};
        TableFiller overtime(c, QStringLiteral("加班資料"), rng);
        for (int i = 0; i < v.attendance; ++i) {
            const QString no = dayNumber(i, v.attendance);
            const int e = int(rng() % unsigned(staff));
            const int start = 17 * 60 + int(rng() % 120), length = 30 + int(rng() % 240);
            const int end = start + length;
            attendance[no.left(5) + staffCode(e)].overtime.minutes[i % 3] += orvane::Money(length) * orvane::kMoneyUnit;
            auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
            overtime.insert(i, [&](const ColumnName& col, int) -> QVariant {
                if (col == u"加班單號") return no;
                if (col == u"員工代號") return staffCode(e);
                if (col == u"員工姓名") return names[e % names.size()];
                if (col == u"加班日期") return no.left(7);
                if (col == u"發薪月份") return no.left(5);
                if (col == u"加班類別") return categories[i % categories.size()];
                if (col == u"開始時") return two(start / 60);
                if (col == u"開始分") return two(start % 60);
                if (col == u"結束時") return two(end / 60);
                if (col == u"結束分") return two(end % 60);
                if (col == u"加班時間") return QString::number(length);
                if (col == u"加班工時") return QString::number(length / 60.0, 'f', 2);
                return {};
            });
        }
        tx.commit();
        say(QStringLiteral("leave, lateness and overtime: %1, %2 and %3 rows, %4 ms")
                .arg(v.leaves)
                .arg(v.lateness)
                .arg(v.attendance)
                .arg(t.elapsed()));
    }
    // The payment write-off documents of the vendors' purchases (above); and the captions of
    // the custom pay additions and deductions.
    {
        // Paid a month after the newest purchase it pays, numbered as Paymentdesk numbers a
        // day's payments: "YYYMMDD" and a serial of the day.
        const int payDocs = int(payDocFirst.size()) - 1;
        std::vector<std::pair<QString, QString>> payments(size_t(std::max(0, payDocs))); // day and number
        {
            std::map<QString, int> serials;
            for (int d = 0; d < payDocs; ++d) {
                QString latest;
                for (int line = payDocFirst[size_t(d)]; line < payDocFirst[size_t(d) + 1]; ++line)
                    latest = std::max(latest, spreadDate(payLines[size_t(line)].purchase, v.purchases));
                const QString day = rocOf(std::min(dateOfRoc(latest).addMonths(1), today));
                payments[size_t(d)] = {day, day + QStringLiteral("%1").arg(++serials[day], 3, 10, QChar(u'0'))};
            }
        }
        auto payNo = [&](int d) { return payments[size_t(d)].second; };
        auto lineAmount = [&](int line) { return grossOf(payLines[size_t(line)].purchase) - payAllowance(line); };
        fill(QStringLiteral("付款銷帳資料"), payDocs, [&](const ColumnName& col, int r) -> QVariant {
            const int first = payDocFirst[size_t(r)], end = payDocFirst[size_t(r) + 1];
            if (col == u"付款單號") return payNo(r);
            if (col == u"廠商代號") return code(u'V', payLines[size_t(first)].purchase % vendors + 1, 5);
            orvane::Money sum = 0;
            for (int line = first; line < end; ++line)
                sum += lineAmount(line);
            if (col == u"現金" || col == u"合計") return orvane::MoneyToDouble(sum);
            if (col == u"支票金額" || col == u"付款未銷" || col == u"總未付款") return 0.0;
            // Paid in cash: no cheque, so no cheque number or due day.
            if (col == u"支票號碼" || col == u"到期日") return QString();
            if (col == u"請款年月") return QString();
            if (col == u"日期") return payments[size_t(r)].first;
            return {};
        });
        fill(QStringLiteral("付款銷帳明細"), int(payLines.size()), [&](const ColumnName& col, int r) -> QVariant {
            const PayLine& l = payLines[size_t(r)];
            if (col == u"付款單號") return payNo(l.doc);
            if (col == u"序") return l.seq;
            if (col == u"採購單號") return purchaseNo(l.purchase);
            if (col == u"請款年月") return purchaseNo(l.purchase).left(5);
            if (col == u"應付金額" || col == u"未付金額") return orvane::MoneyToDouble(grossOf(l.purchase));
            if (col == u"已付金額") return 0.0;
            if (col == u"本次沖帳" || col == u"原本次沖帳") return orvane::MoneyToDouble(lineAmount(r));
            if (col == u"折讓金額" || col == u"原折讓金額") return orvane::MoneyToDouble(payAllowance(r));
            if (col == u"原資料") return QStringLiteral("Y");
            return {};
        });
        c.exec(QStringLiteral(R"(delete from "自訂加項")"));
        c.exec(QStringLiteral(R"(delete from "自訂減項")"));
        c.exec(QStringLiteral(R"(insert into "自訂加項" ("加項1", "加項2") values ('伙食補助金', '交通津貼'))"));
        c.exec(QStringLiteral(R"(insert into "自訂減項" ("減項1", "減項2") values ('團保費', ''))"));
    }
    // The monthly pay of every employee over the 36 months, as Paydesk makes a new record of
    // it: the employee chosen (rates and fixed amounts), the month's overtime, lateness and
    // leave gathered, the totals computed, the values it saves.
    {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c);
        const QStringList& columns = paydesk::PayColumns();
        QStringList quoted, marks;
        for (const QString& col : columns) {
            quoted << db::Connection::quoteIdentifier(col);
            marks << QStringLiteral("?");
        }
        db::Statement insert = c.prepare(QStringLiteral(R"(insert into "發薪資料" (%1) values (%2))").arg(quoted.join(u','), marks.join(u',')));
        std::vector<orvane::LookupRow> rows(static_cast<size_t>(staff));
        for (int e = 0; e < staff; ++e)
            rows[size_t(e)] = paydesk::FetchEmployeeRates(c, staffCode(e));
        const auto captions = paydesk::LoadCustomItemCaptions(c);
        const int records = staff * 36;
        // The records are computed apart from one another, a share on each of a few threads,
        // and written in order.
        std::vector<QVariantList> made(static_cast<size_t>(records));
        auto compute = [&](int from, int to) {
            paydesk::PayModel model;
            model.captions = captions;
            for (int r = from; r < to; ++r) {
                const int e = r % staff;
                const QString month = monthText(firstReceiptMonth + r / staff);
                model.enterAddMode(month);
                model.applyEmployee(rows[size_t(e)]);
                const Attendance a = attendance.value(month + staffCode(e));
                model.applyOvertimeAndLateness(a.overtime);
                model.applyLeave(a.leave);
                model.computeTotals();
                // The clerk then picks the pay basis of a day-paid employee.
                if (dayPaidStaff(e))
                    model.choosePayBasis(QStringLiteral("日薪"));
                QVariantList values = model.storedValues();
                const qsizetype remark = columns.indexOf(QStringLiteral("備註"));
                if (remark >= 0 && month.endsWith(u"01"))
                    values[remark] = QStringLiteral("含年終獎金另計");
                made[size_t(r)] = std::move(values);
            }
        };
        const int threads = std::clamp(int(std::thread::hardware_concurrency()) / 2, 1, 8);
        std::vector<std::thread> workers;
        for (int k = 0; k < threads; ++k)
            workers.emplace_back(compute, int(qint64(records) * k / threads), int(qint64(records) * (k + 1) / threads));
        for (std::thread& w : workers)
            w.join();
        for (const QVariantList& values : made)
            insert.exec(db::Params(values.begin(), values.end()));
        tx.commit();
        say(QStringLiteral("發薪資料: %1 rows, %2 ms").arg(records).arg(t.elapsed()));
    }
    // What every running shop has besides: the phrases its drop-down lists offer, the list
    // prices with some customers' own, the orders of the outsourced lines above, the plate
    // and supplies movements, and the three passwords of the main program ("1234" each).
    {
        // What each of the thirty categories offers, in their fixed order.
        const QList<QStringList> phrases = {
            {"出片", "打樣", "晒版", "拼版", "分色"},          {"有", "無", "彩色樣"},
            {"菊全", "菊對開", "四六全", "四六對開"},          {"正反版", "自翻版", "天地翻"},
            {"菊全", "菊對開", "四六全", "菊四開"},            {"騎馬釘", "膠裝", "穿線膠裝"},
            {"正片", "負片"},                                  {"150線", "175線", "200線"},
            {"A4", "B5", "菊八開", "菊十六開"},                {"張", "套", "組", "式", "片", "本", "罐", "桶", "盒", "瓶", "令"},
            {"出片", "打樣", "晒版", "拼版", "CTP版"},         {"含稅", "未稅"},
            {"傳真", "打樣", "數位樣"},                        {"自取", "快遞", "專人送"},
            {"出片", "改稿", "描圖", "拼版"},                  {"數位打樣", "傳統打樣"},
            {"印刷廠", "紙業", "裝訂", "製版"},                  {"依客戶原稿", "改版面配置", "換圖"},
            {"四色分色", "專色分色", "去背"},                  {"PDF", "AI", "INDD"},
            {"改字", "換圖", "轉檔"},                          {"正反版", "自翻版", "加出血"},
            {"數位樣", "傳統樣", "校色"},                      {"CTP晒版", "補版"},
            {"送印刷廠", "客戶自取"},                          {"Illustrator", "InDesign", "Photoshop"},
            {"單面", "雙面"},                                  {"銅版紙", "道林紙", "模造紙"},
            {"製版部", "業務部", "印務部", "品管部"},          {"製版費", "打樣費", "出片費", "晒版費"},
        };
        db::Transaction tx(c);
        TableFiller f(c, QStringLiteral("片語資料"), rng);
        int n = 0;
        const QStringList& categories = orvane::PhraseCategories();
        for (int k = 0; k < categories.size(); ++k)
            for (int i = 0; i < phrases.value(k).size(); ++i, ++n)
                f.insert(n, [&](const ColumnName& col, int) -> QVariant {
                    if (col == u"代號") return categories[k].left(2) + QStringLiteral("%1").arg(i + 1, 3, 10, QChar(u'0'));
                    if (col == u"類別") return categories[k];
                    if (col == u"內容") return phrases[k][i];
                    if (col == u"備註") return QString();
                    return {};
                });
        tx.commit();
        say(QStringLiteral("片語資料: %1 rows").arg(n));
    }
    // The list prices: each item in the sizes from the smallest up, dearer the larger, in
    // the unit it is sold by.
    const QStringList listItems = {"製版費", "出片費", "打樣費", "晒版費", "拼版費", "數位樣", "PS版", "CTP版", "掃描", "修圖"};
    const QStringList listUnits = {"套", "張", "張", "片", "式", "張", "片", "片", "張", "張"};
    const QList<int> listBase = {400, 150, 300, 250, 200, 180, 350, 450, 120, 300};
    const QStringList listSizes = {"B5", "A4", "菊八開", "A3", "菊四開", "菊對開"};
    const int listPrices = 60;
    auto listPrice = [&](int r) {
        const int item = r % listItems.size(), size = r / listItems.size() % listSizes.size();
        return double(listBase[item] * (4 + size * 2) / 4 / 10 * 10);
    };
    fill(QStringLiteral("牌價資料"), listPrices, [&](const ColumnName& col, int r) -> QVariant {
        if (col == u"代號") return QStringLiteral("L%1").arg(r + 1, 3, 10, QChar(u'0'));
        if (col == u"內容") return listItems[r % listItems.size()] + QStringLiteral(" %1").arg(listSizes[r / listItems.size() % listSizes.size()]);
        if (col == u"單位") return listUnits[r % listItems.size()];
        if (col == u"單價") return listPrice(r);
        if (col == u"備註") return QString();
        return {};
    });
    // A customer in ten keeps the first ten list prices at a price of its own.
    const int ownLists = std::max(1, v.customers / 10);
    fill(QStringLiteral("客戶牌價"), ownLists * 10, [&](const ColumnName& col, int r) -> QVariant {
        const int item = r % 10;
        if (col == u"客戶代號") return code(u'C', (r / 10) * 10 + 1, 5);
        if (col == u"序") return item + 1;
        if (col == u"代號") return QStringLiteral("L%1").arg(item + 1, 3, 10, QChar(u'0'));
        if (col == u"內容") return listItems[item % listItems.size()] + QStringLiteral(" %1").arg(listSizes[0]);
        if (col == u"單位") return listUnits[item % listItems.size()];
        if (col == u"單價") return listPrice(item) * 0.9;
        if (col == u"備註") return QString();
        return {};
    });
    // The orders of the outsourced lines above, one line each; no charge is entered yet, so
    // none has its purchase.
    // Each kind goes to a house of its trade (film output for separation and computer work, a
    // proof house for proofs, a plate maker for exposures) and is handed out by a clerk of its
    // own, so that the four kinds do not read alike.
    int kind = 0;
    for (const QString& table : {QStringLiteral("分色外發資料"), QStringLiteral("電腦外發資料"), QStringLiteral("打樣外發資料"),
                                 QStringLiteral("晒版外發資料")}) {
        const QString trade = table == u"打樣外發資料" ? QStringLiteral("打樣") : table == u"晒版外發資料" ? QStringLiteral("製版") : QStringLiteral("輸出");
        std::vector<int> houses;
        for (int k = 0; k < vendors; ++k)
            if (vendorTrade(k) == trade)
                houses.push_back(k);
        const int clerk = 3 * kind++;
        fill(table, tenth, [&](const ColumnName& col, int r) -> QVariant {
            const orvane::Money sum = orvane::Money(outPlates(r) * outPrice(r)) * orvane::kMoneyUnit;
            if (col == u"單號") return outNumbers[size_t(r)];
            if (col == u"廠商代號") return code(u'V', (houses.empty() ? r % std::max(1, vendors) : houses[size_t(r) % houses.size()]) + 1, 5);
            if (col == u"日期") return receivedOn(tenthIndex(r));
            if (col == u"員工代號" || col == u"晒版代號") return staffCode(r + clerk);
            if (col == u"員工姓名" || col == u"晒版人員") return staffName((r + clerk) % staff);
            // The order's amount is its line's; no charge is entered yet, so no purchase.
            if (col == u"金額" || col == u"合計") return orvane::MoneyToDouble(sum);
            if (col == u"稅額") return orvane::MoneyToDouble(orvane::TaxAmount(sum, 5));
            if (col == u"總計") return orvane::MoneyToDouble(sum + orvane::TaxAmount(sum, 5));
            if (col == u"採購單號") return QVariant(QMetaType::fromType<QString>());
            if (col == u"版數") return QString::number(outPlates(r));
            if (col == u"顏色") return QStringLiteral("四色");
            return {};
        });
    }
    // Plate and supplies received and issued, a few a day over the year to today, numbered in
    // their month ("YYYMM" and a serial, each kind of document its own): receipts of boxes,
    // issues of a few at a time. A plate's receipts bring in, in boxes of a hundred, what its
    // jobs and issues took beyond its opening and purchases, so its stock ends a few boxes
    // above its safety stock.
    auto movementRows = [](int masters) { return std::max(12, std::min(masters, 5000) * 2); };
    auto movementItem = [](int r, bool issues, int masters) { return (r * (issues ? 11 : 7)) % std::max(1, masters) + 1; };
    auto issueQuantity = [](int r) { return double(1 + r % 6); };
    for (auto [masters, delta] : {std::pair{v.plates, &plateDelta}, std::pair{v.supplies, &supplyDelta}})
        for (int r = 0; masters > 0 && r < movementRows(masters); ++r)
            (*delta)[size_t(movementItem(r, true, masters) - 1)] -= issueQuantity(r);
    std::vector<double> plateBox(plateDelta.size(), 100.0);
    {
        std::vector<int> receipts(plateDelta.size(), 0);
        for (int r = 0; v.plates > 0 && r < movementRows(v.plates); ++r)
            ++receipts[size_t(movementItem(r, false, v.plates) - 1)];
        for (size_t i = 0; i < plateBox.size(); ++i) {
            const double want = double(i % 100) + 100.0 * double(1 + i % 3);
            const double short_ = want - openingStock(QStringLiteral("版材資料"), int(i) + 1) - plateDelta[i];
            if (receipts[i] > 0)
                plateBox[i] = 100.0 * std::max(1.0, std::ceil(short_ / receipts[i] / 100.0));
        }
    }
    for (const auto& [table, key, dateColumn, quantity, posted, master, prefix, width, masters] :
         {std::tuple{"版材入庫資料", "入庫單號", "入庫日期", "入庫數量", "原入庫數量", "版材規格", u'P', 4, v.plates},
          std::tuple{"版材出庫資料", "出庫單號", "出庫日期", "出庫數量", "原出庫數量", "版材規格", u'P', 4, v.plates},
          std::tuple{"物料入庫資料", "入庫單號", "入庫日期", "入庫數量", "原入庫數量", "物料名稱", u'M', 6, v.supplies},
          std::tuple{"物料出庫資料", "出庫單號", "出庫日期", "出庫數量", "原出庫數量", "物料名稱", u'M', 6, v.supplies}}) {
        const int rows = movementRows(masters);
        const bool issues = QString::fromUtf8(key) == u"出庫單號";
        // Day (r + 1) × 365 ÷ rows - 1 of the year to today, the newest today's; the serial
        // counts the month's documents.
        const QDate from = today.addDays(issues ? -300 : -364);
        const qint64 span = from.daysTo(today) + 1;
        std::vector<QString> numbers(static_cast<size_t>(rows)), days(static_cast<size_t>(rows));
        {
            std::map<QString, int> serials;
            for (int r = 0; r < rows; ++r) {
                days[size_t(r)] = rocOf(from.addDays((qint64(r) + 1) * span / rows - 1));
                numbers[size_t(r)] = days[size_t(r)].left(5) + QStringLiteral("%1").arg(++serials[days[size_t(r)].left(5)], 4, 10, QChar(u'0'));
            }
        }
        const QString k = QString::fromUtf8(key), d = QString::fromUtf8(dateColumn), qn = QString::fromUtf8(quantity),
                      po = QString::fromUtf8(posted), m = QString::fromUtf8(master);
        const bool plates = prefix == u'P';
        fill(QString::fromUtf8(table), rows, [&](const ColumnName& col, int r) -> QVariant {
            const int item = movementItem(r, issues, masters);
            if (col == k) return numbers[size_t(r)];
            if (col == d) return days[size_t(r)];
            if (col == u"代號" || col == u"物料代號") return code(prefix, item, width);
            if (col == m) return plates ? plateSpec(item - 1) : supplyName(item);
            if (plates && col == u"備註") return plateBrand(item - 1);
            if (!plates && col == u"單位") return supplyUnit(item);
            if (col == qn || col == po)
                return issues ? issueQuantity(r) : plates ? plateBox[size_t(item - 1)] : double(10 * (1 + r % 10));
            // An issue for a customer's job names the customer and what is printed.
            const bool forCustomer = issues && r % 3 == 0;
            if (col == u"客戶代號") return forCustomer ? code(u'C', r % customers + 1, 5) : QString();
            if (col == u"客戶簡稱") return forCustomer ? firmShortName(r % customers) : QString();
            if (col == u"印件名稱") return forCustomer ? productName(r) : QString();
            return {};
        });
        if (!issues && masters > 0)
            for (int r = 0; r < rows; ++r) {
                const size_t item = size_t(movementItem(r, false, masters) - 1);
                if (plates)
                    plateDelta[item] += plateBox[item];
                else
                    supplyDelta[item] += double(10 * (1 + r % 10));
            }
    }
    // Each material's 庫存: its opening and what the documents above posted, as their saves
    // would have left it.
    {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(c);
        for (auto [table, prefix, width, delta] : {std::tuple{"版材資料", u'P', 4, &plateDelta}, std::tuple{"物料資料", u'M', 6, &supplyDelta}})
            for (size_t i = 0; i < delta->size(); ++i)
                if ((*delta)[i] != 0)
                    orvane::PostStock(c, QString::fromUtf8(table), code(prefix, int(i) + 1, width), (*delta)[i]);
        tx.commit();
        say(QStringLiteral("庫存: %1 plates and %2 supplies posted, %3 ms").arg(plateDelta.size()).arg(supplyDelta.size()).arg(t.elapsed()));
    }
    {
        const QStringList hashes = orvane::HashPasswords({QStringLiteral("1234"), QStringLiteral("1234"), QStringLiteral("1234")});
        c.exec(QStringLiteral(R"(delete from "密碼檔")"));
        c.exec(QStringLiteral(R"(insert into "密碼檔" ("製版儲存", "批價", "密碼設定") values (?, ?, ?))"),
               {hashes.value(0), hashes.value(1), hashes.value(2)});
    }
    c.exec(QStringLiteral("analyze"));
}

} // namespace

double openingStock(const QString& stockTable, int item)
{
    // A few boxes of plates, a carton or two of supplies.
    return stockTable == u"版材資料" ? 100.0 * (1 + item % 4) : 20.0 * (1 + item % 10);
}

} // namespace benchdata
