#pragma once
// The upgrade of the current database from an older file: every current table refilled
// from the older one of its name, column by column, the four fixes, the passwords hashed
// and the users and rights settled, all in one transaction under exclusive use.
#include <QString>
#include <QStringList>
#include <functional>

namespace legacy {
class LegacyDatabase;
}

namespace sysmaint {

struct UpgradeHooks {
    // The table counter (1..n) as a table's copy begins.
    std::function<void(int table, int tables, const QString& name)> onTable;
    // The rows of the table in progress taken so far.
    std::function<void(qint64 row, qint64 rows)> onRow;
    // The administrator password prompt: a non-empty password. Asked, when the settlement
    // needs it, before anything is written.
    std::function<QString()> askAdminPassword;
};

struct UpgradeResult {
    QStringList missingTables;     // current tables the older file lacks (left empty)
    int refusedRows = 0;           // older rows the current tables refused (dropped)
    bool detailRowCreated = false; // the rights notice follows
    QString adminInForce;          // the administrator name the settlement settled on
};

// Throws db::Error (isInUse() when another process holds the database) or
// legacy::LegacyError; nothing is changed then. adminInForce is the name the detail row is
// written for when the settlement settles on no administrator of its own.
UpgradeResult UpgradeFromOldDatabase(const QString& connectionString, const legacy::LegacyDatabase& old,
                                     const QString& adminInForce, const QString& defaultOperationPassword,
                                     const UpgradeHooks& hooks);

// The rights notice after an upgrade that added the administrator's detail row.
QString RightsNotice();

} // namespace sysmaint
