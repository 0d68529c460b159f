#pragma once
// The delivery instruction of a job (製版資料.交代): the dialog frm送貨交代 that edits
// it, and the read and write around it. The job's own save never writes
// the instruction, so the two do not overwrite each other.
#include <QDialog>
#include <QString>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace jobdesk {

class frm送貨交代 : public QDialog {
public:
    // text: the instruction shown for editing.
    explicit frm送貨交代(const QString& text, QWidget* parent = nullptr);
    QPlainTextEdit* txt送貨交代;
    QPushButton* scmd確定;
    QPushButton* scmd取消;

    // True once 確定 took the edited text.
    bool confirmed() const { return confirmed_; }
    // The text 確定 took, as typed; the one given until then.
    const QString& text() const { return text_; }

private:
    bool confirmed_ = false;
    QString text_;
};

// The stored instruction of a job, trimmed ("" without a row or a value). Throws db::Error.
QString ReadDeliveryInstruction(const db::Connection& conn, const QString& jobNumber);
// Stores the text trimmed; a missing row writes nothing. Throws db::Error.
void WriteDeliveryInstruction(db::Connection& conn, const QString& jobNumber, const QString& text);

// Reads the instruction and shows the dialog with it (a read failure is shown titled
// "取得送貨交代錯誤" and shows no dialog); the text confirmed, none when it was not.
std::optional<QString> EditDeliveryInstruction(const QString& jobNumber, QWidget* parent);
// Writes the text; true when stored (a failure is shown titled "儲存送貨交代錯誤").
bool SaveDeliveryInstruction(const QString& jobNumber, const QString& text);

} // namespace jobdesk
