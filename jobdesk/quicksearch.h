#pragma once
// frm速查: the quick search of the job window. The user types a job number; a number that
// exists is handed back (trimmed, upper case), anything else hands back "".
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jobdesk {

class frm速查 : public QDialog {
public:
    explicit frm速查(QWidget* parent = nullptr);
    QFrame* Frame1;
    QLabel* lbl代號;
    QLineEdit* txt工單單號;
    QPushButton* scmd確定;
    QPushButton* scmd取消;

    // 0 the job exists, 1 no such job, 9 the search failed (shown under "搜尋工單單號錯誤").
    int FindJobNumber();
    void 確定();
    // The job number found; "" until one is, and after 取消 or an empty box.
    const QString& found() const { return found_; }

private:
    QString found_;
};

// Opens the dialog modally; the number found, or "".
QString QuickSearch(QWidget* parent);

} // namespace jobdesk
