#pragma once
// frm咬口資料: a printing plant's gripper margins (規格, 咬口, 備註) on the detail-grid
// template, for the vendor whose code the caller hands over. A text cut to 50 bytes stands as the
// entry; after a failed load the window can only be closed.
#include "shared/detailgrid/detaildialog.h"

namespace vendorbook {

class frm咬口資料 : public orvane::DetailGridDialog {
public:
    explicit frm咬口資料(const QString& vendor, QWidget* parent = nullptr);
    static orvane::DetailGridSpec description();
};

} // namespace vendorbook
