/*
 * Supplies 入庫 is set up here from shared parts: the window's constructor takes its whole behaviour
 * from one MovementSpec, which carries two factories that turn a PrintRequest into a report.
 * Window and reports all name orvane::SupplyReceipts(), so they must stay on the same one.
 */
#include "frmsupplyin.h"

namespace supplyin {

orvane::MovementSpec SupplyReceiptsSpec()
{
    // The list's factory goes first and the voucher's second.
    return orvane::SupplyMovementSpec(QStringLiteral("Supplyin"), orvane::SupplyReceipts(), QStringLiteral("入庫"),
                                      [](const orvane::PrintRequest& r) { return std::make_unique<rpt物料入庫明細表>(r); },
                                      [](const orvane::PrintRequest& r) { return std::make_unique<rpt物料入庫單>(r); });
}

frmSupplyin::frmSupplyin(QWidget* parent) : SupplyMovementForm(SupplyReceiptsSpec(), parent) {}

rpt物料入庫明細表::rpt物料入庫明細表(const orvane::PrintRequest& request)
    : MovementList(request, QStringLiteral("rpt物料入庫明細表"), QStringLiteral("物料入庫明細表"), orvane::SupplyReceipts(),
                   QStringLiteral("入庫"), QStringLiteral("物料代號"), orvane::SupplyListColumns(orvane::SupplyReceipts()))
{
}

rpt物料入庫單::rpt物料入庫單(const orvane::PrintRequest& request)
    : MovementVoucher(request, QStringLiteral("rpt物料入庫單"), QStringLiteral("入 庫 單"), orvane::SupplyReceipts(), QStringLiteral("入庫"))
{
}

} // namespace supplyin
