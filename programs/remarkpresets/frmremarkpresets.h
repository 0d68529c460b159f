#pragma once
// The default quotation remark: the one row of Remarkpresets, shown and written whole.
#include "shared/settingsform/settingsform.h"

class QPlainTextEdit;
class QWidget;

namespace db {
class Connection;
}

namespace remarkpresets {

// Replaces whatever the table holds by one row with the remark, in one transaction, so a
// quotation begun meanwhile sees the old remark or the new one, never none. The remark is
// stored without the blanks around it, its lines ending in CR LF. Throws db::Error.
void WriteDefaultRemark(db::Connection& conn, const QString& remark);

class frmRemarkpresets : public orvane::SingleRowForm {
public:
    explicit frmRemarkpresets(QWidget* parent = nullptr);

    QWidget* pic基本資料;
    QPlainTextEdit* txt備註;

    void LoadDefaultRemark() { LoadRow(); }
    // Returns whether it was written.
    bool SaveDefaultRemark();

    void save() override { SaveDefaultRemark(); }

protected:
    void keyDown(ui::KeyDown& k) override;
};

} // namespace remarkpresets
