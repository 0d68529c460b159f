/*
 * Supplies 出庫 is set up here from shared parts: one MovementSpec configures the window and carries
 * the factories that build a report from a PrintRequest. The spec, both reports and the list's
 * columns all name orvane::SupplyIssues(), so a change of source has to reach each of them.
 */
#include "frmsupplyout.h"

namespace supplyout {

orvane::MovementSpec SupplyIssuesSpec()
{
    // The list's factory goes first, the voucher's second.
    return orvane::SupplyMovementSpec(QStringLiteral("Supplyout"), orvane::SupplyIssues(), QStringLiteral("出庫"),
                                      [](const orvane::PrintRequest& r) { return std::make_unique<rpt物料出庫明細表>(r); },
                                      [](const orvane::PrintRequest& r) { return std::make_unique<rpt物料出庫單>(r); });
}

frmSupplyout::frmSupplyout(QWidget* parent) : SupplyMovementForm(SupplyIssuesSpec(), parent) {}

rpt物料出庫明細表::rpt物料出庫明細表(const orvane::PrintRequest& request)
    : MovementList(request, QStringLiteral("rpt物料出庫明細表"), QStringLiteral("物料出庫明細表"), orvane::SupplyIssues(),
                   QStringLiteral("出庫"), QStringLiteral("物料代號"), orvane::SupplyListColumns(orvane::SupplyIssues()))
{
}

rpt物料出庫單::rpt物料出庫單(const orvane::PrintRequest& request)
    : MovementVoucher(request, QStringLiteral("rpt物料出庫單"), QStringLiteral("出 庫 單"), orvane::SupplyIssues(), QStringLiteral("出庫"))
{
}

} // namespace supplyout
