#pragma once
// The copy dialog: confirms a new number and date for a copy of the document on screen.
// In: CopyKind ("工單", "報價", "錯誤記錄") and CopyNewNumber (the proposed number).
// Out: CopyConfirmed, and after 複 製 the trimmed CopyNewNumber and CopyNewDate. The
// caller checks the number and date and makes the copy.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class KeyPreview;
}

class frm複製資料 : public QDialog {
public:
    explicit frm複製資料(QWidget* parent = nullptr);

    QLabel* lbl代號;
    QLineEdit* txt代號;
    QLabel* lbl日期;
    QLineEdit* txt日期;
    QPushButton* scmd複製;
    QPushButton* scmd取消;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void 複製();
    void padDate();
    bool firstActivation_ = true;
    ui::KeyPreview* keys_;
};

namespace orvane {

// The caller's side in one call: CopyConfirmed := false, CopyKind and CopyNewNumber set,
// the dialog shown; returns CopyConfirmed.
bool AskCopy(const QString& kind, const QString& proposedNumber, QWidget* parent = nullptr);

} // namespace orvane
