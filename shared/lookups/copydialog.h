#pragma once
// The copy dialog: confirms a new number and date for a copy of the document on screen.
// In: the kind ("工單", "報價", "錯誤記錄") and the proposed number. Out: after 複 製 the
// trimmed number and date; nothing after 取 消 or the close box. The caller checks the
// number and date and makes the copy.
#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class KeyPreview;
}

namespace orvane {
// The answers of the copy dialog, each trimmed.
struct CopyAnswer {
    QString number;
    QString date;
};
} // namespace orvane

class frm複製資料 : public QDialog {
public:
    frm複製資料(const QString& kind, const QString& proposedNumber, QWidget* parent = nullptr);

    // The answers once 複 製 was pressed; nothing otherwise.
    const std::optional<orvane::CopyAnswer>& answer() const { return answer_; }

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
    QString proposedNumber_;
    std::optional<orvane::CopyAnswer> answer_;
    bool firstActivation_ = true;
    ui::KeyPreview* keys_;
};

namespace orvane {

// The caller's side in one call: the dialog shown on the kind and the proposed number;
// its answers, or nothing when it was not confirmed.
std::optional<CopyAnswer> AskCopy(const QString& kind, const QString& proposedNumber, QWidget* parent = nullptr);

} // namespace orvane
