/*
 * Lets the user choose customers or vendors, then converts a dBase file, an older Access database
 * or a delimited text file into that table. StartClicked() fixes the two paths and calls the
 * convert method for the chosen format, which gives run() a function that reads the file into a
 * Source: the rows, and the place of each target column in them. run() reads the source first,
 * then opens the target and passes the rows to an ImportWriter, whose callbacks move the counters
 * and fill the list of refused names. Problems travel as Failure or db::Error and end in run() as
 * a single message box. The connection system_ is shared by the writer's lookups and, for the
 * system's own database, by the inserts.
 */
#include "frmimport.h"

#include "platform/db/upkeep.h"
#include "platform/legacy/dbasefile.h"
#include "platform/legacy/legacydatabase.h"
#include "platform/text/delimited.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/fonts.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/progressyield.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/errorbox.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

namespace sysmaint {

namespace {

using orvane::ctx;
using Source = ConversionWindow::Source;
using Failure = ConversionWindow::Failure;
using Row = std::vector<std::optional<QString>>;

// Serves several cases: a source folder that does not exist, an older database that does not open,
// and a target that does not open or lacks the table.
const QString kDatabasePath = QStringLiteral("資料庫路徑錯誤!");
const QString kMdbFilter = QStringLiteral("Microsoft Access 資料庫(*.mdb)|*.mdb");

QLabel* label(QWidget* parent, const QString& text, const QRect& twips)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

QLabel* countLabel(QWidget* parent, const QString& name, const QRect& twips)
{
    // The counter starts as a readable number because showRefused() and showWritten() parse this
    // text and add one to it.
    QLabel* l = label(parent, QStringLiteral("0"), twips);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

QLineEdit* pathBox(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return e;
}

// The source rows in binary order of their trimmed key (a row without one first).
void sortByKey(std::vector<Row>& rows, int key)
{
    // A short row, a cell without a value and a blank key all give an empty string, which sorts
    // before any other.
    const auto keyOf = [key](const Row& r) {
        return size_t(key) < r.size() && r[size_t(key)] ? orvane::TrimBlanks(*r[size_t(key)]) : QString();
    };
    // Stable, so rows with the same key keep their order from the file. The comparison goes by
    // character code: the keys "a", "B" and " A" come out as " A", "B", "a".
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return keyOf(a) < keyOf(b); });
}

// The folder and file of a source path: the folder that cannot be opened is the
// database-path failure, a missing or unnamed file the kind's path failure.
void checkSourcePath(const QString& path, const ImportKind& kind, unsigned icon)
{
    const QFileInfo info(path);
    // The checks run from name to folder to file, and the first that fails decides the message.
    // The window's preset source path ends in a separator, so starting without choosing a file
    // stops here.
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\') || info.fileName().isEmpty())
        throw Failure{kind.pathMessage, icon};
    if (!info.absoluteDir().exists())
        throw Failure{kDatabasePath, icon};
    // A folder named without a closing separator gets past the checks above and is refused here,
    // because isFile() is false for it.
    if (!info.isFile())
        throw Failure{kind.pathMessage, icon};
}

} // namespace

// ------------------------------------------------------------------- the chooser

frm資料匯入::frm資料匯入(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm資料匯入"));
    setWindowTitle(QStringLiteral("資料匯入"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::font(QStringLiteral("新細明體"), 12));
    setFixedSize(ui::twSize(4560, 3120));
    auto* frame = new QGroupBox(QStringLiteral("選擇一項欲匯入的資料"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(ui::twRect(240, 120, 4080, 1800));
    const QString captions[2] = {QStringLiteral("客戶資料"), QStringLiteral("廠商資料")};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        opt匯入資料[i] = new QRadioButton(captions[i], frame);
        opt匯入資料[i]->setObjectName(QStringLiteral("opt匯入資料(%1)").arg(i));
        opt匯入資料[i]->setGeometry(ui::twRect(840, 480 + i * 600, 2400, 420));
        group->addButton(opt匯入資料[i], i);
    }
    opt匯入資料[0]->setChecked(true);
    scmd確定 = orvane::MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確     定 "), QRect(480, 2220, 1680, 540));
    scmd離開 = orvane::MakeButton(this, QStringLiteral("scmd離開"), QStringLiteral("回前畫面"), QRect(2400, 2220, 1680, 540));
    connect(scmd確定, &QPushButton::clicked, this, [this] {
        // Each conversion window lives on the stack for the length of its modal call. The options
        // exclude each other, so one click opens one window.
        if (opt匯入資料[0]->isChecked()) {
            ConversionWindow w(CustomerImport(), this);
            ui::execModal(w);
        }
        if (opt匯入資料[1]->isChecked()) {
            ConversionWindow w(VendorImport(), this);
            ui::execModal(w);
        }
    });
    connect(scmd離開, &QPushButton::clicked, this, [this] { close(); });
    orvane::CenterForm(this);
}

// ------------------------------------------------------------------- the conversion window

ConversionWindow::ConversionWindow(const ImportKind& kind, QWidget* parent)
    : QDialog(parent), record(kind), kind_(&kind)
{
    // The window keeps the address of the kind, not a copy, so the kind must outlive the window.
    // The record is built from the same kind, which lets its columns and the kind's be walked with
    // one index.
    setObjectName(kind.window);
    setWindowTitle(kind.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::font(QStringLiteral("新細明體"), 12));
    setFixedSize(ui::twSize(8520, 5160));

    label(this, QStringLiteral("資料庫格式:"), QRect(240, 300, 1560, 360));
    const QString kinds[3] = {QStringLiteral("DBF 資料"), QStringLiteral("MDB 資料"), QStringLiteral("TXT 資料")};
    auto* group = new QButtonGroup(this);
    // The indexes have fixed meanings elsewhere: 0 is dBase, 1 an older database, 2 text.
    // chooseSource(), StartClicked() and run() test them by number, so a new order here must be
    // carried through there.
    for (int i = 0; i < 3; ++i) {
        opt資料[i] = new QRadioButton(kinds[i], this);
        opt資料[i]->setObjectName(QStringLiteral("opt資料(%1)").arg(i));
        opt資料[i]->setGeometry(ui::twRect(1860 + i * 1920, 270, 1800, 420));
        group->addButton(opt資料[i], i);
    }
    label(this, QStringLiteral("來源檔路徑:"), QRect(240, 870, 1560, 360));
    txt舊資料庫路徑 = pathBox(this, QStringLiteral("txt舊資料庫路徑"), QRect(1860, 840, 5820, 420));
    cmd開啟舊資料庫檔案 = orvane::MakeButton(this, QStringLiteral("cmd開啟舊資料庫檔案"), QStringLiteral("..."),
                                             QRect(7740, 840, 480, 420));
    label(this, QStringLiteral("資料庫路徑:"), QRect(240, 1410, 1560, 360));
    txt新資料庫路徑 = pathBox(this, QStringLiteral("txt新資料庫路徑"), QRect(1860, 1380, 5820, 420));
    cmd開啟新資料庫檔案 = orvane::MakeButton(this, QStringLiteral("cmd開啟新資料庫檔案"), QStringLiteral("..."),
                                             QRect(7740, 1380, 480, 420));

    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setGeometry(ui::twRect(240, 2040, 3720, 1920));
    label(panel, QStringLiteral("資料總筆數:"), QRect(180, 300, 1560, 360));
    lbl資料總筆數 = countLabel(panel, QStringLiteral("lbl資料總筆數"), QRect(1800, 270, 1680, 420));
    label(panel, QStringLiteral("重複的筆數:"), QRect(180, 840, 1560, 360));
    lbl重複筆數 = countLabel(panel, QStringLiteral("lbl重複筆數"), QRect(1800, 810, 1680, 420));
    label(panel, QStringLiteral("已匯入筆數:"), QRect(180, 1380, 1560, 360));
    lbl已轉檔筆數 = countLabel(panel, QStringLiteral("lbl已轉檔筆數"), QRect(1800, 1350, 1680, 420));

    auto* refused = new QGroupBox(kind.listCaption, this);
    refused->setObjectName(QStringLiteral("Frame2"));
    refused->setGeometry(ui::twRect(4200, 1980, 4020, 2940));
    lst重複名稱 = new QListWidget(refused);
    lst重複名稱->setObjectName(kind.listName);
    lst重複名稱->setGeometry(ui::twRect(120, 360, 3780, 2460));

    cmd開始 = orvane::MakeButton(this, QStringLiteral("cmd開始"), QStringLiteral("開始匯入"), QRect(240, 4260, 1740, 600));
    cmd離開 = orvane::MakeButton(this, QStringLiteral("cmd離開"), QStringLiteral("回前畫面"), QRect(2220, 4260, 1740, 600));

    connect(cmd開啟舊資料庫檔案, &QPushButton::clicked, this, [this] { chooseSource(); });
    connect(cmd開啟新資料庫檔案, &QPushButton::clicked, this, [this] { chooseTarget(); });
    connect(cmd開始, &QPushButton::clicked, this, [this] { StartClicked(); });
    connect(cmd離開, &QPushButton::clicked, this, [this] { close(); });

    // Load: the defaults of every opening.
    orvane::CenterForm(this);
    opt資料[0]->setChecked(true);
    // The closing separator marks this as a folder to start from, not a file.
    txt舊資料庫路徑->setText(QDir::toNativeSeparators(QDir::homePath() + u'/'));
    // The system's own database (the program folder holds none where the data lies elsewhere).
    txt新資料庫路徑->setText(ctx.DataFolder + QStringLiteral("Orvane.mdb"));
}

ConversionWindow::~ConversionWindow() = default;

void ConversionWindow::chooseSource()
{
    ui::FileRequest r;
    // The filter follows the format checked at this moment; changing the format later leaves a
    // path already chosen in place.
    r.filter = opt資料[0]->isChecked() ? kind_->dbaseFilter : opt資料[1]->isChecked() ? kMdbFilter : kind_->textFilter;
    const QString chosen = ui::chooseFile(this, r);
    // An empty result is a cancelled dialog and leaves the typed path as it was.
    if (!chosen.isEmpty())
        txt舊資料庫路徑->setText(QDir::toNativeSeparators(chosen));
}

void ConversionWindow::chooseTarget()
{
    ui::FileRequest r;
    r.filter = kMdbFilter;
    const QString chosen = ui::chooseFile(this, r);
    if (!chosen.isEmpty())
        txt新資料庫路徑->setText(QDir::toNativeSeparators(chosen));
}

void ConversionWindow::StartClicked()
{
    // The labels hold the running counts themselves, so without this a second run would go on
    // counting from the first.
    for (QLabel* l : {lbl資料總筆數, lbl已轉檔筆數, lbl重複筆數})
        l->setText(QStringLiteral("0"));
    // The paths are read once here. The steps that follow use these copies, so editing the boxes
    // during a run does not redirect it.
    SourcePath = txt舊資料庫路徑->text().trimmed();
    TargetPath = txt新資料庫路徑->text().trimmed();
    {
        // This object is gone before run() makes its own, the one that yield_ points to.
        ui::ProgressYield paint(this);
        paint.yield(true);
    }
    // A second start during the conversion would replace system_ and yield_ under the running one.
    // The convert methods report their failures inside run() and return normally, so the buttons
    // come back after those as well.
    cmd開始->setEnabled(false);
    cmd離開->setEnabled(false);
    if (opt資料[0]->isChecked())
        ConvertFromDbase();
    else if (opt資料[1]->isChecked())
        ConvertFromOlderDatabase();
    else if (opt資料[2]->isChecked())
        ConvertFromTextFile();
    cmd開始->setEnabled(true);
    cmd離開->setEnabled(true);
}

// Gives the session's connection string when TargetPath means the system's own database, and an
// empty string for another file. run() relies on that emptiness to choose how to open the target.
QString ConversionWindow::targetConnectionString() const
{
    // The default target, DataFolder's Orvane.mdb, is the system's own database on either
    // engine; so is a path naming its file.
    const QString system = ctx.DataFolder + QStringLiteral("Orvane.mdb");
    // Compares cleaned text, so on Windows D:\Data\x\..\Orvane.mdb equals D:\Data\Orvane.mdb.
    // Letter case still counts here.
    if (QDir::cleanPath(QDir::fromNativeSeparators(TargetPath)) == QDir::cleanPath(QDir::fromNativeSeparators(system)))
        return ctx.ConnectionString;
    // Catches other spellings of the same file, which can exist only where the session itself runs
    // on a file database. Without it the file would be opened a second time beside system_.
    if (db::isFileDatabase(ctx.ConnectionString) && db::sameFile(TargetPath, db::dataSourceOf(ctx.ConnectionString)))
        return ctx.ConnectionString;
    return QString();
}

void ConversionWindow::ConvertFromDbase()
{
    const ImportKind& k = *kind_;
    // The reading happens inside the function given to run(), so that what it throws is caught and
    // shown there. The true at the end asks the writer to make codes, which of the three formats
    // only dBase does.
    run(
        [&] {
            checkSourcePath(SourcePath, k, ui::Critical);
            legacy::DbaseFile file;
            try {
                file = legacy::DbaseFile::read(SourcePath);
            } catch (const legacy::DbaseError& e) {
                // The file was there at the check above but may be gone by now, so this gets the
                // same message as a missing path. The other kinds count as a wrong format, and a
                // broken file adds the reader's own text as detail.
                if (e.kind() == legacy::DbaseError::Kind::NotFound)
                    throw Failure{k.pathMessage, ui::Critical};
                throw Failure{k.formatMessage, ui::Critical,
                              e.kind() == legacy::DbaseError::Kind::Broken ? e.message() : QString()};
            }
            // A file without the key field is taken for one of another layout and refused before
            // any row is read from it.
            const int key = file.field(k.dbaseKey);
            if (key < 0)
                throw Failure{k.formatMessage, ui::Critical};
            Source s;
            s.places = DbasePlaces(k, [&](const QString& field) { return file.field(field); });
            s.rows = file.records();
            sortByKey(s.rows, key);
            return s;
        },
        true);
}

void ConversionWindow::ConvertFromOlderDatabase()
{
    // Held here because the overload below works on a reference and reads from it until run()
    // returns.
    std::unique_ptr<legacy::LegacyDatabase> old;
    // Opening comes before run(), so a failure is sent through it with a function that does
    // nothing but throw. The list is then cleared and the message shown just as for later
    // failures.
    try {
        old = legacy::openLegacyDatabase(SourcePath);
    } catch (const legacy::LegacyError&) {
        // A file that cannot be found or opened as a database.
        run([&]() -> Source { throw Failure{kDatabasePath, ui::Exclamation}; }, false);
        return;
    }
    ConvertFromOlderDatabase(*old);
}

void ConversionWindow::ConvertFromOlderDatabase(const legacy::LegacyDatabase& old)
{
    const ImportKind& k = *kind_;
    run(
        [&] {
            // The name comes back as the old database has it; empty means it has no such table.
            const QString table = old.table(k.table);
            if (table.isEmpty())
                throw Failure{k.pathMessage, ui::Exclamation};
            Source s;
            try {
                const QStringList columns = old.columns(table);
                const int key = legacy::indexOfName(columns, k.codeColumn);
                if (key < 0)
                    throw Failure{k.formatMessage, ui::Exclamation};
                // Place i belongs to column i of the record. The first k.required columns must be
                // present: with a value of 2, places 0 and 1 are required. A column the old table
                // lacks gets a negative position and is not refused at this point.
                for (int i = 0; i < record.size(); ++i) {
                    Source::Place p;
                    p.name = k.columns[i];
                    p.column = legacy::indexOfName(columns, p.name);
                    p.required = i < k.required;
                    // This column alone is converted as a number; the others go over as text.
                    p.conv = p.name == QStringLiteral("發票稅率") ? Source::Conv::Number : Source::Conv::Text;
                    s.places.push_back(p);
                }
                s.rows = old.rows(table);
                sortByKey(s.rows, key);
            } catch (const legacy::LegacyError& e) {
                // A file that opened but whose pages do not read: the reader's sentence, its
                // library's or engine's text behind it.
                throw Failure{e.message(), ui::Critical, e.detail()};
            }
            return s;
        },
        false);
}

void ConversionWindow::ConvertFromTextFile()
{
    const ImportKind& k = *kind_;
    run(
        [&] {
            checkSourcePath(SourcePath, k, ui::Critical);
            bool wellFormed = true;
            // No value means the file could not be read; an empty list is a readable file without
            // lines and leads to an import of zero rows.
            const std::optional<std::vector<QStringList>> lines = text::readDelimitedFile(SourcePath, &wellFormed);
            if (!lines)
                throw Failure{k.pathMessage, ui::Critical};
            // Text in another encoding would be written as garbage.
            if (!wellFormed)
                throw Failure{k.formatMessage, ui::Critical};
            Source s;
            // The columns are those of the first line; a shorter later line leaves the rest empty.
            const int columns = lines->empty() ? 0 : int(lines->front().size());
            for (int i = 0; i < record.size(); ++i) {
                Source::Place p;
                // If the first line has three values, places 0 to 2 point at them and the later
                // ones get -1, meaning no source.
                p.column = i < columns ? i : -1;
                // A text file has no column names, so the name is built from the position, counted
                // from one, and the target column.
                p.name = QStringLiteral("%1 (%2)").arg(i + 1).arg(k.columns[i]);
                p.required = i < k.required;
                s.places.push_back(p);
            }
            s.rows.reserve(lines->size());
            for (const QStringList& line : *lines) {
                // Rows keep the order of the file here, unlike the two other formats, which sort
                // by key. A lone ";" becomes a present but empty string, not a missing value.
                Row r;
                r.reserve(size_t(line.size()));
                // The export writes an empty value as ";" alone.
                for (const QString& v : line)
                    r.push_back(v == QLatin1String(";") ? QString() : v);
                s.rows.push_back(std::move(r));
            }
            return s;
        },
        false);
}

// Runs one conversion from reading to the closing message. open supplies the source and may throw
// Failure; makesCodes is handed on to the writer.
void ConversionWindow::run(const std::function<Source()>& open, bool makesCodes)
{
    const bool older = opt資料[1]->isChecked();
    // Goes with failures of the target, so they carry the milder icon when the source is an older
    // database.
    const unsigned mappedIcon = older ? ui::Exclamation : ui::Critical;
    lst重複名稱->clear();
    ui::WaitCursor wait;
    ui::ProgressYield yield(this);
    // Points at a local object, so it has to be cleared before this method returns.
    yield_ = &yield;
    yield.yield(true);
    // Kept until the end so that the box opens after yield_ is cleared and the cursor restored.
    std::optional<Failure> failure;
    try {
        // The source is read completely before a target is opened, so a bad source file changes
        // nothing in the database.
        const Source source = open();
        lbl資料總筆數->setText(QString::number(source.rows.size()));
        yield.yield(true);
        // The target: the system's own database, or another database file of this suite.
        db::Connection own;
        // The connection is declared outside the try block because the pointer and the prepared
        // statement use it until the last row is written.
        db::Connection* target = nullptr;
        const QString targetString = targetConnectionString();
        try {
            // Lets go of the connection from an earlier run before the new one is opened. system_
            // is needed even when the rows go to another file, since the writer is built on it.
            system_ = db::Connection();
            system_ = db::Connection::open(ctx.ConnectionString);
            if (targetString.isEmpty()) {
                // Looked at read-only first: a file refused as a target keeps every byte.
                if (!db::Connection::openReadOnly(TargetPath).hasTable(kind_->table))
                    throw db::Error(kDatabasePath);
                // The read-only connection was a temporary and is already gone when the file is
                // opened for writing.
                own = db::Connection::openFile(TargetPath);
                target = &own;
            } else {
                target = &system_;
            }
            // For the system's own database this is the first look for the table; for another file
            // it repeats the test on the writable connection.
            if (!target->hasTable(kind_->table))
                throw db::Error(kDatabasePath);
        } catch (const db::Error&) {
            // Whatever went wrong while opening, the user gets the database-path message; the
            // error's own text is dropped here.
            throw Failure{kDatabasePath, mappedIcon};
        }
        // Into the system's own database the rows go in batches (its code lookups read the
        // table the rows go to), on the window's connection without a statement kept, so
        // that a connection the server broke can be opened anew; into another file one by
        // one through a prepared statement. A target that does not take the statement fails
        // before the first row either way.
        const bool batched = target == &system_;
        const QString insertSql = db::insertStatement(kind_->table, kind_->columns);
        // Declared after the connections, so it is destroyed before them.
        std::optional<db::Statement> prepared{target->prepare(insertSql)};
        if (batched)
            prepared.reset();
        // Captures locals by reference and is therefore valid only within this block, where
        // writeRows() finishes its work.
        const ImportWriter::RowWriter insert = [&](const db::Params& values) {
            if (prepared)
                prepared->exec(values);
            else
                system_.exec(insertSql, values);
        };
        // A returned text stops the import as a failure; no value is the normal end. Refused rows
        // are reported through showRefused() instead.
        if (const std::optional<QString> unplaced =
                writer([&] { yield.yield(); }).writeRows(source, insert, batched, makesCodes))
            throw Failure{*unplaced, ui::Critical};
    } catch (const Failure& f) {
        failure = f;
    } catch (const db::Error& e) {
        // Preparing the statement on a target that does not take it, or a row's write that
        // failed for another reason than its key: the rows written before stay.
        failure = Failure{e.message(), ui::Critical, e.detail()};
    }
    yield_ = nullptr;
    wait.restore();
    if (failure) {
        ui::msgBox(failure->text, failure->icon, QStringLiteral("轉檔錯誤"), failure->detail);
        return;
    }
    ui::msgBox(QStringLiteral("轉檔完畢!"), ui::Information, QStringLiteral("訊息"));
}

void ConversionWindow::showRefused(const ImportRecord& row)
{
    // Reads the count back from the label and adds one: "0" becomes "1". The count and the list
    // grow together, one name for each refused row.
    lbl重複筆數->setText(QString::number(lbl重複筆數->text().toLongLong() + 1));
    lst重複名稱->addItem(orvane::TrimBlanks(row.value(kind_->nameColumn)));
}

void ConversionWindow::showWritten()
{
    lbl已轉檔筆數->setText(QString::number(lbl已轉檔筆數->text().toLongLong() + 1));
}

// The callbacks hold this window's address, so a writer made here must not outlive the window.
// rowDone runs on the writer's progress, while written and refused sort the rows into the two
// counters.
ImportWriter ConversionWindow::writer(std::function<void()> rowDone)
{
    ImportWriter::Progress progress;
    progress.rowDone = std::move(rowDone);
    progress.written = [this](const ImportRecord&) { showWritten(); };
    progress.refused = [this](const ImportRecord& row) { showRefused(row); };
    // A failed lookup gets a message box of its own, titled by the kind, at the moment it happens
    // and not at the end of the run.
    progress.lookupFailed = [this](const db::Error& e) { orvane::showError(e, ui::Critical, kind_->lookupTitle); };
    return ImportWriter(*kind_, record, system_, std::move(progress));
}

QString ConversionWindow::NextImportCode()
{
    // Uses a writer made for this one call. It works on system_, the connection run() opens.
    return writer().nextCode();
}

} // namespace sysmaint
