/*
 * Holds the database work behind the upkeep windows: stamping and reading upkeep times, naming a
 * backup and explaining its restore, emptying tables, and exporting a table as text. The functions
 * share no state. Those that touch the database open a connection of their own from the string
 * they are given and let db::Error reach the caller, except the stamp reader, which catches it and
 * hands it back through a pointer. The clearing takes its exceptions from the kept-table list, and
 * the export formats its values through a helper that treats numbers apart from text.
 */
#include "maintenance.h"

#include "platform/db/db.h"
#include "platform/db/upkeep.h"
#include "platform/text/delimited.h"
#include "shared/core/records/finders.h"
#include "shared/core/session/context.h"
#include "shared/core/session/settings.h"
#include "shared/core/values/rocdate.h"
#include "schema/version.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

namespace sysmaint {

// With a holder named PC1 the sentence starts "資料庫使用中 (PC1)，"; when none is known, the blank and
// the parentheses go too, so no empty pair is shown.
QString InUseSentence(const db::Error& e)
{
    const QString holder = db::inUseHolder(e);
    return QStringLiteral("資料庫使用中%1，請所有使用者離開系統後再執行。")
        .arg(holder.isEmpty() ? QString() : QStringLiteral(" (") + holder + u')');
}

QString UpkeepStamp(const QString& computer, const QDateTime& now)
{
    return u'[' + computer + QStringLiteral("] ") + now.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("  ")
           + now.toString(QStringLiteral("HH:mm:ss"));
}

UpkeepStamps ReadUpkeepStamps(const QString& connectionString, std::optional<db::Error>* failure)
{
    UpkeepStamps out;
    try {
        db::Connection c = db::Connection::open(connectionString);
        const db::Rows rows = c.query(QStringLiteral(R"(select "備份時間", "重整時間" from "系統資料")"));
        if (!rows.empty()) {
            out.backup = rows.first().text(0).trimmed();
            out.compaction = rows.first().text(1).trimmed();
        }
        // Read last, so a failure here still leaves both stamps filled. Without a card the company
        // name stays empty and that is no failure.
        if (const auto card = orvane::ReadCompanyCard(c))
            out.companyName = card->name.trimmed();
    } catch (const db::Error& e) {
        // A caller that passes null gets no sign of the failure, only the fields left empty.
        if (failure)
            failure->emplace(e);
    }
    return out;
}

void SaveUpkeepStamps(const QString& connectionString, const QString& backupStamp, const QString& compactionStamp)
{
    db::Connection c = db::Connection::open(connectionString);
    // The delete and the insert further down must take effect together: without the transaction, a
    // failed insert would leave the table with no row and both stamps lost.
    db::Transaction tx(c);
    // 系統資料 has no key: the first row a plain selection returns is the one kept, and two
    // saves take turns so that the second finds the row the first wrote.
    c.serialiseOn(QStringLiteral("row:系統資料"));
    const db::Rows rows = c.query(QStringLiteral(R"(select "備份時間", "重整時間" from "系統資料")"));
    QString backup = backupStamp.trimmed(), compaction = compactionStamp.trimmed();
    const QString insert = db::insertStatement(QStringLiteral("系統資料"), {QStringLiteral("備份時間"), QStringLiteral("重整時間")});
    // On an empty table a stamp that was not given is stored as Null, not as an empty text.
    if (rows.empty()) {
        c.exec(insert,
               {backup.isEmpty() ? QVariant() : QVariant(backup), compaction.isEmpty() ? QVariant() : QVariant(compaction)});
    } else {
        const db::Row& r = rows.first();
        // Taken before the delete, as variants rather than text, so an old Null goes back as Null.
        // Saving only a backup stamp thus keeps the compaction time as it was.
        const QVariant oldBackup = r.value(0), oldCompaction = r.value(1);
        // Every row goes to the same values: the table holds one row, and one that holds
        // more is brought back to what its first row says with the new stamps.
        c.exec(QStringLiteral(R"(delete from "系統資料")"));
        c.exec(insert,
               {backup.isEmpty() ? oldBackup : QVariant(backup), compaction.isEmpty() ? oldCompaction : QVariant(compaction)});
    }
    tx.commit();
}

QString DefaultBackupTarget(const QString& folder, const QString& companyName, const QDate& today, bool server)
{
    QString head = companyName.left(4);
    // Each character is replaced by exactly one other, after the cut to four: "A/B公司" becomes
    // "A/B公" and then "A_B公". A separator left in would turn the name into a path through another
    // folder.
    for (QChar& ch : head) {
        if (ch == u'/' || ch == u'\\' || ch.category() == QChar::Other_Control)
            ch = u'_';
    }
    return orvane::WithSeparator(folder) + head + u'-' + orvane::TodayRoc(today)
           + (server ? QStringLiteral(".dump") : QStringLiteral(".mdb"));
}

QString PgDumpProgram(const QString& programFolder)
{
    const QString set = orvane::OutsideProgramSetting(programFolder, QStringLiteral("pg_dump"));
    // A setting that names no executable file gives an empty result and does not fall back to the
    // PATH, so a wrong setting cannot quietly run a different pg_dump.
    if (!set.isEmpty())
        return QFileInfo(set).isExecutable() ? set : QString();
    return QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
}

QString BackupDoneMessage(bool server, const QString& role, const QString& port, const QString& target)
{
    const QString done = QStringLiteral("資料庫已備份成功!");
    if (!server)
        return done;
    // The file's name as one word of a shell command.
    QString file = QFileInfo(target).fileName();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+-]+$"));
    // A name with any other character, Chinese included, is put in single quotes. A quote inside
    // it closes the quoting, adds an escaped quote and opens it again: a'b.dump becomes
    // 'a'\''b.dump'.
    if (!plain.match(file).hasMatch())
        file = u'\'' + file.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    // The port names the shop's cluster, which may lie beside the package's own on 5432. The
    // archive comes on standard input, opened by root's shell, so that it may lie where
    // only root reads it; a restore that fails takes its new database with it.
    const QString p = port.isEmpty() ? QStringLiteral("5432") : port;
    // The three values go in through one arg call, which replaces all markers in a single pass;
    // chained calls would also replace a "%3" that happened to stand in the file name.
    return done
           + QStringLiteral("\n\n備份檔是伺服器資料庫的封存檔（pg_dump 格式）。要還原時，把它複製到伺服器，在伺服器上以 root "
                            "於備份檔所在的資料夾執行下面兩行，建立新的資料庫 orvane_restored 並還原進去（名稱可換成其他"
                            "新的名稱；還原失敗時新的資料庫會再移除）：\n"
                            "runuser -u postgres -- createdb -p %3 --owner=%1 --encoding=UTF8 --locale=C --template=template0 "
                            "orvane_restored\n"
                            "runuser -u postgres -- pg_restore -p %3 --clean --if-exists --no-owner --role=%1 --exit-on-error "
                            "--dbname=orvane_restored < %2 || runuser -u postgres -- dropdb -p %3 orvane_restored\n"
                            "然後把每部工作站 Orvane.ini 的 Name 改成新資料庫的名稱。")
                 .arg(role.isEmpty() ? QStringLiteral("orvane") : role, file, p);
}

// A table missing from this list is emptied by the clearing, so a new table whose rows must
// survive has to be added here.
QStringList KeptTables(bool keepLists)
{
    QStringList kept = {QStringLiteral("Companycard"), QStringLiteral("Remarkpresets"), QStringLiteral("密碼檔"),
                        QStringLiteral("使用者資料"),  QStringLiteral("系統資料"),      QStringLiteral("登入憑證"),
                        schema::kVersionTable};
    if (keepLists)
        kept << QStringLiteral("片語資料") << QStringLiteral("牌價資料") << QStringLiteral("物料資料")
             << QStringLiteral("版材資料") << QStringLiteral("科目資料");
    return kept;
}

void ClearDatabase(const QString& connectionString, bool keepLists)
{
    db::Connection c = db::Connection::open(connectionString);
    const QStringList kept = KeptTables(keepLists);
    // Names come from the database's own list only, each quoted as an identifier.
    for (const QString& table : c.tables()) {
        // The trimmed name serves only the comparison, which is case-sensitive; the delete uses
        // the name just as the database lists it.
        if (kept.contains(table.trimmed()))
            continue;
        c.exec(QStringLiteral("delete from ") + db::q(table));
    }
}

QString ExportTable(int option)
{
    switch (option) {
    case 1:
        return QStringLiteral("廠商資料");
    case 2:
        return QStringLiteral("員工資料");
    // Option 0 and any number without a case of its own give the customers.
    default:
        return QStringLiteral("客戶資料");
    }
}

QString ExportEntry(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // The test for zero also catches negative zero, which would otherwise be written as "-0".
        return d == 0 ? QStringLiteral("0") : QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    return orvane::TrimBlanks(db::valueText(value));
}

void ExportTextFile(const QString& connectionString, const QString& table, const QString& path)
{
    db::Connection c = db::Connection::open(connectionString);
    // Checked before the file is opened, so an unknown table leaves nothing at the target.
    if (!c.tables().contains(table))
        throw db::Error(QStringLiteral("找不到資料表 %1").arg(table), db::Error::Kind::NotFound);
    text::DelimitedWriter out;
    if (!out.open(path))
        throw ExportFileError{out.errorString()};
    const QStringList columns = c.columns(table);
    // The position comes from the column list but is applied to the rows of a "select *", so both
    // must give the columns in the same order. The -1 used for other tables matches no column.
    const int password = table == QStringLiteral("員工資料") ? columns.indexOf(QStringLiteral("密碼")) : -1;
    const db::Rows rows = c.query(QStringLiteral("select * from ") + db::q(table));
    for (const db::Row& r : rows) {
        QStringList entries;
        entries.reserve(r.size());
        for (int i = 0; i < r.size(); ++i) {
            // Tested before Null, so a password that is Null also comes out empty and not as ";",
            // and the export does not tell which employees have one.
            if (i == password)
                entries << QString();
            else if (r.isNull(i))
                entries << QStringLiteral(";");
            else
                entries << ExportEntry(r.value(i));
        }
        // A failed write only ends the loop; the file is still closed below, and the exception is
        // raised from the result of that close.
        if (!out.writeRecord(entries))
            break;
    }
    if (!out.close())
        throw ExportFileError{out.errorString()};
}

} // namespace sysmaint
