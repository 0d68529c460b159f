#pragma once
// The captions of the two custom pay additions and the two custom pay deductions: twin
// windows over the one-row tables 自訂加項 and 自訂減項.
#include "shared/settingsform/settingsform.h"

#include <QLineEdit>

#include <array>

class QLabel;

namespace mainpanel {

struct PayCaptionKind {
    QString window;        // frm加項自訂項目
    QString title;         // 加項自訂項目
    QString table;         // 自訂加項
    QString column1, column2;
    QString box;           // txt加項
    QString label1, label2;
    QString readErrorTitle;
};

extern const PayCaptionKind kAdditionCaptions;
extern const PayCaptionKind kDeductionCaptions;

class PayCaptionWindow : public orvane::SettingsForm {
public:
    PayCaptionWindow(const PayCaptionKind& kind, QWidget* parent = nullptr);

    std::array<QLineEdit*, 2> boxes;
    std::array<QLabel*, 2> labels;

    void LoadPayItemCaptions();
    bool SavePayItemCaptions();

    void load() override { LoadPayItemCaptions(); }
    void save() override { SavePayItemCaptions(); }
    QWidget* firstBox() const override { return boxes[0]; }

private:
    const PayCaptionKind& kind_;
};

class frm加項自訂項目 : public mainpanel::PayCaptionWindow {
public:
    explicit frm加項自訂項目(QWidget* parent = nullptr) : PayCaptionWindow(mainpanel::kAdditionCaptions, parent) {}
};

class frm減項自訂項目 : public mainpanel::PayCaptionWindow {
public:
    explicit frm減項自訂項目(QWidget* parent = nullptr) : PayCaptionWindow(mainpanel::kDeductionCaptions, parent) {}
};

} // namespace mainpanel
