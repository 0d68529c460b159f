/*
 * Describes the plate receipts once, as a movement specification that the window hands to
 * PlateMovementForm. The print list runs over the same table through MovementList, and makeList
 * ties the two together by building a new list from each print request.
 */
#include "frmplatereceipt.h"

namespace platereceipt {

using orvane::MovementCondition;

orvane::MovementSpec PlateReceiptSpec()
{
    orvane::MovementSpec m;
    m.program = QStringLiteral("Platereceipt");
    m.window = QStringLiteral("frmPlatereceipt");
    m.size = {11100, 6600};
    m.table = orvane::PlateReceipts();
    m.word = QStringLiteral("入庫");
    // A number is matched from its start, a size anywhere within it, so CTP also finds 富士 CTP.
    m.conditions = {{"入庫單號", "入  庫  單  號:", 10, "入庫單號", MovementCondition::Match::BeginsWith},
                    {"版材規格", "版  材  規  格:", 20, "版材規格", MovementCondition::Match::Contains}};
    m.listColumns = {{QStringLiteral("入庫單號"), 1300}, {QStringLiteral("入庫日期"), 1200},
                     {QStringLiteral("代號"), 1500},     {QStringLiteral("版材規格"), 2900},
                     {QStringLiteral("入庫數量"), 1500, Qt::AlignRight}, {QStringLiteral("備註"), 1500}};
    m.reportCaption = QStringLiteral("入庫明細表");
    // The print range runs over the size, not the code, and the list's constructor names the same
    // column.
    m.rangeColumn = QStringLiteral("版材規格");
    m.rangeCaption = QStringLiteral("版材規格:");
    m.makeList = [](const orvane::PrintRequest& r) { return std::make_unique<rpt版材入庫明細表>(r); };
    return m;
}

frmPlatereceipt::frmPlatereceipt(QWidget* parent) : PlateMovementForm(PlateReceiptSpec(), false, parent) {}

rpt版材入庫明細表::rpt版材入庫明細表(const orvane::PrintRequest& request)
    : MovementList(request, QStringLiteral("rpt版材入庫明細表"), QStringLiteral("版材入庫明細表"), orvane::PlateReceipts(),
                   QStringLiteral("入庫"), QStringLiteral("版材規格"),
                   orvane::PlateListColumns(orvane::PlateReceipts(), false))
{
}

} // namespace platereceipt
