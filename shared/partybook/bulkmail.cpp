/*
 * Prints a list of bulk mail or envelopes for a chosen set of customers or vendors, PartyNames
 * saying which. BulkMailWindow loads the party master on its first activation, fills its grid from
 * a month's billed parties or by lookup, and marks rows Y or N. PrintBulkMail writes the marked
 * codes to the shared table 大宗郵件, reads them back joined to the party table, and passes the rows
 * to MakeBulkMailLayout, which builds the list or an envelope layout. Storing and reading must
 * share one transaction, because each print replaces the table's whole content.
 */
#include "bulkmail.h"

#include "platform/grid/sheetgrid.h"
#include "platform/report/preview.h"
#include "platform/text/big5.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/rocdate.h"
#include "shared/detailgrid/detaildialog.h"
#include "shared/detailgrid/detailgrid.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/gridhelpers.h"
#include "shared/widgets/teardown.h"
#include "shared/widgets/buttons.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvane {

namespace {

using db::q;

bool isVendor(const PartyNames& n)
{
    return n.table == QStringLiteral("廠商資料");
}

QString layoutName(MailPrint kind, const PartyNames& n)
{
    // Indexed by the value of MailPrint, so the entries must follow the enum's order: list, large,
    // landscape, portrait. A kind added without an entry here and in mailCaption would read past
    // the array.
    static const char* names[] = {"rpt大宗郵件明細_", "rpt大信封_", "rpt橫式信封_", "rpt直式信封_"};
    return QString::fromUtf8(names[int(kind)]) + n.noun;
}

// What the clerk calls each print (the buttons' captions): the title a saved PDF is offered under.
QString mailCaption(MailPrint kind)
{
    static const char* captions[] = {"大宗郵件明細", "大信封", "橫式信封", "直式信封"};
    return QString::fromUtf8(captions[int(kind)]);
}

// Both the grid's first size and the step by which it grows: 100 filled rows raise the limit to
// 200.
constexpr int kGridRows = 100;
const QString kMark = QStringLiteral("列印");

} // namespace

// Replaces the whole table with the given codes; an empty list leaves it empty. The caller owns
// the transaction. Vendors' codes go into the column 客戶代號 as well.
void StoreBulkMailSelection(db::Connection& conn, const QStringList& codes)
{
    // Taken before the delete, so that two workstations printing at once cannot mix their codes in
    // the one table.
    conn.serialiseOn(QStringLiteral("table:大宗郵件"));
    conn.exec(QStringLiteral("delete from %1").arg(q(QStringLiteral("大宗郵件"))));
    const QString insert = db::insertStatement(QStringLiteral("大宗郵件"), {QStringLiteral("客戶代號")});
    for (const QString& c : codes)
        conn.exec(insert, {c});
}

// The aliases 簡稱 and 全銜 let one set of layouts bind the same names for customers and vendors. The
// inner join drops a code without a row in the party table, so fewer rows than codes, or none, can
// come back.
report::Table ReadBulkMailRows(db::Connection& conn, const PartyNames& n)
{
    // QString takes %10 as the tenth argument, not as %1 and a 0. With all arguments in one arg()
    // call the inserted names are not searched for placeholders again.
    const QString sql = QStringLiteral("select m.%1, p.%2 as %3, p.%4 as %5, p.%6, p.%7 from %8 m join %9 p on p.%10 = m.%1 "
                                       "order by m.%1")
                            .arg(q(QStringLiteral("客戶代號")), q(n.shortColumn), q(QStringLiteral("簡稱")),
                                 q(n.fullColumn), q(QStringLiteral("全銜")), q(QStringLiteral("通訊地址")),
                                 q(QStringLiteral("聯絡人")), q(QStringLiteral("大宗郵件")), q(n.table), q(n.keyColumn));
    return report::Table::fromRows(conn.query(sql));
}

// ---------------------------------------------------------------- the list

BulkMailList::BulkMailList(const PartyNames& n, report::Table rows)
    : Layout(layoutName(MailPrint::List, n))
    , txt頁次(GroupHeader1.field(QStringLiteral("txt頁次"), {9450, 975, 1080, 330}))
    , txt寄件人(GroupHeader1.field(QStringLiteral("txt寄件人"), {1260, 1290, 6840, 330}).shrinkToFit())
    , txt寄件日期(GroupHeader1.field(QStringLiteral("txt寄件日期"), {9450, 1290, 1080, 330}))
    , txt詳細地址(GroupHeader1.field(QStringLiteral("txt詳細地址"), {1260, 1620, 6930, 330}).shrinkToFit())
    , txt電話號碼(GroupHeader1.field(QStringLiteral("txt電話號碼"), {9450, 1620, 1980, 330}).shrinkToFit())
    , txt序號(Detail.field(QStringLiteral("txt序號"), {90, 60, 540, 315}))
    , txt收件人(Detail.field(QStringLiteral("txt收件人"), {1710, 60, 1800, 315}))
    , txt筆數(GroupFooter1.field(QStringLiteral("txt筆數"), {1260, 60, 630, 330}))
{
    setTitle(mailCaption(MailPrint::List));
    setDefaultFont(QStringLiteral("新細明體"), 11);
    // The header is printed again on each page, and that is what makes the counter in
    // GroupHeader1_Format a page number.
    group(1).repeatHeader();
    GroupHeader1.setHeight(2445);
    Detail.setHeight(420);
    GroupFooter1.setHeight(510);

    report::Section& h = GroupHeader1;
    h.label(QStringLiteral("lbl標題"), QStringLiteral("大宗郵件明細"), {4410, 90, 2700, 540})
        .font(QStringLiteral("標楷體"), 18)
        .align(Qt::AlignHCenter | Qt::AlignVCenter)
        .border(1);
    auto caption = [&h](const char* name, const QString& text, int left, int top) {
        h.label(QString::fromUtf8(name), text, {left, top, 1170, 330}).center().wrap(false);
    };
    caption("lbl種類", QStringLiteral("種　　類："), 90, 975);
    caption("lbl頁次", QStringLiteral("頁　　次："), 8280, 975);
    caption("lbl寄件人", QStringLiteral("寄  件  人："), 90, 1290);
    // Its blanks make it the widest caption: a box as wide as the text, on the same centre.
    h[QStringLiteral("lbl寄件人")].at({0, 1290, 1350, 330});
    caption("lbl寄件日期", QStringLiteral("寄件日期："), 8280, 1290);
    caption("lbl詳細地址", QStringLiteral("詳細地址："), 90, 1620);
    caption("lbl電話號碼", QStringLiteral("電話號碼："), 8280, 1620);
    h.line(QStringLiteral("lin標題"), {90, 2025}, {11430, 2025}, 3);
    struct Heading {
        const char* name;
        QString text;
        int left, width;
        bool centred;
    };
    const Heading headings[] = {
        {"lbl序號", QStringLiteral("序號"), 90, 540, true},
        {"lbl掛號號碼", QStringLiteral("掛號號碼"), 720, 900, true},
        {"lbl收件人", QStringLiteral("收 件 人 姓 名"), 1710, 1800, true},
        {"lbl通訊地址", QStringLiteral("通　訊　地　址"), 3600, 4590, false},
        {"lbl回執", QStringLiteral("回執"), 8280, 540, true},
        {"lbl航空", QStringLiteral("航空"), 8910, 540, true},
        {"lbl印刷物", QStringLiteral("印刷物"), 9540, 720, true},
        {"lbl重量", QStringLiteral("重量"), 10350, 480, true},
        {"lbl郵資", QStringLiteral("郵資"), 10890, 540, true},
    };
    for (const Heading& c : headings) {
        report::Control& l = h.label(QString::fromUtf8(c.name), c.text, {c.left, 2100, c.width, 330});
        if (c.centred)
            l.center();
        // Label and underline come from one entry: lbl序號 gives lin序號, and the line runs from left
        // to left + width, here 90 to 630.
        h.line(QString::fromUtf8(c.name).replace(0, 3, QStringLiteral("lin")), {c.left, 2430}, {c.left + c.width, 2430});
    }

    txt序號.center();
    // A line a row: a longer address or addressee prints smaller.
    Detail.field(QStringLiteral("txt通訊地址"), {3600, 60, 7830, 315}).bind(QStringLiteral("通訊地址")).wrap(false).shrinkToFit();
    txt收件人.wrap(false).shrinkToFit();
    Detail.line(QStringLiteral("lin明細"), {90, 405}, {11430, 405});

    GroupFooter1.line(QStringLiteral("lin合計"), {90, 450}, {11430, 450}, 3);
    GroupFooter1.label(QStringLiteral("lbl合計"), QStringLiteral("合　　計："), {75, 60, 1185, 330}).center();
    txt筆數.center();
    GroupFooter1.label(QStringLiteral("lbl件"), QStringLiteral("件"), {1890, 60, 285, 330}).center();

    setRecords(std::move(rows));
}

// The counters start from 0 with each run, so a layout run a second time does not go on from its
// last page and number.
void BulkMailList::ActiveReport_ReportStart()
{
    page().paperSize = report::paper::Letter;
    page().orientation = report::Orientation::Portrait;
    page().setMargins(300, 500, 200, 1000);
    頁數 = 0;
    序號 = 0;
    筆數 = 0;
}

void BulkMailList::GroupHeader1_Format()
{
    txt頁次.setText(QString::number(++頁數));
    txt寄件人.setText(company().name);
    txt寄件日期.setText(TodayRocSlashed());
    txt詳細地址.setText(company().address);
    txt電話號碼.setText(company().phone);
}

// 序號 and 筆數 rise together; the footer prints 筆數 once the rows are through. The addressee is code,
// blank and short name, such as V01 大華.
void BulkMailList::Detail_Format()
{
    ++筆數;
    txt序號.setText(QString::number(++序號));
    txt收件人.setText(text(QStringLiteral("客戶代號")) + QLatin1Char(' ') + text(QStringLiteral("簡稱")));
}

void BulkMailList::GroupFooter1_Format()
{
    txt筆數.setText(QString::number(筆數));
}

// ---------------------------------------------------------------- the envelopes

namespace {

// The rectangles are left, top, width and height in twips, 1440 to the inch; the three sizes
// belong to the text of the box before them.
struct EnvelopeGeometry {
    int paper, marginBottom, height;
    QRect address;
    double addressSize;
    QRect name;
    double nameSize;
    QRect addressee;
    double addresseeSize;
};

EnvelopeGeometry envelopeGeometry(MailPrint kind, bool vendor)
{
    switch (kind) {
    case MailPrint::LargeEnvelope:
        return {report::paper::Letter, 1000, 6810, {4320, 270, 10080, 1260}, 22, {4320, 4320, 10080, 630}, 28,
                {7200, 5310, 7200, 540}, 24};
    case MailPrint::LandscapeEnvelope: {
        // The vendors' envelope prints an inch further right.
        const int shift = vendor ? 1440 : 0;
        // With the shift a vendor's address starts at 630 + 1440 = 2070, a customer's at 630; the
        // widths stay the same.
        return {report::paper::EnvelopeDL, 500, 4815, {630 + shift, 2250, 9090, 810}, 18,
                {1710 + shift, 3240, 8010, 540}, 22, {3870 + shift, 3960, 5850, 540}, 18};
    }
    default:
        return {report::paper::EnvelopeChou3, 500, 4485, {2070, 630, 9090, 810}, 18, {2790, 2250, 8010, 540}, 22,
                {4950, 2970, 5850, 540}, 18};
    }
}

} // namespace

// Each party is a group of its own and its envelope is the group header; the detail band has
// height 0 and adds nothing below it.
MailEnvelope::MailEnvelope(MailPrint kind, const PartyNames& n, report::Table rows)
    : Layout(layoutName(kind, n))
    , kind_(kind)
    , txt收件人(GroupHeader1.field(QStringLiteral("txt收件人"), {}))
{
    setTitle(mailCaption(kind));
    const EnvelopeGeometry g = envelopeGeometry(kind, isVendor(n));
    setDefaultFont(QStringLiteral("新細明體"), 12);
    group(1).key(QStringLiteral("客戶代號"));
    GroupHeader1.setHeight(g.height);
    // The envelope's boxes keep their places: a longer address, name or addressee prints
    // smaller, on the lines its box holds.
    GroupHeader1.field(QStringLiteral("txt通訊地址"), g.address).bind(QStringLiteral("通訊地址")).size(g.addressSize).shrinkToFit();
    GroupHeader1.field(QStringLiteral("txt全銜"), g.name).bind(QStringLiteral("全銜")).size(g.nameSize).shrinkToFit();
    txt收件人.at(g.addressee).size(g.addresseeSize).shrinkToFit();
    Detail.setHeight(0);
    setRecords(std::move(rows));
}

void MailEnvelope::ActiveReport_ReportStart()
{
    // false will do for vendors as well: only the paper and the bottom margin are read here, and
    // the vendor shift touches neither.
    const EnvelopeGeometry g = envelopeGeometry(kind_, false);
    page().paperSize = g.paper;
    page().orientation = report::Orientation::Landscape;
    page().setMargins(300, 500, 200, g.marginBottom);
}

void MailEnvelope::GroupHeader1_Format()
{
    // A page after each envelope but the last.
    GroupHeader1.setNewPage(hasMoreRecords() ? report::NewPage::After : report::NewPage::None);
    txt收件人.setText(TrimBlanks(text(QStringLiteral("聯絡人"))) + QStringLiteral("  先生／小姐　啟"));
}

// Picks the layout class for the kind. Only the list shows the sender, so the company card goes to
// it alone and is ignored for the envelopes.
std::unique_ptr<report::Layout> MakeBulkMailLayout(MailPrint kind, const PartyNames& n, report::Table rows,
                                                   const CompanyCard& company)
{
    if (kind == MailPrint::List) {
        auto list = std::make_unique<BulkMailList>(n, std::move(rows));
        list->setCompany(company);
        return list;
    }
    return std::make_unique<MailEnvelope>(kind, n, std::move(rows));
}

// ---------------------------------------------------------------- the window

namespace {

// Return and Backspace pass, other characters become 0, which discards the key, so the looked-up
// columns cannot be typed into.
int dropTyping(int k)
{
    return k == '\r' || k == 8 ? k : 0;
}

} // namespace

// Builds the widgets, then the grid rules, then the handlers that wrap them, and empties the form
// at the end. The master list is not read here but in event(), once the window is up.
BulkMailWindow::BulkMailWindow(const PartyNames& n, QWidget* parent)
    : QDialog(parent), names_(n), vendor_(isVendor(n))
{
    // Esc closes the selection as 回前畫面 does.
    ui::keepEscape(*this);
    setObjectName(QStringLiteral("frm列印大宗郵件明細_") + n.noun);
    setWindowTitle(QStringLiteral("列印大宗郵件明細"));
    const int w = 10320, h = 7200;
    setFixedSize(ui::twSize(w, h));
    setFont(ui::font(QStringLiteral("新細明體"), 9));

    auto label = [this](const QString& text, const QRect& r) {
        auto* l = new QLabel(text, this);
        l->setGeometry(ui::twRect(r.x(), r.y(), r.width(), r.height()));
        return l;
    };
    auto box = [this](const QString& name, int maxLength, const QRect& r) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        b->setMaxLength(maxLength);
        b->setGeometry(ui::twRect(r.x(), r.y(), r.width(), r.height()));
        return b;
    };
    auto button = [this](const char* name, const QString& caption, const QRect& r) {
        return MakeButton(this, QString::fromUtf8(name), caption, r);
    };

    label(QStringLiteral("請款年月:"), {120, 180, 900, 300});
    txt請款年月 = box(QStringLiteral("txt請款年月"), 5, {1020, 120, 720, 360});
    label(n.noun + QStringLiteral("名稱:"), {1920, 180, 900, 300});
    for (int i = 0; i < 2; ++i) {
        const int left = 2820 + i * 3120;
        txt代號[i] = box(QStringLiteral("txt%1代號_%2").arg(n.noun).arg(i), 10, {left, 120, 1200, 360});
        lbl簡稱[i] = label(QString(), {left + 1260, 180, 1620, 300});
        lbl簡稱[i]->setObjectName(QStringLiteral("lbl%1簡稱_%2").arg(n.noun).arg(i));
    }
    label(QStringLiteral("～"), {5760, 180, 240, 300});
    cmd確認 = button("cmd確認", QStringLiteral("確認"), {9120, 90, 1080, 420});

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(ui::twRect(120, 600, w - 240, h - 1440));
    fml明細 = new grid::SheetGrid(frame);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(60, 60, w - 360, h - 1560));
    // This order fixes the cell numbers used from here on: 1 code, 2 short name, 3 phone, 4
    // contact, 5 print mark.
    SetUpGridColumns(fml明細, {{n.keyColumn, 11}, {n.shortColumn, 17}, {QStringLiteral("聯絡電話"), 17},
                               {QStringLiteral("聯絡人"), 15}, {kMark, 5}});

    const int top = h - 720;
    cmd輔助 = button("cmd輔助", QStringLiteral("輔助(F9)"), {120, top, 1080, 495});
    cmd刪除 = button("cmd刪除", QStringLiteral("明細刪除"), {1260, top, 1080, 495});
    scmd直式信封 = button("scmd直式信封", QStringLiteral("直式信封"), {3720, top, 1200, 495});
    scmd橫式信封 = button("scmd橫式信封", QStringLiteral("橫式信封"), {5000, top, 1200, 495});
    scmd大信封 = button("scmd大信封", QStringLiteral("大  信  封"), {6280, top, 1200, 495});
    scmd郵件明細 = button("scmd郵件明細", QStringLiteral("郵件明細"), {7560, top, 1200, 495});
    ssc回前畫面 = button("ssc回前畫面", QStringLiteral("回前畫面"), {8880, top, 1200, 495});
    for (QWidget* b : {static_cast<QWidget*>(cmd確認), static_cast<QWidget*>(cmd刪除), static_cast<QWidget*>(cmd輔助),
                       static_cast<QWidget*>(ssc回前畫面)})
        b->setFocusPolicy(Qt::NoFocus);
    setTabOrder(txt請款年月, txt代號[0]);
    setTabOrder(txt代號[0], txt代號[1]);
    setTabOrder(txt代號[1], fml明細);
    setTabOrder(fml明細, scmd郵件明細);
    setTabOrder(scmd郵件明細, scmd大信封);
    setTabOrder(scmd大信封, scmd橫式信封);
    setTabOrder(scmd橫式信封, scmd直式信封);

    // The grid: the shared detail-grid rules; the selection is never stored as an owner's rows.
    DetailGridSpec s;
    s.table = QStringLiteral("大宗郵件");
    s.columns = {QStringLiteral("客戶代號")};
    GridColumnRule code{n.keyColumn};
    code.keyFilter = [](int k) { return UpperCaseKey(k); };
    code.lookup = [this](int row, const QString& text) { return lookupCell(row, text); };
    GridColumnRule mark{kMark, 1, QStringLiteral("最多只可輸入1個字元!"), true,
                        [](int k) { return FilterKey(UpperCaseKey(k), 7); }};
    // One rule per grid column in the same order, so rules[0] is the code in column 1; the loop
    // below starts at 1 to leave it out.
    s.rules = {code,
               {n.shortColumn, 0, QString(), false, dropTyping},
               {QStringLiteral("聯絡電話"), 0, QString(), false, dropTyping},
               {QStringLiteral("聯絡人"), 0, QString(), false, dropTyping},
               mark};
    // Only a code is extended by typing; the looked-up cells and the mark are replaced.
    for (size_t i = 1; i < s.rules.size(); ++i)
        s.rules[i].start = GridColumnRule::Start::AsGrid;
    grid_ = std::make_unique<DetailGrid>(std::move(s), fml明細, cmd刪除);
    grid_->afterEntry = [this](int, int) { growGrid(); };

    // The handler already in place is kept and called at the end for keys not dealt with here;
    // assigning without it would lose that behaviour. onSelChange is wrapped the same way.
    auto templateKeys = fml明細->onKeyDown;
    fml明細->onKeyDown = [this, templateKeys](ui::KeyDown& k) {
        if (!CheckPrevRowFilled(fml明細)) {
            k.consumed = true;
            return;
        }
        const bool codeColumn = fml明細->currentCol() == 1;
        if (k.key == Qt::Key_F2) {
            k.consumed = true;
            return;
        }
        if (k.key == Qt::Key_F9) {
            k.consumed = true;
            if (codeColumn)
                LookupRow();
            return;
        }
        // Empties the row's five cells but leaves the row and the row count as they are; in other
        // columns the key does nothing.
        if (k.key == Qt::Key_Delete) {
            k.consumed = true;
            if (codeColumn) {
                for (int c = 1; c <= 5; ++c)
                    fml明細->setCellText(fml明細->currentRow(), c, QString());
            }
            return;
        }
        if (templateKeys)
            templateKeys(k);
    };
    auto templateSel = fml明細->onSelChange;
    fml明細->onSelChange = [this, templateSel] {
        if (templateSel)
            templateSel();
        refreshLookupButton();
    };
    fml明細->onClick = [this](int row, int col) { toggleMark(row, col); };
    // Only a code is edited from its text; a typed mark replaces the mark.
    connect(cmd刪除, &QPushButton::clicked, this, [this] {
        grid_->deleteCurrentRow();
        fml明細->setFocus();
    });
    connect(cmd輔助, &QPushButton::clicked, this, [this] {
        fml明細->setFocus();
        if (fml明細->currentCol() == 1 && CheckPrevRowFilled(fml明細))
            LookupRow();
    });
    connect(cmd確認, &QPushButton::clicked, this, [this] { LoadBilled(); });
    connect(scmd郵件明細, &QPushButton::clicked, this, [this] { PrintBulkMail(MailPrint::List); });
    connect(scmd大信封, &QPushButton::clicked, this, [this] { PrintBulkMail(MailPrint::LargeEnvelope); });
    connect(scmd橫式信封, &QPushButton::clicked, this, [this] { PrintBulkMail(MailPrint::LandscapeEnvelope); });
    connect(scmd直式信封, &QPushButton::clicked, this, [this] { PrintBulkMail(MailPrint::PortraitEnvelope); });
    connect(ssc回前畫面, &QPushButton::clicked, this, [this] { reject(); });

    fields::selectAllOnFocus(txt請款年月);
    for (int i = 0; i < 2; ++i)
        fields::selectAllOnFocus(txt代號[i]);
    // textEdited comes from typing and not from setText, so ChooseBound can set code and name
    // together. An empty name after typing tells it that the code has not been matched yet.
    for (int i = 0; i < 2; ++i)
        connect(txt代號[i], &QLineEdit::textEdited, lbl簡稱[i], [this, i] { lbl簡稱[i]->clear(); });
    connect(txt請款年月, &QLineEdit::editingFinished, this,
            [this] { txt請款年月->setText(PadRocDate(txt請款年月->text(), 5)); });

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
            return;
        for (int i = 0; i < 2; ++i)
            if (focusWidget() == txt代號[i])
                ChooseBound(i);
    };
    // Characters below 32, such as Return and Backspace, skip the filters. The grid's preview runs
    // last and so sees the character as the filters left it.
    keys_->onKeyPress = [this](ui::KeyChar& k) {
        QWidget* f = focusWidget();
        if (k.ch >= 32 && f == txt請款年月)
            k.ch = char32_t(FilterKey(int(k.ch), 1));
        else if (k.ch >= 32 && (f == txt代號[0] || f == txt代號[1]))
            k.ch = char32_t(UpperCaseKey(int(k.ch)));
        grid_->previewKeyPress(k);
    };

    // Loading: centred, the top edge at 1570 twips, the grid empty.
    CenterForm(this);
    move(x(), ui::tw(1570));
    fields::ClearForm(this);
    grid_->prepare();
    fml明細->setMaxRow(kGridRows);
    refreshLookupButton();
}

// The child widgets are destroyed by the base class, after members such as grid_ and master_; a
// signal sent during that time would run a lambda on members already gone.
BulkMailWindow::~BulkMailWindow()
{
    DisconnectChildrenFrom(this);
}

// The first activation loads the master, with the window disabled meanwhile. The bounds default to
// the first and last code and the month to the current one, so 確認 can be pressed at once for the
// full range. If loading fails or finds nothing, the boxes stay empty.
bool BulkMailWindow::event(QEvent* e)
{
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate && firstActivation_) {
        firstActivation_ = false;
        setEnabled(false);
        ui::WaitCursor wait;
        if (LoadMasterList() == 0) {
            const size_t last = master_[0].size() - 1;
            for (int i = 0; i < 2; ++i) {
                const size_t row = i == 0 ? 0 : last;
                txt代號[i]->setText(TrimBlanks(master_[0][row].toString()));
                lbl簡稱[i]->setText(TrimBlanks(master_[1][row].toString()));
            }
            // The first five digits of the ROC date: 1151217 gives 11512.
            txt請款年月->setText(TodayRoc().left(5));
        }
        // Enabled again before setFocus, since a child of a disabled window cannot take the focus.
        setEnabled(true);
        txt請款年月->setFocus();
    }
    return r;
}

// Fills master_ by column, so master_[c][r] is column c of party r. Returns 0 with rows, 1 for an
// empty table, 9 on an error; in the last two cases the user has been told.
int BulkMailWindow::LoadMasterList()
{
    // The columns in the order of the lookup window's rows, so a row found here and a row
    // chosen there fill a row alike.
    const QStringList columns = vendor_
        ? QStringList{QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"), QStringLiteral("電話1"),
                      QStringLiteral("發票稅率"), QStringLiteral("傳真號碼"), QStringLiteral("通訊地址"),
                      QStringLiteral("聯絡人")}
        : QStringList{QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("電話1"),
                      QStringLiteral("傳真號碼"), QStringLiteral("聯絡人"), QStringLiteral("發票稅率"),
                      QStringLiteral("統一編號"), QStringLiteral("送貨地址1"), QStringLiteral("結帳日"),
                      QStringLiteral("業務代號"), QStringLiteral("業務人員"), QStringLiteral("廠務代號"),
                      QStringLiteral("廠務人員")};
    QStringList quoted;
    for (const QString& c : columns)
        quoted << q(c);
    master_.assign(size_t(columns.size()), {});
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        for (const db::Row& r : conn.query(QStringLiteral("select %1 from %2 order by %3")
                                               .arg(quoted.join(QStringLiteral(", ")), q(names_.table), q(names_.keyColumn))))
            for (int c = 0; c < columns.size(); ++c)
                master_[size_t(c)].push_back(r.value(c));
    } catch (const std::exception& e) {
        // An error halfway may leave columns of unequal length; they go back to empty so that
        // later matching does not meet half a party.
        master_.assign(size_t(columns.size()), {});
        showError(e, ui::Critical, QStringLiteral("取得所有%1資料錯誤").arg(names_.noun));
        return 9;
    }
    if (master_[0].empty()) {
        ui::msgBox(QStringLiteral("請先新增「%1資料」!").arg(names_.noun), ui::Information, QStringLiteral("訊息"));
        return 1;
    }
    return 0;
}

// Closing the window without a choice gives an empty row, which the callers test with RowFound.
// The type is written orvane::LookupRow because the method LookupRow hides the name inside this
// class.
orvane::LookupRow BulkMailWindow::openLookup(const QString& key)
{
    const std::optional<orvane::LookupRow> row =
        vendor_ ? OpenLookup<frm廠商輔助視窗>(key, this) : OpenLookup<frm客戶輔助視窗>(key, this);
    return row.value_or(orvane::LookupRow{});
}

// Looks for the code in the loaded master first and opens the lookup window when there is no match
// there.
void BulkMailWindow::ChooseBound(int i)
{
    const QString text = TrimBlanks(txt代號[i]->text());
    orvane::LookupRow party = MatchRowInArray(master_, text);
    if (party[0].isEmpty()) {
        party = openLookup(text);
        if (!RowFound(party)) {
            // With the name still there, the code was not typed over since the last choice and
            // stays. With the name empty, it matches no party and is removed.
            if (lbl簡稱[i]->text().isEmpty())
                txt代號[i]->clear();
            return;
        }
    }
    txt代號[i]->setText(TrimBlanks(party[0]));
    lbl簡稱[i]->setText(TrimBlanks(party[1]));
}

// The chosen party into the row, unless the grid holds its code already.
bool BulkMailWindow::fillRow(int row, const orvane::LookupRow& party)
{
    const QString code = TrimBlanks(party[0]);
    for (int r = 1; r <= grid_->rowCount(); ++r) {
        if (TrimBlanks(fml明細->cellText(r, 1)) == code) {
            ui::msgBox(QStringLiteral("此筆%1資料重複! 請重新點選資料!").arg(names_.noun), ui::Exclamation,
                       QStringLiteral("警告"));
            return false;
        }
    }
    // The contact's place in the party row: index 6 among the vendors' columns, 4 among the
    // customers', as LoadMasterList lists them. Code, short name and phone are at 0 to 2 in both.
    const int contact = vendor_ ? 6 : 4;
    fml明細->setCellText(row, 1, TruncateToBytes(code, 10));
    fml明細->setCellText(row, 2, TruncateToBytes(TrimBlanks(party[1]), 20));
    fml明細->setCellText(row, 3, TruncateToBytes(TrimBlanks(party[2]), 20));
    fml明細->setCellText(row, 4, TruncateToBytes(TrimBlanks(party[size_t(contact)]), 20));
    fml明細->setCellText(row, 5, QStringLiteral("Y"));
    return true;
}

QString BulkMailWindow::lookupCell(int row, const QString& text)
{
    const QString key = TrimBlanks(text);
    orvane::LookupRow party = MatchRowInArray(master_, key);
    if (party[0].isEmpty()) {
        party = openLookup(key);
        if (!RowFound(party))
            return text; // nothing chosen: the typed text stays, the row as it was
    }
    if (!fillRow(row, party)) {
        grid_->cancelEdit();
        return text;
    }
    // fillRow has already written the cell, so the result is the stored code, trimmed and cut to
    // 10 bytes, not the typed text.
    return fml明細->cellText(row, 1);
}

// F9 and the button open the lookup window even for a code the master holds, unlike lookupCell. As
// no typed entry ends here, the row count and the free rows below are brought up to date by hand.
void BulkMailWindow::LookupRow()
{
    const int row = fml明細->currentRow();
    const orvane::LookupRow party = openLookup(TrimBlanks(fml明細->cellText(row, 1)));
    if (!RowFound(party) || !fillRow(row, party))
        return;
    int n = grid_->rowCount();
    AdvanceRowCount(n, fml明細);
    grid_->setRowCount(n);
    growGrid();
    fml明細->setCurrentCell(row, 2);
    fml明細->setFocus();
}

// Clicks count in the mark column of a row with a code; the heading row 0 and rows without a code
// are left alone. Y becomes N, and N or a blank becomes Y.
void BulkMailWindow::toggleMark(int row, int col)
{
    if (col != 5 || row < 1 || TrimBlanks(fml明細->cellText(row, 1)).isEmpty())
        return;
    fml明細->setCellText(row, 5, TrimBlanks(fml明細->cellText(row, 5)) == QLatin1String("Y") ? QStringLiteral("N")
                                                                                           : QStringLiteral("Y"));
}

void BulkMailWindow::refreshLookupButton()
{
    const bool on = fml明細->currentCol() == 1 && CheckPrevRowFilled(fml明細);
    cmd輔助->setEnabled(on);
    QPalette p = cmd輔助->palette();
    p.setColor(QPalette::Button, ui::vbColor(on ? 0xC0C0FF : 0xC0C0C0));
    cmd輔助->setPalette(p);
}

// The grid keeps a free row below the filled ones, however many were loaded or added.
void BulkMailWindow::growGrid()
{
    if (grid_->rowCount() >= fml明細->maxRow())
        fml明細->setMaxRow(grid_->rowCount() + kGridRows);
}

// Replaces the grid with the parties billed in the month, from 每月付款 for vendors and 每月請款 for
// customers, within the two code bounds. Rows entered by hand are dropped as well.
void BulkMailWindow::LoadBilled()
{
    const QString month = TrimBlanks(txt請款年月->text());
    // The month is checked as its first day: 11512 becomes 1151201, which must be a valid ROC
    // date.
    if (CheckRocDate(month + QStringLiteral("01")) != 0) {
        ui::msgBox(QStringLiteral("「請款年月」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        txt請款年月->setFocus();
        return;
    }
    // Emptied before the query, so after an error or an empty result no rows of another month are
    // left to be printed.
    ClearGrid(fml明細);
    grid_->setRowCount(0);
    ui::WaitCursor wait;
    const QString code = vendor_ ? QStringLiteral("廠商代號") : QStringLiteral("客戶代號");
    // The month narrows the jobs through its index; the code range (usually every code) is
    // kept off the code index, which would read every job.
    const QString sql = QStringLiteral("select distinct %1, %2, %3, %4 from %5 where %6 = ? and %1 || '' between ? and ? "
                                       "order by %1")
                            .arg(q(code), q(names_.shortColumn), q(QStringLiteral("電話1")), q(QStringLiteral("聯絡人")),
                                 q(vendor_ ? QStringLiteral("每月付款") : QStringLiteral("每月請款")),
                                 q(QStringLiteral("請款年月")));
    db::Rows rows;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        rows = conn.query(sql, {month, TrimBlanks(txt代號[0]->text()), TrimBlanks(txt代號[1]->text())});
    } catch (const std::exception& e) {
        wait.restore();
        showError(e, ui::Critical, QStringLiteral("錯誤"));
        return;
    }
    if (rows.empty()) {
        wait.restore();
        ui::msgBox(QStringLiteral("查無任何資料!"), ui::Exclamation, QStringLiteral("訊息"));
        return;
    }
    const int n = int(rows.size());
    // At 100 rows in a grid of 100 there would be no free row left, so the limit goes to 200.
    if (n >= fml明細->maxRow())
        fml明細->setMaxRow(n + kGridRows);
    CopyArrayToGrid(fml明細, rows);
    // The query delivers four columns; the mark in the fifth is set here, so a loaded party prints
    // unless unmarked.
    for (int r = 1; r <= n; ++r)
        fml明細->setCellText(r, 5, QStringLiteral("Y"));
    grid_->setRowCount(n);
}

void BulkMailWindow::PrintBulkMail(MailPrint kind)
{
    // Closes an open cell editor first, so a mark just typed counts.
    fml明細->endEdit();
    QStringList codes;
    for (int r = 1; r <= grid_->rowCount(); ++r)
        if (TrimBlanks(fml明細->cellText(r, 5)) == QLatin1String("Y"))
            codes << TrimBlanks(fml明細->cellText(r, 1));

    ui::WaitCursor wait;
    report::Table rows;
    CompanyCard company;
    // Save, read back and company card on one connection in one transaction: every
    // workstation shares the table, and a print elsewhere waits for this one to end.
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        db::Transaction t(conn);
        // Storing and reading have separate handlers because the messages differ: 儲存錯誤 here, 印表錯誤
        // below; the outer one covers opening the connection and the transaction. Rollback brings
        // back the selection stored before.
        try {
            StoreBulkMailSelection(conn, codes);
        } catch (const std::exception& e) {
            t.rollback();
            wait.restore();
            showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
            return;
        }
        try {
            rows = ReadBulkMailRows(conn, names_);
            if (rows.rowCount() == 0) {
                // Nothing was marked, or no marked code is in the party table. Committed all the
                // same, so the replaced selection stays in the table.
                t.commit();
                wait.restore();
                ui::msgBox(QStringLiteral("查無任何資料!"), ui::Exclamation, QStringLiteral("訊息"));
                return;
            }
            // Read for envelopes too, though only the list prints it; an exception here rolls the
            // stored selection back.
            company = RequireCompanyCard(conn);
            t.commit();
        } catch (const std::exception& e) {
            t.rollback();
            wait.restore();
            showError(e, ui::Critical, QStringLiteral("印表錯誤"));
            return;
        }
    } catch (const std::exception& e) {
        wait.restore();
        showError(e, ui::Critical, QStringLiteral("儲存錯誤"));
        return;
    }
    wait.restore();
    try {
        // The transaction has ended by now, so no other workstation waits on it while the preview
        // is open. showLayout, when set, receives the layout in place of the preview.
        std::unique_ptr<report::Layout> layout = MakeBulkMailLayout(kind, names_, std::move(rows), company);
        if (showLayout)
            showLayout(*layout);
        else
            report::preview(*layout, this);
    } catch (const std::exception& e) {
        showError(e, ui::Critical, QStringLiteral("印表錯誤"));
    }
}

} // namespace orvane
