// RecordForm: saving and deleting, the guards around both, the document numbering and the
// copy of a record.
#include "recordform.h"

#include "fieldops.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/records/numbering.h"
#include "shared/widgets/conflictbox.h"

#include <QLineEdit>

#include <optional>

namespace orvane {

namespace {

using db::q;

// A failed step, shown once its connection and transaction are gone.
struct Failure {
    QString text;
    QString title;      // empty: the operation's title
    unsigned icon = 0;  // 0: critical
    bool silent = false; // reported already
    QString detail = {}; // the engine's own text, behind the box's details button
    bool commitUnknown = false; // the connection broke during the commit
};

// A draw that gave no number: it has been reported, the save stops without a further box.
struct NoNumber {};

// Runs the step and turns what it throws into a Failure; an empty result means it went through. By
// then the step's own objects have been destroyed, so the caller may open a box without holding a
// lock. Handlers are tried from the top, so the specific ones stand before std::exception.
template <class F>
std::optional<Failure> attempt(F&& step, const QString& duplicateText = QString())
{
    try {
        step();
        return std::nullopt;
    } catch (const NoNumber&) {
        return Failure{{}, {}, 0, true};
    } catch (const db::Error& e) {
        // The friendlier text replaces the engine's message only if the caller gave one; otherwise
        // a duplicate key is reported like any other database error.
        if (!duplicateText.isEmpty() && e.isDuplicateKey())
            return Failure{duplicateText, {}, 0};
        return Failure{e.message(), {}, 0, false, e.detail(), e.isCommitUnknown()};
    } catch (const Refusal& r) {
        return Failure{r.message(), r.title(), r.icon(), false, r.detail()};
    } catch (const std::exception& e) {
        return Failure{describeError(e), {}, 0, false, errorDetail(e)};
    }
}

} // namespace

// Icon 0 stands for critical, so a Failure that names no icon can be passed on unchanged.
void RecordForm::showRefusal(const QString& text, const QString& title, unsigned icon, const QString& detail)
{
    ui::msgBox(text, icon ? icon : unsigned(ui::Critical), title, detail);
}

// ---------------------------------------------------------------- hooks' defaults

void RecordForm::guardChange(db::Connection&, const GuardCheck&) {}
// Called by writeRecord for a renamed key, before the record itself is written and in the same
// transaction.
void RecordForm::carryKey(db::Connection&, const QString&, const QString&) {}
// What is added here joins the batch after the record's own row, so lines that refer to it find it
// in place.
void RecordForm::writeDetailLines(db::Batch&, const SaveRequest&) {}
// Stops a delete by throwing: removeRecord turns the exception into a message, and nothing has
// been deleted yet.
void RecordForm::checkDelete(db::Connection&, const QString&) {}
// Runs before the record's own row is deleted, so rows that refer to it can go first. It shares
// the transaction, so a later refusal undoes it.
void RecordForm::deleteDependents(db::Connection&, const QString&) {}

// The columns come in field order, each once even when several fields write the same one. Fields
// that are not saved are left out.
QStringList RecordForm::imageColumns() const
{
    QStringList columns;
    for (const RecordField& f : fields_) {
        if (f.saved && !columns.contains(f.column))
            columns.push_back(f.column);
    }
    return columns;
}

// The first query reads the record's row, and the rest come from imageParts. The columns are those
// of the imageColumns_ member, so chooseImageColumns has to have run; the order must be the same
// on each call, as images are compared with each other.
StoredImage::Queries RecordForm::imageQueries(const QString& key)
{
    QStringList quoted;
    for (const QString& c : imageColumns_)
        quoted.push_back(q(c));
    StoredImage::Queries queries;
    queries.emplace_back(
        QStringLiteral("select %1 from %2 where %3 = ?").arg(quoted.join(u", "), q(spec_.table), q(spec_.keyColumn)),
        db::Params{key});
    for (auto& part : imageParts(key))
        queries.push_back(std::move(part));
    return queries;
}

// All parts are asked for in one call and added in the order of imageQueries.
StoredImage RecordForm::readImage(const db::Connection& conn, const QString& key)
{
    StoredImage image;
    for (const db::Rows& rows : conn.queryAll(imageQueries(key)))
        image.add(rows);
    return image;
}

// The row serves for its column names alone; its values are not looked at.
void RecordForm::chooseImageColumns(const db::Row& row)
{
    // The key first, so that the row's part is never empty while the row is there; a
    // field of a column the table does not have (shown from elsewhere) is not compared.
    imageColumns_ = QStringList{spec_.keyColumn};
    for (const QString& c : imageColumns()) {
        if (row.indexOf(c) >= 0 && !imageColumns_.contains(c))
            imageColumns_.push_back(c);
    }
}

// The image and its key are set together. checkShownRecord trusts the image only for the key
// stored with it.
void RecordForm::keepImage(StoredImage image, const QString& key)
{
    shownImage_ = std::move(image);
    imageKey_ = key;
}

// An empty answer means that no image belongs to this key, so nothing was locked or compared.
// writeRecord then has to find out from its update whether the row exists.
std::optional<bool> RecordForm::checkShownRecord(db::Connection& conn, const QString& key, const StoredImage& against)
{
    // The record's row is held from this compare to the commit: no other save, and no
    // posting to it, writes it in between.
    if (!imageKey_.isEmpty() && imageKey_ == key) {
        // The lock comes before the read. In the other order the row could change after it was
        // compared.
        conn.lockRow(spec_.table, spec_.keyColumn, key);
        return checkUnchanged(conn, against, imageQueries(key));
    }
    return std::nullopt;
}

// True means that the write was carried through without being given up over a conflict, not that
// it succeeded: the callers keep their own failure and test it as well. After Reload the stored
// record is shown and the user's save or delete is not done.
bool RecordForm::writeChecked(GuardCheck::Operation op, const std::function<void(const StoredImage&)>& write)
{
    switch (writeOverConflicts(spec_.title, op == GuardCheck::Delete ? ConflictOf::Delete : ConflictOf::Save,
                               shownImage_, write)) {
    case ConflictEnd::Written:
        return true;
    case ConflictEnd::Reload:
        showStoredRecord();
        return false;
    case ConflictEnd::Cancel:
        break;
    }
    return false;
}

// Reads the image again for the key it already has, so later compares start from what is stored
// now. Without a key there is nothing to refresh.
void RecordForm::keepStoredImage()
{
    if (imageKey_.isEmpty())
        return;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        keepImage(readImage(conn, imageKey_), imageKey_);
    } catch (const std::exception&) {
        forgetImage(); // nothing to compare with: the save writes as it always has
    }
}

// The empty key is what switches the compare off in checkShownRecord.
void RecordForm::forgetImage()
{
    shownImage_ = StoredImage();
    imageKey_.clear();
}

// A form whose spec turns documentNumbering on has to supply its own. Reached during a save, the
// exception is caught by attempt and the save fails with a message.
QString RecordForm::drawNumber(db::Connection&)
{
    throw std::logic_error("a document numbering without its drawNumber");
}

// Asks the guard early, on a short connection of its own, so the user is refused before answering
// questions. It holds nothing afterwards, so finishSave and removeRecord ask the guard again
// inside their transaction, with the last flag true.
bool RecordForm::runGuard(GuardCheck::Operation op, bool adding)
{
    const QString title = op == GuardCheck::Delete ? QStringLiteral("刪除錯誤")
                          : adding                 ? QStringLiteral("儲存錯誤")
                                                   : QStringLiteral("更新錯誤");
    std::optional<Failure> failure;
    {
        ui::WaitCursor wait;
        failure = attempt([&] {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            guardChange(conn, GuardCheck{op, adding, TrimBlanks(currentKey_), false});
        });
    }
    if (!failure)
        return true;
    // A title given by the refusal wins over the one for the operation.
    showRefusal(failure->text, failure->title.isEmpty() ? title : failure->title, failure->icon, failure->detail);
    return false;
}

// ---------------------------------------------------------------- the write

void RecordForm::writeRecord(db::Connection& conn, const SaveRequest& s)
{
    // Only a renamed key is carried: an edit that keeps it writes the record alone.
    if (!s.adding && s.oldKey != s.newKey)
        carryKey(conn, s.oldKey, s.newKey);
    // Columns and values are filled side by side and match by position; a field skipped for one
    // has to be skipped for the other.
    QStringList columns;
    db::Params values;
    for (const RecordField& f : fields_) {
        if (!f.saved)
            continue;
        const QString text = TrimBlanks(fields::fieldText(f.box));
        columns.push_back(f.column);
        // In a copy the key box still holds the source's key, so the new number is written in its
        // place. The other columns are taken from the boxes as shown.
        if (s.copying && f.column == spec_.keyColumn)
            values.push_back(s.newKey);
        else
            values.push_back(f.store ? f.store(text) : QVariant(text));
    }
    // The row's write and the lines go to the server together.
    db::Batch batch(conn);
    const bool inPlace = !s.adding && spec_.editWrite == RecordFormSpec::EditWrite::InPlace;
    if (inPlace) {
        // The old key goes last because the where clause follows the set list: for columns a and b
        // the values are a, b, old key. A rename works through this, as the row is found by its
        // old key while the key column is set to the new one.
        values.push_back(s.oldKey);
        QString update = db::updateStatement(spec_.table, columns, {spec_.keyColumn});
        // rowFound has a value only if checkShownRecord compared the row. Then a missing row is
        // refused before the batch is sent.
        if (s.rowFound) {
            // Known from the check's read, the row held since: the update needs no answer.
            if (!*s.rowFound)
                throw Refusal(QStringLiteral("此筆資料已不存在, 無法更新!"));
            batch.add(std::move(update), std::move(values));
        } else {
            // Without that knowledge the number of changed rows decides: 0 means the row is gone,
            // and the refusal stops the save.
            batch.add(std::move(update), std::move(values), [](int changed) {
                if (changed == 0)
                    throw Refusal(QStringLiteral("此筆資料已不存在, 無法更新!"));
            });
        }
    } else {
        // Replacing: a row deleted meanwhile by another workstation is written anew.
        if (!s.adding)
            batch.add(QStringLiteral("delete from %1 where %2 = ?").arg(q(spec_.table), q(spec_.keyColumn)), {s.oldKey});
        // Serves an add, a copy and the second half of a replacement. In the last case the delete
        // was added first, or the unchanged key would collide with the old row.
        batch.add(db::insertStatement(spec_.table, columns), std::move(values));
    }
    writeDetailLines(batch, s);
    // With the commit when nothing waits on an answer (one round trip on the server).
    batch.sendWithCommit();
}

// Tells which key a save drew when the number was made along with the writes and the connection
// then broke. An empty answer makes lostCommitStored report the record as not stored.
QString RecordForm::drawnWithCommit(db::Connection&, const SaveRequest&)
{
    return QString();
}

// Three answers: true for stored, false for not stored, and empty when it can't be told. An add is
// looked up by its key. An edit is read under its new key and compared with the image from before
// the save: still equal means the write did not arrive, different means it did.
std::optional<bool> RecordForm::storedDespiteLostCommit(db::Connection& conn, const QString& key, bool adding,
                                                        const StoredImage& against, StoredImage* saved)
{
    if (key.isEmpty())
        return false;
    if (adding)
        return !conn.query(QStringLiteral("select %1 from %2 where %1 = ?").arg(q(spec_.keyColumn), q(spec_.table)), {key})
                    .empty();
    StoredImage now = readImage(conn, key);
    if (!now.rowFound())
        return false;
    // Without an image from before, a row that is there proves nothing, as it was there already.
    if (!against.kept())
        return std::nullopt;
    if (now == against)
        return false;
    if (saved)
        *saved = std::move(now);
    return true;
}

QString RecordForm::storedAfterLostCommit()
{
    return QStringLiteral("這筆資料已經儲存：存入的時候與資料庫伺服器的連線中斷了，重新連線查看後確定已經存入。");
}

QString RecordForm::notStoredAfterLostCommit()
{
    return QStringLiteral("這筆資料沒有儲存：存入的時候與資料庫伺服器的連線中斷了，重新連線查看後確定沒有存入，請再試一次。");
}

// Looks on a fresh connection, since the old one is broken, and fills in what the lost commit
// would have brought back: the key, the image and the newest key. If this fails too, the answer
// stays empty and finishSave shows the original error.
std::optional<bool> RecordForm::lostCommitStored(SaveRequest& s, const StoredImage& before, StoredImage& saved,
                                                 std::optional<db::Rows>& newest)
{
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const QString key = db::Connection::isLate(s.newKey) ? drawnWithCommit(conn, s) : s.newKey;
        const std::optional<bool> stored = storedDespiteLostCommit(conn, key, s.adding, before, &saved);
        if (!stored || !*stored)
            return stored;
        // Set on the caller's request, because the steps after the save show and select the record
        // by this key.
        s.newKey = key;
        if (keyBox_)
            keyBox_->setText(key);
        if (s.adding && spec_.options.afterAdd == RecordFormOptions::AfterAdd::AddMode)
            newest = conn.query(newestKeySql());
        return true;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Sends the reads of two tasks with the commit and takes the answers apart by position. The
// image's queries come first, then two key queries, then those of the display.
StoredImage RecordForm::commitSavedReadingFirst(db::Transaction& tx, const QString& key,
                                                std::optional<FirstAfterNewest>& first)
{
    StoredImage::Queries reads = imageQueries(key);
    const size_t image = reads.size();
    DisplayQueries display;
    for (auto& r : firstAfterNewestQueries(&display))
        reads.push_back(std::move(r));
    std::vector<db::Rows> read = tx.commitReading(reads);
    StoredImage saved;
    for (size_t i = 0; i < image; ++i)
        saved.add(read[i]);
    // With 2 image queries, results 0 and 1 are the image, 2 and 3 the two key results, and the
    // display starts at 4. The order has to match the one in which the queries were added above.
    const auto at = read.begin() + qsizetype(image);
    first = FirstAfterNewest{std::move(at[0]), std::move(at[1]), {}};
    first->display = takeDisplay(display, {std::make_move_iterator(at + 2), std::make_move_iterator(read.end())});
    return saved;
}

// ---------------------------------------------------------------- save

bool RecordForm::prepareAndCheck()
{
    // Runs first, so that values it fills in are there for the required columns and checkRecord.
    // The first empty required column ends the check with one message; a text of blanks counts as
    // empty.
    prepareSave();
    for (const QString& c : spec_.requiredColumns) {
        if (TrimBlanks(boxText(c)).isEmpty()) {
            ui::msgBox(spec_.requiredMessage, ui::Critical, QStringLiteral("錯誤"));
            return false;
        }
    }
    return checkRecord();
}

void RecordForm::SaveRecord()
{
    const bool adding = formMode_ == kModeAdd;
    // The order matters: the guard first, then the checks, and the question last, so the user
    // isn't asked to confirm a save that would be refused. Each way out goes through saveStopped.
    if (!runGuard(GuardCheck::Save, adding) || !prepareAndCheck()
        || (!adding && spec_.options.editSaveAsks
            && ui::msgBox(QStringLiteral("確定更新此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("詢問"))
                   != ui::Answer::Yes)) {
        saveStopped(adding);
        return;
    }
    SaveRequest s;
    s.adding = adding;
    // The old key comes from the record shown and the new one from the key box. When the two
    // differ in an edit, the save is a rename.
    s.oldKey = adding ? QString() : TrimBlanks(currentKey_);
    s.newKey = keyBox_ ? TrimBlanks(keyBox_->text()) : QString();
    if (!finishSave(s))
        saveStopped(adding);
}

// Writes the boxes as a new record under the given number. It has both adding and copying set, so
// finishSave draws no number for it. The guard is asked within finishSave's transaction.
void RecordForm::SaveCopy(const QString& number, const QString& date)
{
    if (!prepareAndCheck())
        return;
    SaveRequest s;
    s.adding = true;
    s.copying = true;
    s.oldKey = TrimBlanks(currentKey_);
    s.newKey = TrimBlanks(number);
    s.copyDate = TrimBlanks(date);
    finishSave(s);
}

// The shared end of SaveRecord and SaveCopy: write in one transaction, settle a broken commit,
// then report and move the form on. It works on a copy of the request because a second try needs
// the key as first asked for. False means nothing was reported as saved.
bool RecordForm::finishSave(const SaveRequest& request)
{
    SaveRequest s = request;
    const bool numbered = s.adding && !s.copying && spec_.documentNumbering;
    StoredImage saved;
    // An add followed by the add mode: the newest key it needs, read on the commit's round trip.
    const bool nextAdd = s.adding && !s.copying && spec_.options.afterAdd == RecordFormOptions::AfterAdd::AddMode;
    std::optional<db::Rows> newest;
    // A rename followed by the first record: its keys and display read on the commit's round trip.
    const bool firstAfter = !s.adding && keyRenamed_ && !spec_.options.renameShowsSaved;
    std::optional<FirstAfterNewest> first;
    std::optional<Failure> failure;
    StoredImage before; // what the save compared with
    const bool ran = writeChecked(GuardCheck::Save, [&](const StoredImage& against) {
        // Keeps the image this run compares with, as writeOverConflicts passes it in on each call.
        // It is needed after a broken commit to tell an old row from a new one.
        before = against;
        ui::WaitCursor wait;
        catchUp();
        failure = attempt(
            [&] {
                db::Connection conn = db::Connection::open(ctx.ConnectionString);
                // One whole try, with its own transaction. An exception leaves before the commit,
                // so it can be run again from the start.
                const auto once = [&] {
                    db::Transaction tx(conn);
                    guardChange(conn, GuardCheck{GuardCheck::Save, s.adding, TrimBlanks(currentKey_), true});
                    // A copy or an add has nothing to lose: only an edit compares.
                    if (!s.adding)
                        s.rowFound = checkShownRecord(conn, s.oldKey, against);
                    if (numbered) {
                        // Drawn here, on the save's connection: no other workstation can take
                        // it before the commit. A number refused before is drawn again.
                        s.newKey = drawn_.keyForSave(s.newKey, [&] { return drawNumber(conn); });
                        // No number means the draw has reported its own problem, so the save ends
                        // without another message.
                        if (s.newKey.isEmpty())
                            throw NoNumber{};
                        // A late key is drawn with the writes and has no value yet, so the box is
                        // filled further down, after the commit.
                        if (keyBox_ && !db::Connection::isLate(s.newKey))
                            keyBox_->setText(s.newKey);
                    }
                    writeRecord(conn, s);
                    // The record as this save left it: the next save compares with that.
                    if (firstAfter) {
                        // One of the four branches commits, each reading along what the form needs
                        // next. A step added before them is inside the transaction; one added
                        // after them is not.
                        saved = commitSavedReadingFirst(tx, s.newKey, first);
                    } else if (!s.adding) {
                        saved = commitSaved(tx, s.newKey);
                    } else if (nextAdd) {
                        newest = std::move(tx.commitReading({{newestKeySql(), {}}}).front());
                    } else {
                        tx.commit();
                    }
                    // The number exists only now. It replaces the placeholder in the request,
                    // since the image, the messages and the next display go by s.newKey.
                    if (numbered && db::Connection::isLate(s.newKey)) {
                        s.newKey = conn.lateValue().toString();
                        if (keyBox_)
                            keyBox_->setText(s.newKey);
                    }
                };
                db::retriedOnce([&] {
                    drawLate_ = true;
                    try {
                        once();
                        return;
                    } catch (const db::Error& e) {
                        // Drawn with the writes and refused (the serials used up leave the
                        // number null): once more, drawn first, to say what is wrong.
                        if (!numbered || !db::Connection::isLate(s.newKey) || e.isBusy() || e.isConnectionLost())
                            throw;
                    }
                    drawLate_ = false;
                    // The failed try left its late placeholder in the request. The key as first
                    // asked for is put back so that this try draws anew.
                    s.newKey = request.newKey;
                    once();
                });
                drawLate_ = true;
            },
            message(QStringLiteral("duplicate")));
    });
    // Nothing more to say in either case: the user gave up or reloaded at the conflict, or the
    // missing number was reported.
    if (!ran || (failure && failure->silent))
        return false;
    // The connection broke during the commit: what is stored now tells whether it went through.
    bool lostCommit = false;
    if (failure && failure->commitUnknown) {
        std::optional<bool> stored;
        {
            ui::WaitCursor wait;
            stored = lostCommitStored(s, before, saved, newest);
        }
        // Stored: the failure is dropped and the save goes on as a success with its own message.
        // Not stored: the text says so and invites another try. Unknown: the engine's error stays
        // as it is.
        if (stored && *stored) {
            failure.reset();
            lostCommit = true;
        } else if (stored) {
            failure->text = notStoredAfterLostCommit();
        }
    }
    const QString storedAfterLoss = storedAfterLostCommit();
    if (failure) {
        showRefusal(failure->text,
                    !failure->title.isEmpty() ? failure->title
                    : s.adding                ? QStringLiteral("儲存錯誤")
                                              : QStringLiteral("更新錯誤"),
                    failure->icon, failure->detail);
        return false;
    }
    // Told only after success, a commit confirmed after a broken connection included, so a failed
    // save does not count its number as used.
    if (numbered)
        drawn_.committed();
    // The next edit compares with the record as this save left it; with the older image the form's
    // own change would look like someone else's.
    if (!s.adding)
        keepImage(std::move(saved), s.newKey);
    recordSaved(s);
    // Tested before adding, as a copy has both flags set.
    if (s.copying) {
        ui::msgBox(lostCommit ? storedAfterLoss : QStringLiteral("資料複製完畢!"), ui::Information, QStringLiteral("資料更新"));
        SelectNewestKey();
        ShowRecordByKey(s.newKey);
    } else if (s.adding) {
        ui::msgBox(lostCommit ? storedAfterLoss : QStringLiteral("資料儲存完畢!"), ui::Information,
                   spec_.options.addSavedTitle);
        // A true answer means the follow-up has taken over where the form goes, so the usual next
        // step is skipped.
        if (saveFollowUp(s))
            return true;
        if (spec_.options.afterAdd == RecordFormOptions::AfterAdd::NewestInEditMode) {
            EnterEditMode();
        } else if (spec_.options.afterAdd == RecordFormOptions::AfterAdd::SavedInEditMode) {
            EnterEditMode();
            ShowRecordByKey(s.newKey);
        } else {
            // The table is never empty after an add; CurrentKey is its newest key.
            if (newest && !newest->empty())
                currentKey_ = TrimBlanks(newest->first().text(0));
            EnterAddMode();
        }
    } else {
        ui::msgBox(lostCommit ? storedAfterLoss : QStringLiteral("資料更新完畢!"), ui::Information, QStringLiteral("資料更新"));
        if (saveFollowUp(s))
            return true;
        // Only a rename moves the form, to the renamed record or to the first one as the option
        // says. An edit that kept its key stays where it is.
        if (keyRenamed_ && spec_.options.renameShowsSaved) {
            ShowRecordByKey(s.newKey);
        } else if (keyRenamed_) {
            showFirstAfterNewest(&first);
        }
    }
    return true;
}

// ---------------------------------------------------------------- delete

void RecordForm::DeleteRecord(const QString& key)
{
    // The guard comes before the question, so a delete that isn't allowed is never offered for
    // confirmation.
    if (!runGuard(GuardCheck::Delete, false))
        return;
    if (ui::msgBox(QStringLiteral("確定要刪除此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("刪除詢問"))
        != ui::Answer::Yes)
        return;
    removeRecord(key);
}

// Deletes without asking, so a caller other than DeleteRecord has to get the user's consent
// itself. Any failure leaves the record and its dependents in place and the form where it was.
void RecordForm::removeRecord(const QString& key)
{
    std::optional<Failure> failure;
    const bool ran = writeChecked(GuardCheck::Delete, [&](const StoredImage& against) {
        ui::WaitCursor wait;
        failure = attempt([&] {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            db::retriedOnce([&] {
                db::Transaction tx(conn);
                // Asked again although DeleteRecord did so, because the state may have changed
                // while the question was open. This time it holds within the transaction.
                guardChange(conn, GuardCheck{GuardCheck::Delete, false, TrimBlanks(key), true});
                checkShownRecord(conn, TrimBlanks(key), against);
                // Comes before deleteDependents, which would remove the very rows a check may want
                // to look at.
                checkDelete(conn, key);
                deleteDependents(conn, key);
                const int deleted =
                    conn.exec(QStringLiteral("delete from %1 where %2 = ?").arg(q(spec_.table), q(spec_.keyColumn)), {key});
                // No row deleted means someone else was faster. The exception leaves before the
                // commit, so the dependents' delete above is undone too.
                if (deleted == 0)
                    throw Refusal(QStringLiteral("此筆資料已不存在, 無法刪除!"));
                tx.commit();
            });
        });
    });
    if (!ran)
        return;
    if (failure) {
        showRefusal(failure->text, failure->title.isEmpty() ? QStringLiteral("刪除錯誤") : failure->title,
                    failure->icon, failure->detail);
        return;
    }
    // The image belongs to a record that is gone, so it is dropped before afterDelete moves the
    // form on.
    forgetImage();
    ui::msgBox(QStringLiteral("資料刪除完畢!"), ui::Information, QStringLiteral("資料刪除"));
    afterDelete();
}

} // namespace orvane
