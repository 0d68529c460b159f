/*
 * Renames through the standard library with an error code, so a refused rename comes back as false
 * and a text.
 */
#include "replace.h"

#include <filesystem>
#include <system_error>

namespace files {

bool renameOver(const QString& from, const QString& to, QString* error)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            ec);
    if (ec && error)
        *error = QString::fromLocal8Bit(ec.message());
    return !ec;
}

} // namespace files
