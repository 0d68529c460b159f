#pragma once
// What a save is about and how it refuses, for the stores and the windows around them: the
// request a save is handed (SaveRequest), the refusal a check or a write throws (Refusal)
// and the texts of any failure for its box (describeError, errorDetail).
#include <QString>

#include <optional>
#include <stdexcept>

namespace orvane {

// The text of an error for its box: the engine's or the refusal's message, else what().
QString describeError(const std::exception& e);
// What the box shows behind its details button: a database error's own engine text (a
// lost server connection, a writer-lock timeout), else nothing.
QString errorDetail(const std::exception& e);

// A check, a reference check, a guard or a write that refuses: its message becomes the
// text of the operation's error box, under the operation's title ("儲存錯誤", "更新錯誤" or
// "刪除錯誤") with the critical icon, or under the refusal's own title and icon when it
// names them (a guard's "警告" with the exclamation icon, a numbering's error title).
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    // icon: a ui::MsgStyle icon (ui::Critical 16, ui::Exclamation 48, …).
    // detail: the engine's text of the database error refused so (the box's details).
    Refusal(const QString& message, const QString& title, unsigned icon, const QString& detail = QString())
        : std::runtime_error(message.toStdString()), message_(message), title_(title), icon_(icon), detail_(detail)
    {
    }
    QString message() const { return message_; }
    const QString& title() const { return title_; } // empty: the operation's title
    unsigned icon() const { return icon_; }          // 0: the critical icon
    const QString& detail() const { return detail_; }

private:
    QString message_;
    QString title_;
    unsigned icon_ = 0;
    QString detail_;
};

// What a save is about, for the write hooks.
struct SaveRequest {
    bool adding = false;     // 新增 (a copy too); else 修改
    bool copying = false;    // a copy of the record on screen (SaveCopy)
    QString oldKey;          // 修改 and copy: CurrentKey trimmed (the key the record was shown with)
    QString newKey;          // the key box trimmed; a drawn number; a copy's new number
    QString copyDate;        // a copy's new date
    // An edit: whether the write-conflict check, its row held to the commit, found the
    // record's row (nothing can remove it before the commit); empty when it read nothing.
    // A write that refuses a gone row decides it from this and needs no answer of its own.
    std::optional<bool> rowFound;
};

} // namespace orvane
