#pragma once
// The box of a write conflict: another workstation changed the record since this window
// showed it (shared/core/records/conflict.h). Asked through ui::msgBox with 是/否/取消, as
// every box of the suite, so tests script it; the text says what each button does.
#include <QString>

namespace orvane {

enum class ConflictChoice {
    Overwrite, // 是: save (or delete) anyway, over the other change
    Reload,    // 否: show the stored record, this window's typing dropped
    Cancel,    // 取消: back to the window as it was, nothing written
};

// A save: "這筆資料在您修改期間已被其他工作站變更。" and the three choices, under title.
ConflictChoice askSaveConflict(const QString& title);
// A delete: the same sentence, "仍要刪除嗎？", and the three choices.
ConflictChoice askDeleteConflict(const QString& title);

} // namespace orvane
