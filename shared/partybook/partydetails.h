#pragma once
// The side windows both party programs open on the detail-grid template: the contact
// persons (frm客戶明細 / frm廠商明細, one design in two variants). The owner is read from
// DetailOwnerCode when the window loads its rows and again when it saves.
#include "shared/detailgrid/detaildialog.h"
#include "shared/partybook/partyform.h"

#include <memory>

namespace orvane {

// 客戶明細 / 廠商明細: 聯絡人 20 bytes, the four numbers 18 bytes each; a cut text cancels
// the edit (the row does not count for it); saved rows numbered 1..n.
DetailGridSpec ContactGridSpec(const PartyNames& n);
DetailDialogLayout ContactLayout(const PartyNames& n);

// The modal window over the owner in DetailOwnerCode.
std::unique_ptr<DetailGridDialog> MakeContactWindow(const PartyNames& n, QWidget* parent);

} // namespace orvane
