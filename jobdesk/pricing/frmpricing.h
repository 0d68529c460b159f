#pragma once
// frm製版批價作業: the pricing of the job on screen in the job window. The line grid fml明細 holds
// the priced lines (rows 1..LineCount); the header the billing month and completion date,
// the foot the totals. 儲存 replaces the job's lines and posts billing month, completion
// date, totals and the stamps of its required steps in one transaction; the window stays
// open. 回前畫面 and the close box leave without saving.
//
// The job window hands over the job on screen (number, customer, receipt date, closing
// day, tax rate in percent, completion date); a save sets job().completionDate and calls
// showPricedMark with whether lines were saved.
#include "jobdesk/jobonscreen.h"

#include "shared/core/records/finders.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolBar;
class QAction;
class QRect;

namespace grid {
class SheetGrid;
class CellList;
struct EditEvent;
} // namespace grid
namespace ui {
class KeyPreview;
struct KeyDown;
struct KeyChar;
} // namespace ui

namespace jobdesk::pricing {

class frm製版批價作業 : public QDialog {
public:
    explicit frm製版批價作業(const jobdesk::JobOnScreen& job, QWidget* parent = nullptr);
    ~frm製版批價作業() override;

    QLineEdit* txt請款年月;
    QLineEdit* txt完工日期;
    QLineEdit* txt合計;
    QLineEdit* txt稅額;
    QLineEdit* txt總計;
    grid::SheetGrid* fml明細;
    QPushButton* scmd確定;
    QPushButton* ssc回前畫面;
    QPushButton* scmd刪除;
    QPushButton* scmd輔助;
    QToolBar* Toolbar2;
    QAction* btn送貨單;
    QAction* btn套表;

    int LineCount = 0;
    orvane::FieldRows PhraseRows;

    // The job priced, its completion date as the last save left it.
    const jobdesk::JobOnScreen& job() const { return job_; }

    // The job window's priced mark (line批價).
    std::function<void(bool)> showPricedMark;
    // The toolbar's delivery note: fill the work table from the saved lines and, when that
    // succeeded, show the chooser.
    std::function<void(QWidget*)> openDeliveryNote;

    void LoadPricing();
    // DataStatus: Done when everything was written, Failed when nothing was (the message
    // has been shown).
    int SavePricing();
    void LoadPhrases();

    // The grid's handlers (public for the tests and the buttons).
    void fml明細_EndEdit(grid::EditEvent& e);
    void fml明細_StartEdit(grid::EditEvent& e);
    void fml明細_KeyDown(ui::KeyDown& k);
    void fml明細_KeyPress(ui::KeyChar& k);
    void fml明細_SelChange();
    void fml明細_ListPick(grid::CellList& list);
    // Numbers the current line when it has no number and recomputes the totals.
    void Recalculate();
    void scmd確定_Click();
    void scmd刪除_Click();
    void scmd輔助_Click();
    // Widens the number columns to their longest values on the screen given (the window's
    // own at its load): the window grows within the screen, the text columns give the rest.
    void fitNumbers(const QRect& screen);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void afterCommit();
    void priceLookup(int row);
    void employeeLookup(int row);
    void sumChanged();
    void taxChanged();
    QString heading(int col) const;

    jobdesk::JobOnScreen job_;
    bool firstActivation_ = true;
    int listId_ = 0;
    ui::KeyPreview* keys_;
};

} // namespace jobdesk::pricing
