#pragma once
// Phrasebook's window over the phrases 片語資料: category, code, content and remark. A new
// phrase is filed under one of the thirty categories and proposed the category's next code;
// once saved, its code and category stay.
#include "shared/recordform/recordform.h"

class QComboBox;

namespace phrasebook {

class frmPhrasebook : public orvane::RecordForm {
public:
    explicit frmPhrasebook(QWidget* parent = nullptr);

    // The window's description: table, key, messages, query fields and list columns.
    static orvane::RecordFormSpec description();

    // The next free code of a category; on a database error its box (the template's
    // next-key title) at once, and empty.
    QString NextPhraseCode(const QString& category);

    // The category of the phrase saved last in this window; presets the next new phrase.
    const QString& LastCategory() const { return lastCategory_; }

    QComboBox* cbo類別 = nullptr;
    QComboBox* cbo查詢類別 = nullptr;

protected:
    void setAddDefaults() override;
    QString proposeKey() override;
    void focusNewRecord() override;
    void prepareDisplay() override;
    bool showRow(const db::Connection& conn, const db::Row& row) override;
    void lockKeyFields() override;
    void recordSaved(const orvane::SaveRequest& s) override;
    void queryPanelOpening() override;
    void SetQueryLabels(int index) override;
    void BuildQuerySql() override;
    std::unique_ptr<report::Layout> makeRoster() override;

private:
    // Replaces a combo's list by the thirty categories, none chosen, without the choice
    // of a category reacting.
    void fillCategories(QComboBox* box);
    void categoryChosen();

    QString lastCategory_;
    bool filling_ = false;
};

} // namespace phrasebook
