#pragma once
// frmMemopad: a record form over Memopad. The number is drawn when a new memo is saved
// (today's ROC date and a two-digit serial of the day); the date (empty, or a real day),
// the party and the summary are typed. Esc and the close box end the program without a
// question.
#include "shared/core/records/numbering.h"
#include "shared/recordform/recordform.h"

namespace memopad {

// Memopad.代號: "YYYMMDD" of the day of saving and a serial of two digits.
orvane::DocumentNumbering MemoNumbering();

class frmMemopad : public orvane::RecordForm {
public:
    explicit frmMemopad(QWidget* parent = nullptr);

    static orvane::RecordFormSpec description();

protected:
    void setAddDefaults() override;
    bool checkRecord() override;
    QString drawNumber(db::Connection& conn) override;
    std::unique_ptr<report::Layout> makeRoster() override;
};

} // namespace memopad
