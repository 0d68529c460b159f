#include "partycolumns.h"

namespace orvane {

namespace {

std::vector<PartyColumn> makeColumns(PartyKind kind)
{
    const bool c = kind == PartyKind::Customer;
    const QString who = c ? QStringLiteral("客戶") : QStringLiteral("廠商");
    const QString key = who + QStringLiteral("代號"), shortName = who + QStringLiteral("簡稱"),
                  fullName = who + QStringLiteral("全銜"), pay = c ? QStringLiteral("收款方式") : QStringLiteral("付款方式");
    const int wide = c ? 7920 : 9450; // the roster's long values
    // Roster places: left (caption 360), middle (3960) and right (8010) items, and the
    // delivery addresses, whose captions are wider. A spaced caption ("負  責  人：") is
    // 1440 twips at 12 pt: the left and middle captions are that wide and their values
    // start after them, each ending where it ended before; on the right only 結帳日's.
    auto left = [](const QString& t, int width, int top) { return PartyRosterItem{t, 360, 1440, 1800, width - 180, top}; };
    auto middle = [](const QString& t, int top) { return PartyRosterItem{t, 3960, 1440, 5400, 2520, top}; };
    auto right = [](const QString& t, int width, int top) { return PartyRosterItem{t, 8010, 1260, 9270, width, top}; };
    auto delivery = [](const QString& t, int width, int top) { return PartyRosterItem{t, 270, 1440, 1800, width - 180, top}; };
    // The older program's field of a column, read as text unless said otherwise.
    using Form = PartyDbaseField::Form;
    auto dbf = [](const char* field, Form form = Form::Text) { return PartyDbaseField{QString::fromLatin1(field), form}; };

    std::vector<PartyColumn> cols = {
        {key, 10, PartyBox{key + QStringLiteral(":"), 10, 0, false, 1500},
         left(key + QStringLiteral("："), c ? 2250 : 1800, 90), dbf(c ? "CUST" : "VENDER")},
        {shortName, 15, PartyBox{shortName + QStringLiteral(":"), 15, 1, false, 2000},
         middle(shortName + QStringLiteral("："), 90), dbf("NAME")},
        {fullName, 100, PartyBox{fullName + QStringLiteral(":"), 50, 2, false, 7560},
         left(fullName + QStringLiteral("："), 6300, 450), dbf("COMPANY")},
        {QStringLiteral("建檔日期"), 7, PartyBox{QStringLiteral("建檔日期:"), 7, 0, true, 1100},
         right(QStringLiteral("建檔日期："), 1800, 90), dbf("DATE", Form::RocDate)},
        {pay, 15, PartyBox{pay + QStringLiteral(":"), 15, 1, true, 2000}, right(pay + QStringLiteral("："), 1800, 450),
         c ? std::optional(dbf("PAY")) : std::nullopt},
        {QStringLiteral("負責人"), 20, PartyBox{QStringLiteral("負  責  人:"), 20, 3, false, 2400},
         left(QStringLiteral("負  責  人："), 2250, 810), dbf("NAM1")},
        {QStringLiteral("聯絡人"), 20, PartyBox{QStringLiteral("聯  絡  人:"), 20, 3, true, 2400},
         middle(QStringLiteral("聯  絡  人："), 810), dbf("NAM2")},
        {QStringLiteral("發票稅率"), 4, PartyBox{QStringLiteral("發票稅率:"), 4, 4, false, 600},
         right(QStringLiteral("發票稅率："), 360, 810), dbf("RATE", Form::Number)},
        {QStringLiteral("電話1"), 19, PartyBox{QStringLiteral("電話 (一):"), 19, 5, false, 2400},
         left(QStringLiteral("電話 (一)："), 2250, 1170), dbf("TEL1")},
        {QStringLiteral("電話2"), 19, PartyBox{QStringLiteral("電話 (二):"), 19, 5, true, 2400},
         middle(QStringLiteral("電話 (二)："), 1170), dbf("TEL2")},
        {QStringLiteral("結帳日"), 2, PartyBox{QStringLiteral("結  帳  日:"), 2, 4, true, 420},
         PartyRosterItem{QStringLiteral("結  帳  日："), 8010, 1440, 9450, 1260, 1170},
         // Vendors have no closing day of their own in the older program: every one closes on the 31st.
         c ? dbf("DAY") : PartyDbaseField{{}, Form::Closing31}},
        {QStringLiteral("行動電話"), 15, PartyBox{QStringLiteral("行動電話:"), 19, 6, false, 2400},
         left(QStringLiteral("行動電話："), 2250, 1530), dbf("TEL3")},
        {QStringLiteral("傳真號碼"), 19, PartyBox{QStringLiteral("傳真號碼:"), 19, 6, true, 2400},
         middle(QStringLiteral("傳真號碼："), 1530), dbf("FAX")},
        {QStringLiteral("統一編號"), 14, PartyBox{QStringLiteral("統一編號:"), 14, 7, false, 1800},
         right(QStringLiteral("統一編號："), 1800, 1530), dbf("TNO")},
        {QStringLiteral("通訊地址"), 100, PartyBox{QStringLiteral("通訊地址:"), 80, 8, false, 7560},
         left(QStringLiteral("通訊地址："), c ? 6390 : 6120, 1890), dbf("ADD1")},
        {QStringLiteral("送貨地址1"), 100, PartyBox{QStringLiteral("送貨地址1:"), 80, 9, false, 7560},
         delivery(QStringLiteral("送貨地址1："), c ? 6390 : wide, 2250), dbf("ADD2")},
        {QStringLiteral("送貨地址2"), 100, PartyBox{QStringLiteral("送貨地址2:"), 80, 10, false, 7560},
         delivery(QStringLiteral("送貨地址2："), wide, 2610), dbf("ADD3")},
        {QStringLiteral("送貨地址3"), 100, PartyBox{QStringLiteral("送貨地址3:"), 80, 11, false, 7560},
         delivery(QStringLiteral("送貨地址3："), wide, 2970), {}},
        {QStringLiteral("EMAIL"), 100, PartyBox{QStringLiteral("E-MAIL  :"), 80, 12, false, 7560},
         left(QStringLiteral(" E - MAIL："), wide, 3330), {}},
        {QStringLiteral("備註"), 100, PartyBox{QStringLiteral("備　　註:"), 80, 13, false, 7560},
         left(QStringLiteral("備　　註："), wide, 3690), dbf("REM")},
    };
    // The columns of one kind: Clientbook places the staff pairs, Vendorbook the line of
    // business, below the shared boxes. The older program had no field for them, nor for the
    // third delivery address and the e-mail.
    if (c) {
        cols.push_back({QStringLiteral("業務代號"), 100, {}, {}, {}});
        cols.push_back({QStringLiteral("業務人員"), 100, {}, right(QStringLiteral("業務人員："), 1800, 1890), {}});
        cols.push_back({QStringLiteral("廠務代號"), 100, {}, {}, {}});
        cols.push_back({QStringLiteral("廠務人員"), 100, {}, right(QStringLiteral("廠務人員："), 1800, 2250), {}});
    } else {
        cols.push_back({QStringLiteral("營業性質"), 20, {}, right(QStringLiteral("營業性質："), 1800, 1890), {}});
    }
    return cols;
}

} // namespace

const std::vector<PartyColumn>& PartyColumns(PartyKind kind)
{
    static const std::vector<PartyColumn> customers = makeColumns(PartyKind::Customer);
    static const std::vector<PartyColumn> vendors = makeColumns(PartyKind::Vendor);
    return kind == PartyKind::Customer ? customers : vendors;
}

} // namespace orvane
