#pragma once
// frmSepout: the colour-separation order window, a step order of the outsourcing template
// (step 2). Its lines carry the job's work content and the colour-separation quantity and
// DPI (columns 4 and 5; the black-and-white scan pair 6 and 7 is typed). Closing it
// releases the window; the program, which has no other, ends with it.
#include "shared/outsourcing/orderformlayout.h"
#include "shared/outsourcing/steporderform.h"

class QLabel;

namespace sepout {

#ifndef Q_MOC_RUN // moc does not read enumerators outside the basic character set
// Grid columns, from 1 (the headings 數量 and DPI stand twice).
enum Column { 工單單號 = 1, 印件名稱, 工作內容, 彩色數量, 彩色DPI, 黑白數量, 黑白DPI, 備註, 結案 };
#endif


const orvane::OutsourcingSpec& SepoutSpec();
const orvane::StepOrderLayout& SepoutLayout();

// rpt分色外發單: the order form with eight line columns under grouped headings
// (彩色分色 and 黑白掃描 over their 數量 and DPI) and a taller page header.
class rpt分色外發單 : public orvane::OrderFormLayout {
public:
    rpt分色外發單();
};

class frmSepout : public orvane::StepOrderForm {
public:
    explicit frmSepout(QWidget* parent = nullptr);

    QLabel* lbl彩色分色 = nullptr;
    QLabel* lbl黑白掃描 = nullptr;
};

} // namespace sepout
