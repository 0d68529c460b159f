#pragma once
// dBase III files of the older program (cust.dbf, vender.dbf), read whole and only read,
// once the header's record count, header length and record length agree with the file's
// size: character fields decoded from Big5, date fields as "YYYYMMDD" text, numbers and logical
// fields as the file writes them ("1"/"0" for yes/no), memo fields empty, blank numbers and
// dates as Null. Records marked deleted are left out. Field names are found in any letter
// case.
#include "legacydatabase.h"

namespace legacy {

class DbaseError : public LegacyError {
public:
    enum class Kind {
        NotFound, // no such file, or the path names a folder
        NotDbase, // the file is no dBase file
        Broken,   // its header does not add up with the file's size, or a character field
                  // holds bytes that are not Big5
    };
    DbaseError(Kind kind, const QString& message) : LegacyError(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class DbaseFile {
public:
    // Reads the file, whatever its name ends in. Throws DbaseError.
    static DbaseFile read(const QString& path);

    const QStringList& fields() const { return fields_; }
    // Position of a field in any letter case; -1 when the file has none of that name.
    int field(const QString& name) const { return indexOfName(fields_, name); }
    // 'C', 'N', 'F', 'D', 'L', 'M' … as the file declares it.
    char type(int field) const { return types_[size_t(field)]; }
    // The records not marked deleted, in file order.
    const std::vector<Record>& records() const { return records_; }

private:
    QStringList fields_;
    std::vector<char> types_;
    std::vector<Record> records_;
};

} // namespace legacy
