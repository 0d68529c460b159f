/*
 * Prints one job's delivery note and asks beforehand whether amounts go on it.
 * OpenDeliveryNoteChooser first runs the same read as the print, through
 * WriteDeliveryNoteWorkTable, and opens the dialog only when that succeeds. The dialog's two print
 * buttons call PrintDeliveryNote, which reads the company card and the rows afresh and hands them
 * with the layout to ShowJobDocument. The layout has a single detail band that grows on the last
 * row of a page to show the total and the signature boxes, so its paging relies on rows arriving
 * in whole pages of kRowsPerPage.
 */
#include "jobdesk/pricing/deliverynote.h"

#include "jobdesk/printing/jobticket.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/recordform.h"
#include "shared/reports/letterhead.h"
#include "shared/widgets/buttons.h"

#include "platform/db/db.h"
#include "platform/db/val.h"
#include "platform/report/format.h"
#include "platform/report/paper.h"
#include "platform/ui/fonts.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <optional>

using orvane::TrimBlanks;

namespace jobdesk::pricing {

using namespace orvane;

// Built once and shared by the check and the print. Its page size is the layout's own
// kRowsPerPage: the padding of the rows and the page breaks in Detail_Format must count the same
// eight.
const DocumentPrintSpec& DeliveryNoteSpec()
{
    static const DocumentPrintSpec spec{
        QStringLiteral("製版資料"),
        QStringLiteral("工單單號"),
        QStringLiteral("製版批價明細"),
        QStringLiteral("製版批價明細報表"),
        QStringLiteral("送貨單(製版)"),
        QStringLiteral("序號"),
        {QStringLiteral("類別"), QStringLiteral("明細"), QStringLiteral("尺寸1"), QStringLiteral("尺寸2"),
         QStringLiteral("尺寸3"), QStringLiteral("數量"), QStringLiteral("單位"), QStringLiteral("單價"),
         QStringLiteral("小計"), QStringLiteral("業務員名稱"), QStringLiteral("業務員代號")},
        rpt送貨單_製版_xp::kRowsPerPage};
    return spec;
}

report::Table ReadDeliveryNoteRows(db::Connection& conn, const QString& job)
{
    return ReadDocumentRows(conn, DeliveryNoteSpec(), {DocumentChoice::Single, job, {}});
}

// Drops the rows it reads; what counts is whether the read throws. A failure is reported here, so
// the caller just stops.
int WriteDeliveryNoteWorkTable(const QString& job)
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        ReadDeliveryNoteRows(conn, job);
        return DataStatus::Done;
    } catch (const std::exception& e) {
        // The wait cursor goes before the message box, which needs a normal pointer.
        wait.restore();
        orvane::showError(e, ui::Information, QStringLiteral("儲存送貨單資料錯誤"));
        return DataStatus::Failed;
    }
}

void OpenDeliveryNoteChooser(const QString& job, QWidget* parent)
{
    if (WriteDeliveryNoteWorkTable(job) != DataStatus::Done)
        return;
    frm送貨單選擇畫面 w(job, parent);
    ui::execModal(w);
}

// The database work is done in an inner block, so the connection is closed and the wait cursor
// gone before the preview or printer dialog opens. A failure is carried out of the block as text
// and passed on with whatever rows there are, which leaves ShowJobDocument the one place that
// reports it.
DocumentPrintResult PrintDeliveryNote(const QString& job, bool preview, bool withAmounts, QWidget* parent,
                                      const DocumentOutput& output)
{
    std::optional<QString> failure;
    report::Table rows;
    CompanyCard company;
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            company = RequireCompanyCard(conn);
            rows = ReadDeliveryNoteRows(conn, job);
        } catch (const std::exception& e) {
            failure = describeError(e);
        }
    }
    return printing::ShowJobDocument(rows, failure, HeadedLayoutOf<rpt送貨單_製版_xp>(company, withAmounts), preview, parent, output,
                                     QStringLiteral("送貨單錯誤"));
}

// Cuts by fixed positions, so the text must be seven digits with the year padded to three:
// "1130205" gives 113, "02" and "05", hence "113/02/05". Only the year passes through a number,
// which drops its leading zero; month and day keep theirs. Blank text gives an empty string.
QString SlashedRocDate(const QString& roc)
{
    const QString d = TrimBlanks(roc);
    if (d.isEmpty())
        return QString();
    return QString::number(db::val(d.left(3)).toLongLong()) + QLatin1Char('/') + d.mid(3, 2) + QLatin1Char('/') +
           d.mid(5, 2);
}

// Places the boxes once; Detail_Format fills them row by row and finds them by the names given
// here, so a renamed box must be renamed there too. Measures are in twips, 1440 to the inch.
rpt送貨單_製版_xp::rpt送貨單_製版_xp(bool withAmounts)
    : ArrayLayout(QStringLiteral("rpt送貨單_製版_xp")), withAmounts_(withAmounts)
{
    setTitle(QStringLiteral("送貨簽認單"), QStringLiteral("fld送貨單號"));
    setDefaultFont(QStringLiteral("新細明體"), 10);
    // The header and eight rows must fit one sheet: 3330 for the header, seven rows of 300 and a
    // closing row of 1530 make 6960 of the paper's 7920, leaving 960 for the margins. A taller
    // header or row has to be checked against this sum.
    PageHeader.setHeight(3330);
    PageHeader.setWrap(false);
    orvane::Letterhead head(PageHeader);
    head.name("fld公司名稱", {90, 0, 10890, 540}, 22);
    head.line("fld公司地址", {90, 540, 10890, 270});
    head.title("lbl單別", QStringLiteral("送貨簽認單"), {4320, 900, 2430, 450}, 16);
    PageHeader.label("Label6", "頁　　次:", {8010, 990, 1170, 315});
    PageHeader.field("fld頁次", {9180, 990, 1800, 315});
    PageHeader.label("Label5", "送貨日期:", {270, 1305, 1170, 315});
    PageHeader.field("fld送貨日期", {1440, 1305, 1710, 315});
    PageHeader.label("Label7", "送貨單號:", {8010, 1305, 1170, 315});
    PageHeader.field("fld送貨單號", {9180, 1305, 1800, 315});
    PageHeader.label("Label8", "客戶名稱:", {270, 1710, 1170, 360});
    PageHeader.field("fld客戶全銜", {1440, 1710, 6570, 360});
    PageHeader.label("Label11", "收件日期:", {8010, 1710, 1170, 360});
    PageHeader.field("fld收件日期", {9180, 1710, 1800, 360});
    PageHeader.label("Label10", "印件名稱:", {270, 2070, 1170, 360});
    PageHeader.field("fld印件名稱", {1440, 2070, 6570, 360});
    PageHeader.label("Label12", "聯絡電話:", {8010, 2070, 1170, 360});
    PageHeader.field("fld聯絡電話", {9180, 2070, 1800, 360});
    PageHeader.label("Label9", "送貨地址:", {270, 2430, 1170, 360});
    PageHeader.field("fld送貨地址", {1440, 2430, 9540, 360});
    struct Heading {
        const char* name;
        const char* text;
        int left, width;
    };
    // Left edge and width here repeat those of the detail boxes below, column by column; move both
    // together or the figures leave their headings.
    static const Heading headings[] = {{"Label14", "類　別", 180, 1170},
                                       {"Label19", "內　　　容　　　規　　　格", 1395, 5040},
                                       {"Label20", "數　量", 6480, 1260},
                                       {"Label21", "單位", 7785, 540},
                                       {"Label22", "單　價", 8370, 1170},
                                       {"Label23", "金　額", 9585, 1305}};
    for (const Heading& h : headings) {
        PageHeader.label(h.name, h.text, {h.left, 2985, h.width, 315}).center();
        // The left edge makes the line's name unique, "Line標題180" for the first column, so two
        // headings may not share one.
        PageHeader.line(QStringLiteral("Line標題%1").arg(h.left), {h.left, 3285}, {h.left + h.width, 3285});
    }
    PageHeader.line(QStringLiteral("Line框上"), {90, 1620}, {10980, 1620});
    PageHeader.line(QStringLiteral("Line框左"), {90, 1620}, {90, 3330});
    PageHeader.line(QStringLiteral("Line框右"), {10980, 1620}, {10980, 3330});
    PageHeader.line(QStringLiteral("Line標題上"), {90, 2880}, {10980, 2880});

    Detail.setHeight(kRowHeight);
    Detail.field(QStringLiteral("fld類別"), {180, 0, 1170, 270}).size(12).wrap(false);
    // A line's text longer than its cell prints smaller: the rows keep their height.
    Detail.field(QStringLiteral("fld內容規格"), {1395, 0, 5040, 270}).size(12).wrap(false).shrinkToFit();
    Detail.field(QStringLiteral("fld數量"), {6480, 0, 1260, 270}).size(12).right();
    Detail.field(QStringLiteral("fld單位"), {7785, 0, 540, 270}).size(12).center();
    Detail.field(QStringLiteral("fld單價"), {8370, 0, 1170, 270}).size(12).right();
    Detail.field(QStringLiteral("fld金額"), {9585, 0, 1305, 270}).size(12).right();
    // The side rules reach down to 1440, the bottom of the closing block, so the same two lines
    // frame both an ordinary row and the tall one.
    Detail.line(QStringLiteral("Line左"), {90, 0}, {90, 1440});
    Detail.line(QStringLiteral("Line右"), {10980, 0}, {10980, 1440});
    // The footer block: only the tall closing band of a page reaches it.
    Detail.line(QStringLiteral("Line明細下"), {90, 315}, {10980, 315});
    Detail.line(QStringLiteral("Line標題欄"), {1350, 315}, {1350, 1440});
    Detail.label(QStringLiteral("Label26"), QStringLiteral("合　　計"), {180, 450, 1080, 360}).center();
    Detail.field(QStringLiteral("fld合計"), {8910, 405, 1980, 405}).size(14).right();
    Detail.line(QStringLiteral("Line合計下"), {90, 810}, {10980, 810});
    Detail.label(QStringLiteral("Label33"), QStringLiteral("經辦簽章"), {180, 990, 1080, 360}).center();
    Detail.label(QStringLiteral("Label32"), QStringLiteral("客戶簽收"), {5580, 990, 1080, 360}).center();
    Detail.line(QStringLiteral("Line簽收左"), {5490, 810}, {5490, 1440});
    Detail.line(QStringLiteral("Line簽收右"), {6750, 810}, {6750, 1440});
    Detail.line(QStringLiteral("Line底"), {90, 1440}, {10980, 1440});
}

// Sets a sheet of 12240 by 7920 twips, 8.5 by 5.5 inches, as a custom size. The page count is put
// back to 1 because Detail_Format changes it while the report runs.
void rpt送貨單_製版_xp::ActiveReport_ReportStart()
{
    page().orientation = report::Orientation::Portrait;
    page().paperSize = report::paper::User;
    page().paperWidth = 12240;
    page().paperHeight = 7920;
    page().setMargins(400, 300, 200, 0);
    PageNumber = 1;
}

// Runs for the current record and fills the header boxes from it as well, since job and customer
// data are repeated in the rows. Only state kept from row to row is PageNumber.
void rpt送貨單_製版_xp::Detail_Format()
{
    const int r = currentRecord();
    const int last = records().lastRow();
    // Records count from 0, so rows 7, 15, 23 close a page. Of 16 rows, row 7 breaks to a new page
    // and row 15 does not, because nothing follows it and a break there would add an empty sheet.
    const bool closing = (r + 1) % kRowsPerPage == 0;
    Detail.setHeight(closing ? kClosingHeight : kRowHeight);
    Detail.setNewPage(closing && r < last ? report::NewPage::After : report::NewPage::None);
    // Without amounts these boxes are hidden while their headings stay, so the form keeps its
    // shape.
    for (const char* name : {"fld單價", "fld金額", "fld合計"})
        Detail[name].setVisible(withAmounts_);

    PageHeader[QStringLiteral("fld公司名稱")].setText(company().name);
    PageHeader[QStringLiteral("fld公司地址")].setText(QStringLiteral("地址：") + company().address +
                                                     QStringLiteral("　電話：") + company().phone +
                                                     QStringLiteral("　傳真：") + company().fax);
    PageHeader[QStringLiteral("fld客戶全銜")].setText(textAt(u"客戶代號", r) + QStringLiteral("　") + textAt(u"客戶全銜", r));
    PageHeader[QStringLiteral("fld送貨單號")].setText(textAt(u"工單單號", r));
    // The delivery date is the day of printing; no stored date is used for it.
    PageHeader[QStringLiteral("fld送貨日期")].setText(SlashedRocDate(orvane::TodayRoc()));
    PageHeader[QStringLiteral("fld送貨地址")].setText(textAt(u"送貨地址", r));
    PageHeader[QStringLiteral("fld聯絡電話")].setText(textAt(u"聯絡電話", r));
    PageHeader[QStringLiteral("fld印件名稱")].setText(textAt(u"印件名稱", r));
    PageHeader[QStringLiteral("fld收件日期")].setText(SlashedRocDate(textAt(u"收件日期", r)));
    // Printed before the closing row below moves the number on, so a page's last row still shows
    // its own page.
    PageHeader[QStringLiteral("fld頁次")].setText(QString::number(PageNumber));

    Detail[QStringLiteral("fld類別")].setText(textAt(u"類別", r));
    Detail[QStringLiteral("fld內容規格")].setText(textAt(u"明細", r));
    Detail[QStringLiteral("fld單位")].setText(textAt(u"單位", r));
    const struct {
        const char* name;
        const char16_t* column;
    } numbers[] = {{"fld數量", u"數量"}, {"fld單價", u"單價"}, {"fld金額", u"小計"}};
    // A figure that formats as "0" is left blank, so a line without a price does not print a zero.
    for (const auto& n : numbers) {
        const QString t = orvane::FormatAmount(textAt(n.column, r));
        Detail[n.name].setText(t == u"0" ? QString() : t);
    }
    // The total is taken ready-made from the row and not summed here. It is set on ordinary rows
    // too, where the band is too short to show it.
    const double total = db::val(textAt(u"合計", r)).toDouble();
    Detail[QStringLiteral("fld合計")].setText(report::formatMask(total, QStringLiteral("###,###,##0")));
    // Looks one row ahead at the end of a page. The same job there means the note goes on: the
    // total gives way to "接 下 頁" and the number rises. Another job starts again at page 1. Ten
    // lines padded to 16 rows show "接 下 頁" at row 7 and the total at row 15, which has no row
    // after it.
    if (closing && r + 1 <= last) {
        if (textAt(u"工單單號", r + 1) == textAt(u"工單單號", r)) {
            ++PageNumber;
            Detail[QStringLiteral("fld合計")].setText(QStringLiteral("接 下 頁"));
        } else {
            PageNumber = 1;
        }
    }
}

frm送貨單選擇畫面::frm送貨單選擇畫面(const QString& job, QWidget* parent) : QDialog(parent), job_(job)
{
    setObjectName(QStringLiteral("frm送貨單選擇畫面"));
    setWindowTitle(QStringLiteral("送貨單選擇"));
    setFont(ui::font(QStringLiteral("新細明體"), 10));
    setFixedSize(ui::twSize(4560, 2640));
    SSFrame1 = new QGroupBox(QStringLiteral("送貨單選擇"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setGeometry(ui::twRect(120, 120, 4320, 1200));
    const QString captions[2] = {QStringLiteral("含金額"), QStringLiteral("不含金額")};
    for (int i = 0; i < 2; ++i) {
        // The group box as common parent makes the two buttons exclude each other. Index 0 must
        // stay 含金額: the print buttons pass its state as withAmounts.
        sopt選擇報表[i] = new QRadioButton(captions[i], SSFrame1);
        sopt選擇報表[i]->setObjectName(QStringLiteral("sopt選擇報表%1").arg(i));
        sopt選擇報表[i]->setGeometry(ui::twRect(360 + i * 2040, 480, 1800, 420));
        // The signal comes from the button that loses the choice as well as from the one that
        // gains it, so optionChosen runs twice on a change and must not depend on the sender.
        connect(sopt選擇報表[i], &QRadioButton::toggled, this, [this] { optionChosen(); });
    }
    auto button = [this](const QString& name, const QString& text, int left, QStyle::StandardPixmap icon) {
        return MakeButton(this, name, text, {left, 1560, 1380, 720}, icon);
    };
    ssc列印 = button(QStringLiteral("ssc列印"), QStringLiteral("列印"), 120, QStyle::SP_DialogSaveButton);
    ssc預覽列印 = button(QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印"), 1590, QStyle::SP_FileDialogContentsView);
    ssc回前畫面 = button(QStringLiteral("ssc回前畫面"), QStringLiteral("回前畫面"), 3060, QStyle::SP_ArrowBack);
    // The choice and output are read at the click and not when connecting, so both can still be
    // changed while the dialog is open.
    connect(ssc列印, &QPushButton::clicked, this,
            [this] { PrintDeliveryNote(job_, false, sopt選擇報表[0]->isChecked(), this, output); });
    connect(ssc預覽列印, &QPushButton::clicked, this,
            [this] { PrintDeliveryNote(job_, true, sopt選擇報表[0]->isChecked(), this, output); });
    connect(ssc回前畫面, &QPushButton::clicked, this, [this] { reject(); });
    orvane::CenterForm(this);
    // Checked last, because this fires optionChosen, which walks both buttons; inside the loop
    // above the second one would not exist yet.
    sopt選擇報表[0]->setChecked(true);
}

// Recolours both buttons each time, so the one no longer chosen goes back to grey.
void frm送貨單選擇畫面::optionChosen()
{
    for (QRadioButton* b : sopt選擇報表) {
        QPalette p = b->palette();
        p.setColor(QPalette::WindowText, ui::vbColor(b->isChecked() ? 0xFF0000 : 0x808080));
        b->setPalette(p);
    }
}

} // namespace jobdesk::pricing
