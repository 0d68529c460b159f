#include "rptdeliverynote.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/records/printrange.h"
#include "shared/reports/letterhead.h"

namespace dispatchdesk {

rpt送版單::rpt送版單(const orvane::PrintRequest& request) : Layout(QStringLiteral("rpt送版單")), request_(request)
{
    setTitle(QStringLiteral("送版單"), QStringLiteral("txt單號"));
    setDefaultFont(QStringLiteral("新細明體"), 14);
    PageHeader.setHeight(0);
    PageFooter.setHeight(0);
    Detail.setHeight(6720);
    Detail.setWrap(false);
    orvane::Letterhead head(Detail);
    head.name("txt公司名稱", {270, 0, 10890, 540}, 20);
    head.line("txt公司地址", {270, 540, 10890, 270}).size(10);
    head.line("txt公司電話", {270, 810, 10890, 270}).size(10);
    head.title("Label3", QStringLiteral("送 版 單"), {4680, 1170, 2070, 540}, 18);
    // The captions fill their boxes at 14 pt (1400 twips of 1440): each value starts where
    // its caption's box ends, and ends where it ended before a neighbour or a rule.
    Detail.label("Label19", "單　　號：", {360, 1980, 1440, 360}).center();
    Detail.field("txt單號", "單號", {1800, 1980, 1890, 360});
    Detail.label("Label37", "工單單號：", {3870, 1980, 1440, 360}).center();
    Detail.field("txt工單單號", "工單單號", {5310, 1980, 2070, 360});
    Detail.label("Label20", "日　　期：", {7650, 1980, 1440, 360});
    Detail.field("txt日期", "日期", {9090, 1980, 1350, 360}).mask(QStringLiteral("###/##/##"));
    // Its blanks make it wider than the captions above it: narrowed to their width.
    Detail.label("Label38", "印  刷  廠：", {360, 2340, 1440, 360}).center().fitWidth(1400);
    // A code of five wide glyphs is narrowed to its box; names, addresses, numbers and the
    // remark wrap, the rows below moving down (the address and the remark into the blank
    // below them first).
    Detail.field("txt廠商代號", "廠商代號", {1800, 2340, 1170, 360}).fitWidth(1170);
    Detail.field("txt廠商全銜", "廠商全銜", {2970, 2340, 4590, 360}).wrap(true).canGrow();
    Detail.label("Label39", "聯絡電話：", {7650, 2340, 1440, 360});
    // A phone number has nowhere to wrap: one too long for its box prints smaller.
    Detail.field("txt聯絡電話", "聯絡電話", {9090, 2340, 2070, 360}).wrap(true).canGrow().shrinkToFit();
    Detail.label("Label41", "地　　址：", {360, 2700, 1440, 360}).center();
    Detail.field("txt地址", "地址", {1800, 2700, 5760, 420}).wrap(true).canGrow();
    Detail.label("Label40", "傳真號碼：", {7650, 2700, 1440, 360});
    Detail.field("txt傳真號碼", "傳真號碼", {9090, 2700, 2070, 360}).wrap(true).canGrow().shrinkToFit();
    Detail.label("Label16", "客戶名稱：", {360, 3420, 1440, 360});
    Detail.field("txt客戶代號", "客戶代號", {1800, 3420, 1170, 360}).fitWidth(1170);
    Detail.field("txt客戶全銜", "客戶全銜", {2970, 3420, 8100, 360});
    Detail.label("Label5", "品　　名：", {360, 4050, 1440, 360}).center();
    Detail.field("txt品名", "品名", {1800, 4050, 9270, 360});
    Detail.label("Label42", "版　　數：", {360, 4680, 1440, 360}).center();
    Detail.field("txt版數", "版數", {1800, 4680, 2520, 360});
    Detail.label("Label43", "附　　樣：", {5940, 4680, 1440, 360}).center();
    Detail.field("txt附樣", "附樣", {7380, 4680, 3690, 360});
    Detail.label("Label44", "備　　註：", {360, 5310, 1440, 360}).center();
    Detail.field("txt備註", "備註", {1800, 5310, 9270, 600}).wrap(true).canGrow();
    Detail.label("Label45", "送達時間：", {360, 6120, 1440, 360}).center();
    Detail.field("txt送達時間", "送達時間", {1800, 6120, 3960, 360});
    Detail.label("Label23", "簽  收  人：", {5940, 6120, 1680, 360});

    Detail.line(QStringLiteral("Line7"), {270, 3150}, {11160, 3150});
    Detail.line(QStringLiteral("Line2"), {270, 3150}, {270, 6660});
    Detail.line(QStringLiteral("Line3"), {11160, 3150}, {11160, 6660});
    Detail.line(QStringLiteral("Line4"), {270, 6660}, {11160, 6660});
    Detail.line(QStringLiteral("Line5"), {270, 5940}, {11160, 5940});
}

orvane::RowQuery rpt送版單::rowQuery(const orvane::PrintRequest& request)
{
    const orvane::KeyCondition c = orvane::PrintKeyCondition(QStringLiteral("單號"), request);
    return {QStringLiteral(R"(select * from "送版單查詢" where %1 order by "單號")").arg(c.where), c.params};
}

void rpt送版單::ActiveReport_Initialize()
{
    const orvane::RowQuery q = rowQuery(request_);
    const db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
    setRecords(report::Table::fromRows(conn.query(q.sql, q.params)));
}

void rpt送版單::ActiveReport_ReportStart()
{
    // 30 × 14 cm: the user size wins over the paper code, lying landscape.
    page().paperSize = report::paper::User;
    page().paperWidth = 17008;
    page().paperHeight = 7936;
    page().orientation = report::Orientation::Landscape;
    page().setMargins(300, 500, 300, 0);
}

void rpt送版單::Detail_Format()
{
    Detail["txt公司名稱"].setText(company().name);
    Detail["txt公司地址"].setText(company().address);
    Detail["txt公司電話"].setText(orvane::TelFaxLine(company().phone, company().fax));
}

} // namespace dispatchdesk
