// RecordForm: the first activation, the add and edit modes, showing a record and moving
// through the table.
#include "recordform.h"

#include "fieldops.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/records/numbering.h"
#include "shared/core/records/saving.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace orvane {

namespace {

using db::q;

} // namespace

// ---------------------------------------------------------------- first activation

void RecordForm::ShowFirstRecordOnce()
{
    if (!firstActivation_)
        return;
    setEnabled(false);
    // The flag falls before enterFirstMode runs: a message box opened in there can bring another
    // activation when it closes, and that one must return at the test above.
    firstActivation_ = false;
    enterFirstMode();
    setEnabled(true);
}

void RecordForm::enterFirstMode()
{
    beforeFirstMode();
    if (spec_.options.openInAddMode) {
        catchUp();
        // The newest key first: the print panel offers it as the record on screen.
        if (SelectNewestKey() == DataStatus::Failed) {
            // A failed query stops here and also skips afterFirstMode. An empty table answers
            // NothingToDo instead and goes on to add mode.
            fields::LockAllFields(recordPanel_);
            return;
        }
        EnterAddMode();
    } else {
        EnterEditMode();
    }
    afterFirstMode();
}

// ---------------------------------------------------------------- fields of the modes

void RecordForm::NotifyRecordShown(const QString&) {}

// With document numbering EnterAddMode leaves the key box locked and empty, so the typing starts
// in the box of focusColumn; otherwise it starts in the key box, with the proposed key selected so
// that typing replaces it.
void RecordForm::focusNewRecord()
{
    QWidget* target = spec_.documentNumbering ? box(spec_.focusColumn) : keyBox_;
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
        fields::SelectAllText(target);
    }
}

void RecordForm::lockField(QWidget* field) const
{
    fields::LockField(field, spec_.options.lockColour);
}

void RecordForm::lockKeyFields()
{
    if (keyBox_)
        lockField(keyBox_);
}

// Callers run this before a display, because showRecordRead locks the key box again afterwards. A
// caller that shows no record after it has to lock the key itself, as moveAndShow does at an edge.
void RecordForm::unlockRecordFields()
{
    fields::UnlockAllFields(recordPanel_);
    for (const RecordField& f : fields_) {
        if (f.kept)
            fields::UnlockControl(f.box);
    }
}

// Expects displayReason_ and displayDetail_ as the last showRecordRead left them. An empty reason,
// as after an engine's bare error, gives the fixed sentence alone; otherwise the reason stands on
// a new line below it.
void RecordForm::reportDisplayFailure()
{
    fields::LockAllFields(recordPanel_);
    // Nothing of the stored record is on screen: a save now would write the empty boxes.
    setButtonEnabled(QStringLiteral("save"), false);
    // The fixed sentence names what could not be shown; the reason, when there was one
    // (the server not answering, the connection lost, the disk), follows it.
    const QString text = message(QStringLiteral("display"));
    ui::msgBox(displayReason_.isEmpty() ? text : text + QStringLiteral("\r\n") + displayReason_, ui::Critical,
               QStringLiteral("錯誤"), displayDetail_);
}

// An empty answer has two meanings: with document numbering no number is drawn yet, and without it
// MakeNextKey failed and has already shown its own box.
QString RecordForm::proposeKey()
{
    return spec_.documentNumbering ? QString() : MakeNextKey();
}

// ---------------------------------------------------------------- modes

void RecordForm::EnterAddMode()
{
    formMode_ = kModeAdd;
    // Under queryResetsOnce a change of mode leaves queryReset_ as it stands; otherwise both add
    // and edit mode raise it each time they are entered.
    if (!spec_.options.queryResetsOnce)
        queryReset_ = true;
    // currentKey_ is not touched by this method, so recordShown_ is what tells that no stored
    // record stands behind the boxes.
    recordShown_ = false;
    forgetImage();
    SetFormMode(kModeAdd);
    setRecordButtonsEnabled(false);
    fields::ClearForm(recordPanel_);
    unlockRecordFields();
    if (keyBox_) {
        // A document number is drawn by the save: the box stays empty and grey.
        if (spec_.documentNumbering)
            lockField(keyBox_);
        else
            fields::UnlockField(keyBox_);
    }
    // The defaults have to follow ClearForm, which would wipe them.
    setAddDefaults();
    NotifyRecordShown(formMode_);
    setButtonEnabled(QStringLiteral("save"), true);
    // The key comes after the mode, the defaults and the save button are in place: MakeNextKey may
    // stop at a message box, and its empty answer then just leaves the key box blank. The text set
    // here replaces whatever the defaults put into that box.
    const QString key = proposeKey();
    if (keyBox_)
        keyBox_->setText(key);
    focusNewRecord();
}

// Looks up the newest key again each time instead of staying at currentKey_; ShowRecordByKey is
// the way into edit mode at a given record.
void RecordForm::EnterEditMode()
{
    formMode_ = kModeEdit;
    if (!spec_.options.queryResetsOnce)
        queryReset_ = true;
    recordShown_ = false;
    forgetImage();
    SetFormMode(kModeEdit);
    setRecordButtonsEnabled(false);
    fields::ClearForm(recordPanel_);
    unlockRecordFields();
    switch (SelectNewestKey()) {
    case DataStatus::Done:
        // Set once the key is found, before the display is tried. If the display then fails,
        // reportDisplayFailure locks the fields and disables save, but recordShown_ stays true.
        recordShown_ = true;
        setRecordButtonsEnabled(true);
        if (ShowRecord(currentKey_) == DataStatus::Failed)
            reportDisplayFailure();
        else
            NotifyRecordShown(formMode_);
        break;
    case DataStatus::NothingToDo:
        fields::LockAllFields(recordPanel_);
        noRecord();
        ui::msgBox(QStringLiteral("資料庫無任何資料, 請先新增資料!"), ui::Information, QStringLiteral("訊息"));
        break;
    default:
        // SelectNewestKey has already shown a box for its failure, so the panel is locked without
        // a second one.
        fields::LockAllFields(recordPanel_);
        break;
    }
}

// The key is taken as given, without a query to see whether it exists. A key with no row comes out
// of ShowRecord as Failed and ends in reportDisplayFailure. Unlike EnterEditMode this leaves
// queryReset_ alone.
void RecordForm::ShowRecordByKey(const QString& key)
{
    formMode_ = kModeEdit;
    currentKey_ = key;
    recordShown_ = true;
    SetFormMode(kModeEdit);
    setRecordButtonsEnabled(true);
    unlockRecordFields();
    if (ShowRecord(key) == DataStatus::Failed)
        reportDisplayFailure();
    else
        NotifyRecordShown(formMode_);
}

// ---------------------------------------------------------------- data operations

QString RecordForm::keyOrderSql() const
{
    // The browsing order, ascending. moveByNeighbour compares and sorts by the same columns, so a
    // change of the order here has to be made there too, or first, last and neighbour would
    // disagree.
    if (spec_.keyOrder.isEmpty())
        return q(spec_.keyColumn);
    QStringList cols;
    for (const QString& c : spec_.keyOrder)
        cols.push_back(q(c));
    return cols.join(u", ");
}

// newestOrder goes into the statement as it stands, so it must be finished SQL with its own
// quoting and directions. Because it may differ from the reversed keyOrder, the newest record need
// not be the one that 最末筆 reaches.
QString RecordForm::newestOrderSql() const
{
    if (!spec_.newestOrder.isEmpty())
        return spec_.newestOrder;
    if (spec_.keyOrder.isEmpty())
        return q(spec_.keyColumn) + QStringLiteral(" desc");
    QStringList cols;
    for (const QString& c : spec_.keyOrder)
        cols.push_back(q(c) + QStringLiteral(" desc"));
    return cols.join(u", ");
}

QString RecordForm::edgeKeySql(const QString& order) const
{
    // The arg call with three texts fills all places in one pass, so a percent sign inside a name
    // or the order is not taken for a place of its own.
    return QStringLiteral("select %1 from %2 order by %3 limit 1").arg(q(spec_.keyColumn), q(spec_.table), order);
}

QString RecordForm::newestKeySql() const
{
    return edgeKeySql(newestOrderSql());
}

// Answers Done, NothingToDo for an empty table, or Failed after showing its own box. currentKey_
// changes only with Done, so the other two leave the form at the key it had.
int RecordForm::SelectNewestKey()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        const db::Rows rows = conn.query(newestKeySql());
        if (rows.empty())
            return DataStatus::NothingToDo;
        currentKey_ = TrimBlanks(rows.first().text(0));
        return DataStatus::Done;
    } catch (const std::exception& e) {
        // The guard lives until the method returns, so without this the box would wait for the
        // user under the wait cursor.
        wait.restore();
        showError(e, ui::Critical, message(QStringLiteral("allKeys")));
        return DataStatus::Failed;
    }
}

// The first query must be the one for the record's own row, since takeDisplay hands its result
// over as row. Queries after it count as further reads, and the list must not be empty because
// displayQueries subtracts one from its size.
StoredImage::Queries RecordForm::displayReads(const KeySql& key)
{
    return {{QStringLiteral("select * from %1 where %2 = %3").arg(q(spec_.table), q(spec_.keyColumn), key.sql), key.params}};
}

// Puts the queries in a fixed order: those of the caller, the display reads, the image parts.
// Position is all that ties a result to its purpose, so takeDisplay must cut in the same order.
// With one caller's query, three display reads and two image parts, first is 1 and further is 2:
// result 0 goes to before, 1 to row, 2 and 3 to further, 4 and 5 to image.
RecordForm::DisplayQueries RecordForm::displayQueries(const KeySql& key, const StoredImage::Queries& first)
{
    DisplayQueries d;
    d.queries = first;
    d.first = first.size();
    StoredImage::Queries display = displayReads(key);
    d.further = display.size() - 1;
    for (auto& r : display)
        d.queries.push_back(std::move(r));
    for (auto& part : imageParts(key))
        d.queries.push_back(std::move(part));
    return d;
}

RecordForm::DisplayRead RecordForm::takeDisplay(const DisplayQueries& d, std::vector<db::Rows> read,
                                                std::vector<db::Rows>* before)
{
    auto at = read.begin();
    if (before)
        before->assign(std::make_move_iterator(at), std::make_move_iterator(at + qsizetype(d.first)));
    // The step is taken even when before is null, otherwise a result of the caller's own queries
    // would be taken for the record's row.
    at += qsizetype(d.first);
    DisplayRead out;
    out.row = std::move(*at++);
    out.further.assign(std::make_move_iterator(at), std::make_move_iterator(at + qsizetype(d.further)));
    at += qsizetype(d.further);
    out.image.assign(std::make_move_iterator(at), std::make_move_iterator(read.end()));
    return out;
}

// Sends the caller's queries and the display reads in a single queryAll. moveByNeighbour uses this
// to look up a key and read its record together, and gets the result of its own query back through
// before.
RecordForm::DisplayRead RecordForm::readDisplay(const db::Connection& conn, const KeySql& key,
                                                const StoredImage::Queries& first, std::vector<db::Rows>* before)
{
    const DisplayQueries d = displayQueries(key, first);
    return takeDisplay(d, conn.queryAll(d.queries), before);
}

// A field with a display function gets the raw value to format; the others show the value's text
// with its blanks trimmed. showRecordRead treats false as a failed display, a case this version
// does not have.
bool RecordForm::showRow(const db::Connection&, const db::Row& row)
{
    for (const RecordField& f : fields_) {
        const QVariant& v = row.value(f.column);
        fields::setFieldText(f.box, f.display ? f.display(v) : TrimBlanks(db::valueText(v)));
    }
    return true;
}

int RecordForm::ShowRecord(const QString& key)
{
    return showRecordRead(key, nullptr);
}

// Shows the record of key, from read when the move has already fetched it and by its own queries
// otherwise. read is moved from, so it serves one display and must belong to key. An exception is
// not shown here: its words stay in displayReason_ and displayDetail_, and the caller decides
// whether to report them, which showStoredRecord skips under reloadFailureSilent.
int RecordForm::showRecordRead(const QString& key, DisplayRead* read)
{
    ui::WaitCursor wait;
    // Tells other code that the boxes are being filled by a display. The earlier value comes back
    // on each way out, early returns and exceptions included.
    const QScopedValueRollback<bool> showing(showingRecord_, true);
    const auto failed = [this] {
        displayFailed();
        return DataStatus::Failed;
    };
    // The boxes are emptied before anything is read, so a failed read cannot leave the previous
    // record's values on screen under the new key.
    fields::ClearForm(recordPanel_);
    lockKeyFields();
    keyRenamed_ = false;
    forgetImage();
    displayReason_.clear();
    displayDetail_.clear();
    try {
        prepareDisplay();
        // Opened even when read came along, because showRow is handed a connection.
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        DisplayRead r = read ? std::move(*read) : readDisplay(conn, KeySql(TrimBlanks(key)));
        // No row means the key has no record, for instance one deleted after its key was looked
        // up.
        if (r.row.empty())
            return failed();
        const db::Row& row = r.row.first();
        // The place of this record in the browsing order, for a move after it was deleted.
        shownOrder_.clear();
        for (const QString& c : spec_.keyOrder)
            shownOrder_.push_back(row.value(c));
        // Kept beside the order values so that moveByNeighbour uses them only while currentKey_
        // still names this record.
        shownOrderKey_ = TrimBlanks(key);
        takeDisplayReads(r.further);
        if (!showRow(conn, row))
            return failed();
        // The row on screen holds the image's columns: the further parts came with it.
        chooseImageColumns(row);
        // The image is put together aside and kept once all its parts are in. An exception on the
        // way therefore hands no half-built image to keepImage.
        StoredImage image;
        image.add(row, imageColumns_);
        for (const db::Rows& part : r.image)
            image.add(part);
        keepImage(std::move(image), TrimBlanks(key));
    } catch (const std::exception& e) {
        // A sentence of the suite's own is the reason; an engine's bare text (a fault of the
        // program, in English) stays behind the details button.
        const auto* d = dynamic_cast<const db::Error*>(&e);
        // A db::Error counts as the suite's own sentence unless it is of kind Engine with no
        // detail; any other exception counts only if it is a Refusal. A plain std::runtime_error
        // thus leaves the reason empty and its text goes to the detail.
        const bool ownSentence = d ? d->kind() != db::Error::Kind::Engine || !d->detail().isEmpty()
                                   : dynamic_cast<const Refusal*>(&e) != nullptr;
        displayReason_ = ownSentence ? describeError(e) : QString();
        displayDetail_ = ownSentence ? errorDetail(e) : describeError(e);
        return failed();
    }
    wait.restore();
    // Qt gives no focus to a disabled widget, and ShowFirstRecordOnce has the form disabled while
    // the first record is displayed.
    setEnabled(true);
    if (QWidget* f = displayFocus()) {
        f->setFocus(Qt::OtherFocusReason);
        fields::SelectAllText(f);
    }
    return DataStatus::Done;
}

// Moves within a key list already in memory. An empty list answers Done and leaves currentKey_
// alone. A current key that is not in the list gives index -1: first and last still work, while
// previous and next answer NothingToDo, just as they do at the ends.
int RecordForm::moveInList(const QStringList& keys, const QString& direction)
{
    if (keys.isEmpty())
        return DataStatus::Done;
    qsizetype i = keys.indexOf(currentKey_);
    if (direction == u"第一筆") {
        i = 0;
    } else if (direction == u"最末筆") {
        i = keys.size() - 1;
    } else if (direction == u"上一筆") {
        if (i <= 0)
            return DataStatus::NothingToDo;
        --i;
    } else if (direction == u"下一筆") {
        if (i < 0 || i == keys.size() - 1)
            return DataStatus::NothingToDo;
        ++i;
    } else {
        return DataStatus::Failed;
    }
    currentKey_ = TrimBlanks(keys[i]);
    return DataStatus::Done;
}

// Finds the target key by query, without loading all keys. currentKey_ is assigned at the very
// end, so an edge, an unknown direction or an exception leaves the form at its record; exceptions
// pass to moveReading, which shows them.
int RecordForm::moveByNeighbour(db::Connection& conn, const QString& direction, std::optional<DisplayRead>* read)
{
    const QString table = q(spec_.table);
    const QString key = q(spec_.keyColumn);
    auto any = [&](const QString& sql, const db::Params& params) -> std::optional<QString> {
        const db::Rows rows = conn.query(sql, params);
        if (rows.empty())
            return std::nullopt;
        return TrimBlanks(rows.first().text(0));
    };
    // The key reached; with read, the display's reads of it travel with the query.
    auto first = [&](const QString& sql, const db::Params& params) -> std::optional<QString> {
        if (!read)
            return any(sql, params);
        std::vector<db::Rows> found;
        // The record's key is not known yet, so the display reads are built on the key query
        // itself, with the same statement and parameters. Found receives the result of the key
        // query, which runs first.
        DisplayRead r = readDisplay(conn, KeySql::foundBy(sql, params), {{sql, params}}, &found);
        // read stays unset when no key is found. If the move still answers Done, as for an empty
        // table, showMovedRecord reads currentKey_ by itself.
        if (found.front().empty())
            return std::nullopt;
        *read = std::move(r);
        return TrimBlanks(found.front().first().text(0));
    };
    std::optional<QString> reached;
    if (direction == u"第一筆" || direction == u"最末筆") {
        QString order = keyOrderSql();
        if (direction == u"最末筆") {
            QStringList desc;
            // In SQL desc applies to a single column, so each column of the order needs its own.
            for (const QString& c : spec_.keyOrder.isEmpty() ? QStringList{spec_.keyColumn} : spec_.keyOrder)
                desc.push_back(q(c) + QStringLiteral(" desc"));
            order = desc.join(u", ");
        }
        reached = first(edgeKeySql(order), {});
        if (!reached)
            return DataStatus::Done; // an empty table leaves CurrentKey as it is
    } else if (direction == u"上一筆" || direction == u"下一筆") {
        const bool up = direction == u"下一筆";
        QStringList cols;
        db::Params here;
        // Ordered by the key alone, currentKey_ is all the comparison needs, even if its record is
        // gone. With a keyOrder the values of the current row have to be fetched first.
        if (spec_.keyOrder.isEmpty()) {
            cols = {spec_.keyColumn};
            here = {currentKey_};
        } else {
            cols = spec_.keyOrder;
            QStringList quoted;
            for (const QString& c : cols)
                quoted.push_back(q(c));
            const db::Rows rows = conn.query(
                QStringLiteral("select %1 from %2 where %3 = ?").arg(quoted.join(u", "), table, key), {currentKey_});
            if (!rows.empty()) {
                for (const QVariant& v : rows.first().values())
                    here.push_back(v);
            } else if (shownOrderKey_ == currentKey_ && shownOrder_.size() == cols.size()) {
                // Deleted meanwhile: its neighbour from where it stood when it was shown.
                for (const QVariant& v : shownOrder_)
                    here.push_back(v);
            } else {
                // Neither the row nor a remembered place for it exists, so there is nothing to
                // move from; the user gets the same message as at the edge.
                return DataStatus::NothingToDo;
            }
        }
        QStringList quoted;
        QStringList order;
        for (const QString& c : cols) {
            quoted.push_back(q(c));
            order.push_back(q(c) + (up ? QString() : QStringLiteral(" desc")));
        }
        // Several columns are compared as one row value, in the same order as the sort. With
        // columns a and b, next asks for (a, b) > (?, ?) order by a, b: from (5, 2) it reaches (5,
        // 3) before (6, 1). Previous turns both the comparison and each column's direction around.
        // The values in here must match the columns in number and order.
        const QString marks = QStringList(cols.size(), QStringLiteral("?")).join(u", ");
        const QString lhs = cols.size() == 1 ? quoted.first() : QStringLiteral("(") + quoted.join(u", ") + u')';
        const QString rhs = cols.size() == 1 ? marks : QStringLiteral("(") + marks + u')';
        reached = first(QStringLiteral("select %1 from %2 where %3 %4 %5 order by %6 limit 1")
                            .arg(key, table, lhs, up ? QStringLiteral(">") : QStringLiteral("<"), rhs,
                                 order.join(u", ")),
                        here);
        if (!reached) {
            // The edge, or a table emptied meanwhile (which leaves CurrentKey as it is).
            if (!any(QStringLiteral("select %1 from %2 limit 1").arg(key, table), {}))
                return DataStatus::Done;
            return DataStatus::NothingToDo;
        }
    } else {
        return DataStatus::Failed;
    }
    currentKey_ = *reached;
    return DataStatus::Done;
}

// Changes currentKey_ and displays nothing; the caller has to show the record after Done.
int RecordForm::MoveRecord(const QString& direction)
{
    return moveReading(direction, nullptr);
}

int RecordForm::moveReading(const QString& direction, std::optional<DisplayRead>* read)
{
    ui::WaitCursor wait;
    catchUp();
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // A form that supplies its own key list is moved within that list. read then stays unset,
        // and the display fetches the record with queries of its own.
        if (std::optional<QStringList> keys = browseKeys(conn))
            return moveInList(*keys, direction);
        return moveByNeighbour(conn, direction, read);
    } catch (const std::exception& e) {
        wait.restore();
        showError(e, ui::Critical, QStringLiteral("移動資料錯誤"));
        return DataStatus::Failed;
    }
}

QString RecordForm::MakeNextKey()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // The qualification is needed: inside the class the bare name finds this member, which
        // takes no arguments and hides the function of the namespace.
        return orvane::MakeNextKey(conn, spec_.table, spec_.keyColumn, spec_.firstKey);
    } catch (const std::exception& e) {
        wait.restore();
        showError(e, ui::Critical, message(QStringLiteral("nextKey")));
        return {};
    }
}

// ---------------------------------------------------------------- the moves

void RecordForm::showMovedRecord(std::optional<DisplayRead>* read)
{
    // Passes on what the move has already read; a null pointer or an unset optional makes
    // showRecordRead fetch the record itself.
    if (showRecordRead(currentKey_, read && *read ? &**read : nullptr) == DataStatus::Failed) {
        reportDisplayFailure();
        return;
    }
    // A display that failed before disabled save; the record is on screen again.
    setButtonEnabled(QStringLiteral("save"), true);
    NotifyRecordShown(formMode_);
}

void RecordForm::moveAndShow(const QString& direction, const QString& edgeMessage)
{
    unlockRecordFields();
    std::optional<DisplayRead> read;
    switch (moveReading(direction, &read)) {
    case DataStatus::Done:
        showMovedRecord(&read);
        break;
    case DataStatus::NothingToDo:
        // No display follows that would lock the key box again after unlockRecordFields. A rename
        // begun before the move ends here as well, while the record on screen stays.
        lockKeyFields();
        keyRenamed_ = false;
        ui::msgBox(edgeMessage, ui::Information, QStringLiteral("訊息"));
        break;
    default:
        break;
    }
}

// Needs no edge message, unlike the moves to a neighbour: for 第一筆 both moveInList and
// moveByNeighbour answer Done even when they find no key, and the display of currentKey_ then
// shows whether there is a record.
void RecordForm::MoveFirstRecord()
{
    unlockRecordFields();
    std::optional<DisplayRead> read;
    if (moveReading(QStringLiteral("第一筆"), &read) == DataStatus::Done)
        showMovedRecord(&read);
}

// The order is fixed: the newest key, the first key, then the display reads for the first key. A
// caller that asks for display needs its counts to cut those later results apart with takeDisplay.
StoredImage::Queries RecordForm::firstAfterNewestQueries(DisplayQueries* display)
{
    StoredImage::Queries reads{{newestKeySql(), {}}, {edgeKeySql(keyOrderSql()), {}}};
    if (display) {
        *display = displayQueries(KeySql::foundBy(edgeKeySql(keyOrderSql()), {}));
        reads.insert(reads.end(), display->queries.begin(), display->queries.end());
    }
    return reads;
}

// Ends at the first record, with the work of SelectNewestKey and MoveFirstRecord done over one
// connection. Results read beforehand may be passed in; without them it runs the queries itself.
void RecordForm::showFirstAfterNewest(std::optional<FirstAfterNewest>* read)
{
    // Stays unset when anything in the block throws, which is the sign for the fallback below. The
    // block also ends the wait cursor before a box can open.
    std::optional<int> moved;
    std::optional<DisplayRead> display;
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(ctx.ConnectionString);
            unlockRecordFields();
            catchUp();
            const bool given = read && *read;
            if (std::optional<QStringList> keys = browseKeys(conn)) {
                const db::Rows newest = given ? (*read)->newest : conn.query(newestKeySql());
                // The newest key lasts only if the list is empty, where moveInList answers Done
                // without a change; otherwise the first key of the list replaces it.
                if (!newest.empty())
                    currentKey_ = TrimBlanks(newest.first().text(0));
                moved = moveInList(*keys, QStringLiteral("第一筆"));
            } else {
                const std::vector<db::Rows> keysRead =
                    given ? std::vector<db::Rows>{(*read)->newest, (*read)->first} : conn.queryAll(firstAfterNewestQueries());
                // An empty table leaves CurrentKey as it is.
                for (const db::Rows& rows : keysRead) {
                    // The later result wins: with newest 0042 and first 0001, currentKey_ passes
                    // through 0042 and ends at 0001.
                    if (!rows.empty())
                        currentKey_ = TrimBlanks(rows.first().text(0));
                }
                // The display handed in was read for the first key in the table's order, so it is
                // used only on this path and only when that key was found. A list from browseKeys
                // may begin with another record.
                if (given && !keysRead[1].empty())
                    display = std::move((*read)->display);
                moved = DataStatus::Done;
            }
        } catch (const std::exception&) {
        }
    }
    if (!moved) {
        // Each read again on its own, each failure with its own box.
        SelectNewestKey();
        MoveFirstRecord();
        return;
    }
    if (*moved == DataStatus::Done)
        showMovedRecord(&display);
}

void RecordForm::MoveLastRecord()
{
    unlockRecordFields();
    std::optional<DisplayRead> read;
    if (moveReading(QStringLiteral("最末筆"), &read) == DataStatus::Done)
        showMovedRecord(&read);
}

void RecordForm::MovePreviousRecord()
{
    moveAndShow(QStringLiteral("上一筆"), QStringLiteral("目前的資料錄位置在第一筆!"));
}

void RecordForm::MoveNextRecord()
{
    moveAndShow(QStringLiteral("下一筆"), QStringLiteral("目前的資料錄位置在最後一筆!"));
}

void RecordForm::ReloadRecord()
{
    if (ui::msgBox(QStringLiteral("確定要還原此筆資料?"), ui::YesNo | ui::Question, QStringLiteral("還原詢問"))
        != ui::Answer::Yes)
        return;
    showStoredRecord();
}

void RecordForm::showStoredRecord()
{
    unlockRecordFields();
    // Reads the record again under currentKey_, and the stored values replace what was typed. In
    // the silent case a failure disables save without a box; after a success the next test looks
    // at the option alone, so ShowRecord is not run twice.
    if (spec_.options.reloadFailureSilent && ShowRecord(currentKey_) == DataStatus::Failed) {
        setButtonEnabled(QStringLiteral("save"), false);
        return;
    }
    if (spec_.options.reloadFailureSilent) {
        setButtonEnabled(QStringLiteral("save"), true);
        NotifyRecordShown(formMode_);
        return;
    }
    showMovedRecord();
}

// Frees the key box of a record in edit mode after a question. While keyRenamed_ is set the
// question is not asked again; the next display or a move stopped at an edge clears it and locks
// the box.
void RecordForm::UnlockKeyForRename()
{
    if (!spec_.options.keyRename || !keyBox_ || formMode_ != kModeEdit || keyRenamed_)
        return;
    if (ui::msgBox(message(QStringLiteral("rename")), ui::YesNo | ui::Question, QStringLiteral("詢問"))
        != ui::Answer::Yes)
        return;
    keyRenamed_ = true;
    fields::UnlockField(keyBox_);
    keyBox_->setFocus(Qt::MouseFocusReason);
}

} // namespace orvane
