#pragma once
// Repair of a damaged database file. The file is shared by every workstation, so the
// repair never takes it away: it checks the file, rebuilds a copy beside it, checks the
// copy, and only then puts the copy in the file's place in one rename. Until that rename
// the damaged file stays as it was; after it the repaired one is there.
#include <QString>

namespace mainpanel {

struct RepairResult {
    bool ok = false;
    bool replaced = false;   // the file was rebuilt and replaced (false: it was sound)
    QString error;           // what went wrong when !ok
    QString detail;          // the engine's own text of it, when it has one
};

// The work file of the repair: "tmp" + Orvane.mdb in the data folder.
QString RepairWorkFile(const QString& dataFolder);

// Whether the file passes the engine's integrity check ("ok"). Never throws.
bool DatabaseIntact(const QString& path, QString* problem = nullptr);

// Repairs dataFolder + Orvane.mdb as described above. A file that passes the integrity
// check is left alone. Refuses while another connection still has the file open.
RepairResult RepairDatabaseFile(const QString& dataFolder);

} // namespace mainpanel
