#pragma once
// The company card (Companycard): the shop as every print-out names it. A print reads it
// once, right before it lays out (RequireCompanyCard), and hands it to its layout; no print
// keeps it anywhere else.
#include <QString>
#include <optional>
#include <utility>

namespace db {
class Connection;
}

namespace orvane {

struct CompanyCard {
    QString name;             // 公司名稱
    QString address;          // 公司地址
    QString phone;            // 電話
    QString fax;              // 傳真
    QString billingName;      // 請款名稱, heading of the billing statements
    QString businessNumber;   // 統一編號
    QString taxNumber;        // 稅籍編號
};

// A card of that name alone, for a layout laid out by itself (tests, benchmarks).
inline CompanyCard CompanyNamed(const QString& name)
{
    CompanyCard card;
    card.name = name;
    return card;
}

// The first row of Companycard (a plain selection's first, as the window keeps it), each
// value trimmed; nullopt when the table has no row. Every reader of the card reads it here.
std::optional<CompanyCard> ReadCompanyCard(db::Connection& conn);
// The card a print is headed with. When the table has no row it throws the one refusal
// every print shows, db::Error kNoCompanyCard ("查無公司基本資料!", kind NotFound), so that
// the print stops in its error box and nothing is laid out.
inline const QString kNoCompanyCard = QStringLiteral("查無公司基本資料!");
CompanyCard RequireCompanyCard(db::Connection& conn);
// The billing statements and the production detail are headed by the billing name
// (請款名稱) instead of the company's: the card with its name replaced so.
CompanyCard BillingHeading(CompanyCard card);

// A layout headed by the company card: the print that builds it hands it the card it read
// (HandCompany), and the layout prints company() — empty until then.
class CompanyHeaded {
public:
    void setCompany(CompanyCard card) { company_ = std::move(card); }
    const CompanyCard& company() const { return company_; }

protected:
    CompanyHeaded() = default;
    ~CompanyHeaded() = default;
    CompanyHeaded(const CompanyHeaded&) = default;
    CompanyHeaded& operator=(const CompanyHeaded&) = default;

private:
    CompanyCard company_;
};

// Hands the card to a layout built by a hook (RecordForm::makeRoster, a report window's
// makeLayout) when it is headed by it; a layout without a heading takes nothing.
template <class Layout>
void HandCompany(Layout& layout, const CompanyCard& card)
{
    if (auto* headed = dynamic_cast<CompanyHeaded*>(&layout))
        headed->setCompany(card);
}

} // namespace orvane
