/*
 * Lets the user decide when a write finds the record changed by another workstation.
 * writeOverConflicts runs the caller's write, turns a WriteConflict into a question, and either
 * tries again or reports how it ended; other exceptions pass through to the caller.
 */
#include "shared/widgets/conflictbox.h"

#include "platform/ui/msgbox.h"

namespace orvane {

namespace {

const QString kChanged = QStringLiteral("這筆資料在您修改期間已被其他工作站變更。");

ConflictChoice ask(const QString& text, const QString& title)
{
    // The third button, cancel, is the default, so a hasty Enter writes nothing.
    switch (ui::msgBox(text, ui::YesNoCancel | ui::Exclamation | ui::DefaultButton3, title)) {
    case ui::Answer::Yes:
        return ConflictChoice::Overwrite;
    case ui::Answer::No:
        return ConflictChoice::Reload;
    default:
        return ConflictChoice::Cancel;
    }
}

} // namespace

ConflictChoice askSaveConflict(const QString& title)
{
    return ask(kChanged + QStringLiteral("\n\n是: 以我的資料覆蓋\n否: 重新讀取 (放棄您的修改)\n取消: 回到編輯, 不寫入任何資料"),
               title);
}

ConflictChoice askDeleteConflict(const QString& title)
{
    return ask(kChanged + QStringLiteral("仍要刪除嗎？\n\n是: 仍要刪除\n否: 重新讀取, 不刪除\n取消: 不刪除"), title);
}

ConflictEnd writeOverConflicts(const QString& title, ConflictOf what, StoredImage against,
                               const std::function<void(const StoredImage& against)>& write)
{
    for (;;) {
        try {
            write(against);
            return ConflictEnd::Written;
        } catch (WriteConflict& c) {
            switch (what == ConflictOf::Delete ? askDeleteConflict(title) : askSaveConflict(title)) {
            case ConflictChoice::Overwrite:
                // The retry is measured against the state this conflict reported; with the old
                // image it would fail again each time. A further change in between simply asks
                // once more.
                against = std::move(c.now);
                break;
            case ConflictChoice::Reload:
                return ConflictEnd::Reload;
            case ConflictChoice::Cancel:
                return ConflictEnd::Cancel;
            }
        }
    }
}

} // namespace orvane
