#pragma once
// Rightsdesk's reading and writing of users: the list's rows, a user's two rows for the
// editor, the save of both rows in one transaction and the delete of a user.
#include "shared/core/records/conflict.h"
#include "shared/core/session/context.h"

#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace rightsdesk {

// The list's columns of 使用者資料: every column but 密碼, in table order.
QStringList UserListColumns();
// Every user, administrators first ("Y" sorts above "N"), then by name. Throws db::Error.
db::Rows ReadUsers(db::Connection& conn);

// The editor's view of a user's rights: per area the state of its box and the detail
// string, in catalogue order.
struct UserRights {
    std::array<bool, orvane::kAreaCount> areaBox{};
    orvane::AreaTexts detail;
};

struct StoredUser {
    QString admin;     // 管理者, trimmed
    QString name;      // 使用者, trimmed
};
// The user's row of 使用者資料; nullopt when there is none. Throws db::Error.
std::optional<StoredUser> ReadUser(db::Connection& conn, const QString& name);
// The user's row of 使用者資料明細 (box columns and detail strings trimmed); nullopt when
// there is none. Throws db::Error.
std::optional<UserRights> ReadUserRights(db::Connection& conn, const QString& name);

// The user as the editor shows it: the columns of the user row that a save writes, then the
// detail row's; kept when the editor loads the user.
orvane::StoredImage::Queries UserImageQueries(const QString& name);
// The user as the list shows it: its row of the list's columns (ReadUsers).
orvane::StoredImage::Queries UserListImageQueries(const QString& name);

// What a save writes.
struct UserSave {
    bool adding = false;     // 新增; else 修改 of openedName
    QString openedName;      // 修改: the name the user had when the editor opened
    QString name;            // trimmed
    QString admin;           // 修改: the loaded 管理者, written back unchanged
    // The password as typed, trimmed; nullopt keeps the stored one (修改 only).
    std::optional<QString> password;
    bool ownAdministratorRow = false; // the signed-in administrator saves his own row
    UserRights rights;
    // 修改: the opened user as the editor read it (UserImageQueries); nothing kept: no check.
    orvane::StoredImage shown;
};

// Both rows of the user in one transaction: the detail row (修改: the opened name's row,
// made when missing), the user row (修改: rewritten in place, a rename included; gone
// meanwhile: the refusal "此筆資料已不存在, 無法更新!"), 密碼 as the password's hash (empty
// stays empty), the area flags derived from the detail strings (all "1" for the signed-in
// administrator's own row). A rename drops the old name's launch tickets. Throws db::Error
// (a duplicate name: isDuplicateKey), orvane::Refusal, or orvane::WriteConflict when the
// stored user differs from s.shown; nothing is written then.
void WriteUser(db::Connection& conn, const UserSave& s);

// Deletes the user's rows of 使用者資料, 使用者資料明細 and 登入憑證 in one transaction.
// A user already gone: the refusal "此筆資料已不存在, 無法刪除!", nothing deleted. A user
// changed since the list showed it (shown, UserListImageQueries): orvane::WriteConflict,
// nothing deleted. Throws db::Error, orvane::Refusal or orvane::WriteConflict.
void DeleteUserRows(db::Connection& conn, const QString& name, const orvane::StoredImage& shown = {});

// The area flag written for an area box's detail string: "1" for the signed-in
// administrator's own row, else AreaFlagFromDetail.
QString FlagToStore(const QString& detail, bool ownAdministratorRow);

} // namespace rightsdesk
