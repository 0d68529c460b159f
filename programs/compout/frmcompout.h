#pragma once
// frmCompout: the computer-work order window, a step order of the outsourcing template
// (step 4). Its lines carry the job's work content, finished size, page sum and binding;
// its order form is the exposure form's code with its own face.
#include "shared/outsourcing/orderformlayout.h"
#include "shared/outsourcing/steporderform.h"

namespace compout {

#ifndef Q_MOC_RUN // moc does not read enumerators outside the basic character set
// Grid columns, from 1.
enum Column { 工單單號 = 1, 印件名稱, 工作內容, 成品規格, 頁數, 裝釘方式, 備註, 結案 };
#endif


const orvane::OutsourcingSpec& CompoutSpec();
const orvane::StepOrderLayout& CompoutLayout();
const orvane::OrderFormFace& CompoutFormFace();

class rpt電腦外發單 : public orvane::OrderFormLayout {
public:
    rpt電腦外發單() : OrderFormLayout(compout::CompoutFormFace())
    {
        Detail[QStringLiteral("fld工單單號")].center();
        Detail[QStringLiteral("fld頁數")].center();
    }
};

class frmCompout : public orvane::StepOrderForm {
public:
    explicit frmCompout(QWidget* parent = nullptr)
        : StepOrderForm(compout::CompoutSpec(), compout::CompoutLayout(), parent)
    {
    }
};

} // namespace compout
