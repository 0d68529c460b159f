#pragma once
// The customer and vendor rosters: the short roster (one line a party, landscape Letter),
// the detailed roster (a block of every field a party, portrait Letter) and the customers'
// short roster by sales person (grouped on 業務代號, each sales person on pages of their
// own numbered from 1). Each builds its query from the print request (and the sales person)
// it was made for when it is initialised; the print panel counts the rows of the same query.
#include "shared/partybook/partyform.h"
#include "shared/recordform/roster.h"
#include "shared/core/records/companycard.h"

namespace orvane {

// The short rosters' geometry: landscape Letter, margins 500/500/200/100, 新細明體 10.
RosterGeometry ShortRosterGeometry();

// "0950309" → "95 年 3 月 9 日"; an empty or short date prints blank.
QString RocDateWords(const QString& stored);

class rpt客戶名冊資料表2 : public RosterLayout {
public:
    explicit rpt客戶名冊資料表2(const PrintRequest& request);
};

class rpt廠商名冊資料表2 : public RosterLayout {
public:
    explicit rpt廠商名冊資料表2(const PrintRequest& request);
};

// The customers by sales person: the code range further limited to 業務代號 beginning
// with the sales person text or 業務人員 containing it; ordered by 業務代號, then 客戶代號.
class rpt客戶名冊資料表_業務 : public RosterLayout {
public:
    explicit rpt客戶名冊資料表_業務(const PrintRequest& request, const QString& salesPerson = QString());
    RowQuery rowQuery() const override;

    report::Control& txt業務人員;

protected:
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;
    void ActiveReport_ReportStart() override;

private:
    QString salesPerson_;
    QString current_;
    bool started_ = false;
    qint16 頁數 = 0;
    qint64 組筆數 = 0;
};

// The detailed roster of either variant.
class DetailedRoster : public report::Layout, public orvane::CompanyHeaded {
public:
    DetailedRoster(const PrintRequest& request, const PartyNames& n);
    RowQuery rowQuery() const;

    report::Control& txt公司名稱;
    report::Control& txt印表日期;
    report::Control& txt建檔日期;

protected:
    void ActiveReport_Initialize() override;
    void ActiveReport_ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    PrintRequest request_;
    PartyNames names_;
};

class rpt客戶名冊資料表 : public DetailedRoster {
public:
    explicit rpt客戶名冊資料表(const PrintRequest& request) : DetailedRoster(request, PartyNames::customer()) {}
};
class rpt廠商名冊資料表 : public DetailedRoster {
public:
    explicit rpt廠商名冊資料表(const PrintRequest& request) : DetailedRoster(request, PartyNames::vendor()) {}
};

} // namespace orvane
