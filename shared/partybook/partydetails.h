#pragma once
// The side windows both party programs open on the detail-grid template: the contact
// persons (frm客戶明細 / frm廠商明細, one design in two variants), of the customer or
// vendor whose code the caller hands over.
#include "shared/detailgrid/detaildialog.h"
#include "shared/partybook/partyform.h"

#include <memory>

namespace orvane {

// 客戶明細 / 廠商明細: 聯絡人 20 bytes, the four numbers 18 bytes each; a cut text cancels
// the edit (the row does not count for it); saved rows numbered 1..n.
DetailGridSpec ContactGridSpec(const PartyNames& n);
DetailDialogLayout ContactLayout(const PartyNames& n);

// The modal window over the party with the code.
std::unique_ptr<DetailGridDialog> MakeContactWindow(const PartyNames& n, const QString& code, QWidget* parent);

} // namespace orvane
