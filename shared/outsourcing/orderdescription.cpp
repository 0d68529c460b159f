/*
 * Builds the parts of an OutsourcingSpec: KindSpec fills what follows from the kind, and the small
 * builders make the conditions, list columns and grid columns that a program adds. The SQL pieces
 * have to agree with each other: KindSpec's joins call the order h, the vendor v and the lines d,
 * and the expressions given to the builders rely on those aliases. Texts come in as UTF-8 literals
 * and leave as QString.
 */
#include "shared/outsourcing/orderdescription.h"

namespace orvane {

OutsourcingSpec KindSpec(const OutsourcingKind& kind, const char* program, QSize size)
{
    OutsourcingSpec s;
    s.program = QString::fromUtf8(program);
    s.objectName = QStringLiteral("frm") + s.program;
    s.size = size;
    s.headerTable = kind.headerTable;
    s.lineTable = kind.lineTable;
    s.numbering = {kind.headerTable, QStringLiteral("單號"), DocumentNumbering::Prefix::Month, 4,
                   QStringLiteral("取得單號流水號錯誤")};
    s.process = kind.process;
    s.purchaseRemark = kind.purchaseRemark();
    // The inner join drops an order whose vendor row is missing, while the left join keeps an
    // order without lines unless a condition on d excludes it. An order with three lines gives
    // three result rows.
    s.queryFrom = QStringLiteral(R"("%1" h inner join "廠商資料" v on v."廠商代號" = h."廠商代號")"
                                 R"( left join "%2" d on d."單號" = h."單號")")
                      .arg(kind.headerTable, kind.lineTable);
    s.queryDateColumn = QStringLiteral(R"(h."日期")");
    s.queryOrder = QStringLiteral(R"(h."單號" desc, d."序")");
    s.reports = {kind.workTable};
    s.print.headerTable = kind.headerTable;
    s.print.keyColumn = QStringLiteral("單號");
    s.print.lineTable = kind.lineTable;
    s.print.workTable = kind.workTable;
    s.print.view = kind.view;
    s.print.sequenceColumn = QStringLiteral("序");
    // Has to equal OrderFormLayout::kRowsPerBlock, by which that form places its footer and its
    // page breaks.
    s.print.rowsPerPage = 6;
    return s;
}

OutsourcingCondition OrderCondition(const char* option, const char* label, int limit, QStringList columns)
{
    return {QString::fromUtf8(option), QString::fromUtf8(label), limit, std::move(columns)};
}

OutsourcingCondition EmployeeCondition()
{
    return OrderCondition("外發人員", "外發人員:", 20, {R"(h."員工代號")", R"(h."員工姓名")"});
}

void SetOrderConditions(OutsourcingSpec& s, std::vector<OutsourcingCondition> own)
{
    s.conditions = {OrderCondition("單　　號", "單　　號:", 10, {R"(h."單號")"}),
                    OrderCondition("廠商名稱", "廠商名稱:", 20, {R"(v."廠商代號")", R"(v."廠商簡稱")"}),
                    OrderCondition("印件名稱", "印件名稱:", 40, {R"(d."印件名稱")"})};
    for (OutsourcingCondition& c : own)
        s.conditions.push_back(std::move(c));
    s.conditions.push_back(OrderCondition("工單單號", "工單單號:", 10, {R"(d."工單單號")"}));
    // 工單單號 was pushed last, so its index is the size less one: with one condition of the program's
    // own there are five, and the index is 4.
    s.queryResetCondition = int(s.conditions.size()) - 1;
}

OutsourcingListColumn OrderListColumn(const char* expression, const char* heading, int width)
{
    return {QString::fromUtf8(expression), QString::fromUtf8(heading), width};
}

std::vector<OutsourcingListColumn> OrderListColumns(std::vector<OutsourcingListColumn> own)
{
    std::vector<OutsourcingListColumn> out = {OrderListColumn(R"(h."單號")", "單號", 1000),
                                              OrderListColumn(R"(v."廠商簡稱")", "廠商", 1000),
                                              OrderListColumn(R"(d."工單單號")", "工單單號", 1000)};
    for (OutsourcingListColumn& c : own)
        out.push_back(std::move(c));
    // BuildQuerySql turns headings into column aliases, so the second reading of 單號 needs a
    // heading of its own.
    out.push_back(OrderListColumn(R"(h."單號")", "H單號", 0));
    return out;
}

OutsourcingColumn LineColumn(const char* heading, double width, int limit, Qt::Alignment align, bool continueEdit)
{
    OutsourcingColumn c;
    c.heading = QString::fromUtf8(heading);
    c.width = width;
    c.align = align | Qt::AlignVCenter;
    c.limit = limit;
    c.continueEdit = continueEdit;
    return c;
}

OutsourcingColumn JobNumberColumn(QList<int> deleteEmpties)
{
    OutsourcingColumn c = LineColumn("工單單號", 12, 9, Qt::AlignHCenter, true);
    c.keys = OutsourcingColumn::Keys::Upper;
    c.lookup = OutsourcingColumn::Lookup::Job;
    c.jobNumber = true;
    c.deleteEmpties = std::move(deleteEmpties);
    return c;
}

OutsourcingColumn SettledColumn()
{
    // The limit of 1 leaves no room to type behind the old flag, so an edit replaces the text
    // instead of continuing it.
    OutsourcingColumn c = LineColumn("結案", 6, 1, Qt::AlignHCenter, false);
    c.keys = OutsourcingColumn::Keys::UpperFlag;
    c.settledFlag = true;
    return c;
}

} // namespace orvane
