#include "frmsupplyout.h"

namespace supplyout {

orvane::MovementSpec SupplyIssuesSpec()
{
    return orvane::SupplyMovementSpec(QStringLiteral("Supplyout"), orvane::SupplyIssues(), QStringLiteral("出庫"),
                                      [] { return std::make_unique<rpt物料出庫明細表>(); },
                                      [] { return std::make_unique<rpt物料出庫單>(); });
}

frmSupplyout::frmSupplyout(QWidget* parent) : SupplyMovementForm(SupplyIssuesSpec(), parent) {}

rpt物料出庫明細表::rpt物料出庫明細表()
    : MovementList(QStringLiteral("rpt物料出庫明細表"), QStringLiteral("物料出庫明細表"), orvane::SupplyIssues(),
                   QStringLiteral("出庫"), QStringLiteral("物料代號"), orvane::SupplyListColumns(orvane::SupplyIssues()))
{
}

rpt物料出庫單::rpt物料出庫單()
    : MovementVoucher(QStringLiteral("rpt物料出庫單"), QStringLiteral("出 庫 單"), orvane::SupplyIssues(), QStringLiteral("出庫"))
{
}

} // namespace supplyout
