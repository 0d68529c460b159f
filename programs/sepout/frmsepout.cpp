/*
 * Describes the colour-separation order to the shared outsourcing template and adds what the
 * template does not draw itself. SepoutSpec() gives the grid, table columns, search conditions,
 * list and print columns; SepoutLayout() tells the step form which grid columns a job fills. The
 * printed form starts from the column table in makeFace(), and its constructor then moves the
 * headings and adds group captions. The window's constructor hands spec and layout to its base and
 * afterwards places two captions over the grid's column pairs.
 */
#include "frmsepout.h"

#include "shared/outsourcing/orderdescription.h"

#include "platform/ui/fonts.h"
#include "platform/ui/units.h"

#include "platform/grid/sheetgrid.h"

#include <QLabel>
#include <QTableView>

using orvane::OutsourcingColumn;

namespace sepout {

namespace {

const orvane::OutsourcingKind& kKind = orvane::kinds::分色;

// Left-aligned shorthand for a line column. The quantity and DPI columns pass false for
// continueEdit, which sets them apart from the text columns.
OutsourcingColumn col(const char* heading, double width, int limit, bool continueEdit = true)
{
    return orvane::LineColumn(heading, width, limit, Qt::AlignLeft, continueEdit);
}

orvane::OutsourcingSpec makeSpec()
{
    orvane::OutsourcingSpec s = orvane::KindSpec(kKind, "Sepout", {11910, 8205});
    OutsourcingColumn work = col("工作內容", 21, 50);
    work.lookup = OutsourcingColumn::Lookup::Phrase;
    work.phraseCategory = QStringLiteral("O-工作內容");
    // The order must match the Column enum, which counts from 1, and the database names in
    // s.lineColumns below. The headings 數量 and DPI occur twice, so only the position tells the
    // colour pair from the black-and-white pair.
    s.grid.columns = {orvane::JobNumberColumn({印件名稱, 工作內容, 彩色數量, 彩色DPI, 結案}),
                      col("印件名稱", 36, 100),
                      work,
                      col("數量", 7, 10, false),
                      col("DPI", 7, 10, false),
                      col("數量", 7, 10, false),
                      col("DPI", 7, 10, false),
                      col("備註", 13.6, 50),
                      orvane::SettledColumn()};
    s.lineColumns = {"工單單號", "印件名稱", "工作內容", "彩色數量", "彩色DPI", "黑白數量", "黑白DPI", "備註", "結案"};

    orvane::SetOrderConditions(s, {orvane::OrderCondition("工作內容", "工作內容:", 50, {R"(d."工作內容")"}),
                                   orvane::EmployeeCondition()});
    auto list = orvane::OrderListColumn;
    s.listColumns = orvane::OrderListColumns({list(R"(d."印件名稱")", "印件名稱", 3900),
                                              list(R"(d."工作內容")", "工作內容", 2000),
                                              list(R"(h."員工姓名")", "外發人員", 1000)});

    s.printRanges = {QStringLiteral("列印單筆"), QStringLiteral("列印範圍")};
    // The printed line has eight of the nine line columns; 結案 is left out, and makeFace() has no
    // column for it either.
    s.print.lineColumns = {QStringLiteral("工單單號"), QStringLiteral("印件名稱"), QStringLiteral("工作內容"),
                           QStringLiteral("彩色數量"), QStringLiteral("彩色DPI"),  QStringLiteral("黑白數量"),
                           QStringLiteral("黑白DPI"),  QStringLiteral("備註")};
    s.layout = orvane::LayoutOf<rpt分色外發單>();
    return s;
}

// Each heading starts where the previous one ends: 90 + 990 = 1080, 1080 + 3780 = 4860, and so on
// up to 9540 + 1440 = 10980, the right border. A changed width therefore shifts each later column
// and the line positions written out in the form's constructor.
orvane::OrderFormFace makeFace()
{
    auto c = orvane::OrderFormColumn::of;
    return {QStringLiteral("rpt分色外發單"),
            QStringLiteral("分色外發單"),
            {c("lbl工單單號", "工單單號", 90, 990, "fld工單單號", {90, 90, 990, 270}),
             c("lbl印件名稱", "印　　　件　　　名　　　稱", 1080, 3780, "fld印件名稱", {1170, 45, 3690, 405}),
             c("lbl工作內容", "工   作   內   容", 4860, 2160, "fld工作內容", {4950, 45, 2070, 405}),
             c("lbl彩色數量", "數量", 7020, 720, "fld彩色數量", {7020, 90, 720, 270}),
             c("lbl彩色DPI", "DPI", 7740, 540, "fld彩色DPI", {7740, 90, 540, 270}),
             c("lbl黑白數量", "數量", 8280, 720, "fld黑白數量", {8280, 90, 720, 270}),
             c("lbl黑白DPI", "DPI", 9000, 540, "fld黑白DPI", {9000, 90, 540, 270}),
             c("lbl備註", "備　　註", 9540, 1440, "fld備註", {9630, 90, 1350, 270})}};
}

// Built on first use and then kept, so the base class and the constructor body work from the same
// column table.
const orvane::OrderFormFace& face()
{
    static const orvane::OrderFormFace f = makeFace();
    return f;
}

} // namespace

const orvane::OutsourcingSpec& SepoutSpec()
{
    static const orvane::OutsourcingSpec spec = makeSpec();
    return spec;
}

// The list pairs grid columns with the numbers used for the job fill. 黑白數量 and 黑白DPI are absent,
// so a job leaves them empty for typing.
const orvane::StepOrderLayout& SepoutLayout()
{
    static const orvane::StepOrderLayout layout{
        &kKind, &orvane::lookups::分色外發, {{工單單號, 0}, {印件名稱, 3}, {工作內容, 4}, {彩色數量, 5}, {彩色DPI, 6}}, 結案,
        2280};
    return layout;
}

rpt分色外發單::rpt分色外發單() : OrderFormLayout(sepout::face())
{
    // The taller header: the wide headings lower, the pairs under their group headings.
    PageHeader.setHeight(3255);
    PageHeader[QStringLiteral("Line標題下")].setLine({90, 3240}, {10980, 3240});
    // These headings have no group above them and are centred over the full band: 2835 plus half
    // of 270 is 2970, midway between 2700 and 3240.
    for (const char* name : {"lbl工單單號", "lbl印件名稱", "lbl工作內容", "lbl備註"}) {
        for (const orvane::OrderFormColumn& c : sepout::face().columns) {
            if (c.headingName == QString::fromUtf8(name))
                PageHeader[c.headingName].at({c.headingLeft, 2835, c.headingWidth, 270});
        }
    }
    // Matching on the heading text catches both 數量 and both DPI columns at once. They go in the
    // lower half of the band, from 2970 to 3240.
    for (const orvane::OrderFormColumn& c : sepout::face().columns) {
        if (c.heading == u"數量" || c.heading == u"DPI")
            PageHeader[c.headingName].at({c.headingLeft, 2970, c.headingWidth, 270}).size(10);
    }
    // These two lines divide 數量 from DPI inside a group, so they start below the group caption;
    // the lines at the other column edges start at 2700.
    for (int left : {7740, 9000})
        PageHeader[QStringLiteral("Line標題%1").arg(left)].setLine({left, 2970}, {left, 3255});
    for (int left : {1080, 4860, 7020, 8280, 9540, 90})
        PageHeader[QStringLiteral("Line標題%1").arg(left)].setLine({left, 2700}, {left, 3255});
    PageHeader[QStringLiteral("Line標題右")].setLine({10980, 2700}, {10980, 3255});
    // The caption spans its pair: 720 + 540 = 1260, which ends at 8280, where the next group
    // begins.
    PageHeader.label(QStringLiteral("lbl彩色分色"), QStringLiteral("彩色分色"), {7020, 2700, 1260, 270}).size(10).center();
    PageHeader.label(QStringLiteral("lbl黑白掃描"), QStringLiteral("黑白掃描"), {8280, 2700, 1260, 270}).size(10).center();
    PageHeader.line(QStringLiteral("Line分組"), {7020, 2970}, {9540, 2970});
    Detail[QStringLiteral("fld工單單號")].center();
    for (const char* f : {"fld彩色數量", "fld彩色DPI", "fld黑白數量", "fld黑白DPI"})
        Detail[f].size(11).center();
}

frmSepout::frmSepout(QWidget* parent) : StepOrderForm(sepout::SepoutSpec(), sepout::SepoutLayout(), parent)
{
    // Each group caption stands centred over its pair of columns, wherever the grid's
    // widths put them.
    auto red = [&](const char* name, int first, int last) {
        // mid(3) drops the "lbl" prefix, so one string serves as both object name and caption.
        auto* l = new QLabel(QString::fromUtf8(name).mid(3), recordPanel());
        l->setObjectName(QString::fromUtf8(name));
        l->setFont(ui::font(QStringLiteral("新細明體"), 11.25));
        l->setGeometry(ui::twRect(0, 2040, 900, 225));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: #ff0000;"));
        // Must come before the move below, which reads the label's width to centre it.
        ui::fitCaption(l);
        QWidget* port = fml明細->view()->viewport();
        const int from = port->mapTo(recordPanel(), fml明細->cellRect(1, first).topLeft()).x();
        const int to = port->mapTo(recordPanel(), fml明細->cellRect(1, last).topRight()).x();
        // Centres the label between the pair's outer edges, in recordPanel coordinates. With edges
        // at 400 and 520 and a width of 60 it goes to 430, leaving 30 on either side.
        l->move((from + to - l->width()) / 2, l->y());
        return l;
    };
    lbl彩色分色 = red("lbl彩色分色", 彩色數量, 彩色DPI);
    lbl黑白掃描 = red("lbl黑白掃描", 黑白數量, 黑白DPI);
}

} // namespace sepout
