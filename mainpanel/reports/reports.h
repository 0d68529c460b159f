#pragma once
// The report windows and layouts of the production share of the report centre: jobs
// without register marks (the template's reference instance), the job progress flow, the
// storage locations and the time statistics layout, with the selections their windows
// count and their layouts print.
#include "mainpanel/reports/listlayout.h"
#include "mainpanel/reports/productionparts.h"
#include "mainpanel/reports/reportwindow.h"

#include <QHash>

#include <memory>
#include <utility>

namespace mainpanel::reports {

// ---------------------------------------------------------------- jobs without register marks

// Jobs of the receipt-date and customer range whose 十字線 is empty or Null, by delivery date.
Selection UnmarkedJobsSelection(const orvane::PrintRequest& request);

class rpt未做十字線明細 : public ReportListLayout {
public:
    explicit rpt未做十字線明細(const orvane::PrintRequest& request);
};

class frm未做十字線明細 : public ReportWindow {
public:
    explicit frm未做十字線明細(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return UnmarkedJobsSelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

// ---------------------------------------------------------------- job progress flow

// What the progress window asks: the receipt dates, prefixes of the customer,
// salesperson and plant-staff codes (empty: everyone), and the completion state as its
// option's text ("已完工", "未完工"; any other text 全部).
using ProgressRequest = JobFilterRequest;

// The rows of 進度流程表 that both progress layouts print, by job.
Selection ProgressFlowSelection(const ProgressRequest& request);

// The job grid of the progress lists (landscape A4): column headings between the rules at
// 1620 and 2070 of GroupHeader1, and per job a row with its step cells (mark over stamp);
// FillFlowGrid fills a row from the current 進度流程表 row (page total, cells, blue once the
// last step went out).
void AddFlowGrid(report::Layout& layout);
void FillFlowGrid(report::Layout& layout);

// Layout 1: each required step's mark over its state ("OK" done, "外發" sent out); a job
// whose last step is done or sent out prints its number, customer and item in blue.
class rpt進度流程表1 : public ReportListLayout {
public:
    explicit rpt進度流程表1(const ProgressRequest& request = {});

protected:
    void Detail_Format() override;
};

class rpt進度流程表2 : public ReportListLayout {
public:
    explicit rpt進度流程表2(const ProgressRequest& request = {});

protected:
    void Detail_Format() override;
};

class frm進度流程表 : public ReportWindow {
public:
    explicit frm進度流程表(QWidget* parent = nullptr);

    // The request as the boxes and options stand.
    ProgressRequest request() const;

protected:
    Selection selection() const override { return ProgressFlowSelection(request()); }
    std::unique_ptr<report::Layout> makeLayout(int choice) override;
};

// ---------------------------------------------------------------- storage locations

// Jobs of the receipt-date and customer range with a storage location, customers left-joined.
Selection StorageSelection(const orvane::PrintRequest& request);

class rpt儲位明細表 : public ReportListLayout {
public:
    explicit rpt儲位明細表(const orvane::PrintRequest& request);

protected:
    void Detail_Format() override;
};

class frm儲位明細表 : public ReportWindow {
public:
    explicit frm儲位明細表(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return StorageSelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

// ---------------------------------------------------------------- time statistics

// The jobs of 耗時統計分析 with recorded time in the receipt-date range, and in the
// job-taker range unless both bounds are empty, by job taker and job.
Selection TimeStatsSelection(const orvane::PrintRequest& request);

class rpt耗時統計分析 : public ReportListLayout {
public:
    explicit rpt耗時統計分析(const orvane::PrintRequest& request);

    // The taker's net pay and days worked of the month (0 and 0 without a row), from the pay
    // rows of the records' receipt months read once as the report starts (ReadTakerPay).
    void GetTakerPay(const QString& code, const QString& month);
    double netPay = 0, daysWorked = 0;
    // Reads the pay rows of every receipt month the records name, in one query on a
    // connection of its own; a failure is shown once titled "取得接稿人薪資錯誤", and every
    // line then reads 0.
    void ReadTakerPay();

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
    void GroupFooter2_Format() override;
    void GroupFooter1_Format() override;

private:
    // Net pay and days worked by month and employee code.
    QHash<QString, std::pair<double, double>> pay_;
    QString lastTaker_;
    int lineInGroup_ = 0;
    int groupLines_ = 0, reportLines_ = 0;
    double groupMinutes_ = 0, reportMinutes_ = 0;
    double groupCost_ = 0, reportCost_ = 0;
};

// The time statistics window: a receipt-date range and a range of job takers.
class frm耗時統計分析 : public ReportWindow {
public:
    explicit frm耗時統計分析(QWidget* parent = nullptr);

protected:
    Selection selection() const override { return TimeStatsSelection(printRequest()); }
    std::unique_ptr<report::Layout> makeLayout(int) override;
};

} // namespace mainpanel::reports
