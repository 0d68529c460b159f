#pragma once
// The box of a write conflict: another workstation changed the record since this window
// showed it (shared/core/records/conflict.h). Asked through ui::msgBox with 是/否/取消, as
// every box of the suite, so tests script it; the text says what each button does.
#include "shared/core/records/conflict.h"

#include <QString>

#include <functional>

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

// What a write over a possible conflict came to.
enum class ConflictEnd {
    Written, // the write went through (at once, or over the other change after 是)
    Reload,  // 否: the caller shows the stored record
    Cancel,  // 取消: nothing written, the window as it was
};
enum class ConflictOf { Save, Delete };

// Runs write(against), a save's or a delete's transaction that throws WriteConflict when
// the stored record is no longer against, the image shown. On a conflict it asks under
// title (askSaveConflict or askDeleteConflict); 是 runs the write again against what was
// stored at the conflict, so that a third change in between is caught again. Any other
// exception of write passes through.
ConflictEnd writeOverConflicts(const QString& title, ConflictOf what, StoredImage against,
                               const std::function<void(const StoredImage& against)>& write);

} // namespace orvane
