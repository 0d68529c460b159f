#pragma once
// The one exception the report engine throws: a layout that cannot be laid out (an unknown
// paper, a field bound to a column the rows do not have) or output that cannot be written.
#include <QString>
#include <stdexcept>

namespace report {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace report
