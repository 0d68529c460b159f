#pragma once
// The import of customers and vendors from the older program's files: the chooser, and
// the conversion window (one class, a customer and a vendor instance) with its three
// readers (dBase III file, older database file, text file); the rows go through the
// import's writer (importstore.h).
#include "importrecord.h"
#include "importstore.h"

#include "platform/db/db.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace legacy {
class LegacyDatabase;
}

namespace ui {
class ProgressYield;
}

namespace sysmaint {

class frm資料匯入 : public QDialog {
public:
    explicit frm資料匯入(QWidget* parent = nullptr);

    QRadioButton* opt匯入資料[2] = {};
    QPushButton* scmd確定 = nullptr;
    QPushButton* scmd離開 = nullptr;
};

class ConversionWindow : public QDialog {
public:
    ConversionWindow(const ImportKind& kind, QWidget* parent = nullptr);
    ~ConversionWindow() override;

    // A run: the counts reset, the paths taken, the reader of the chosen kind run.
    void StartClicked();
    void ConvertFromDbase();
    void ConvertFromOlderDatabase();
    void ConvertFromTextFile();
    // The older-database reader over an older file already open (also for tests).
    void ConvertFromOlderDatabase(const legacy::LegacyDatabase& old);
    // The code of a row that brings none: "" when the customer or vendor is on file by its
    // phone or fax number, or when the lookup fails (shown).
    QString NextImportCode();

    const ImportKind& kind() const { return *kind_; }
    ImportRecord record;
    QString SourcePath, TargetPath;

    QRadioButton* opt資料[3] = {};
    QLineEdit* txt舊資料庫路徑 = nullptr;
    QPushButton* cmd開啟舊資料庫檔案 = nullptr;
    QLineEdit* txt新資料庫路徑 = nullptr;
    QPushButton* cmd開啟新資料庫檔案 = nullptr;
    QPushButton* cmd開始 = nullptr;
    QPushButton* cmd離開 = nullptr;
    QLabel* lbl資料總筆數 = nullptr;
    QLabel* lbl重複筆數 = nullptr;
    QLabel* lbl已轉檔筆數 = nullptr;
    QListWidget* lst重複名稱 = nullptr; // lst重複客戶名稱 or lst重複廠商名稱

    // What a reader hands to the run.
    using Source = ImportSource;
    // A failure that ends a run (before the first row is written, or a write that failed
    // for another reason than a duplicate key): its message and icon, and the reading
    // library's or the engine's own text behind the message.
    struct Failure {
        QString text;
        unsigned icon = 0;
        QString detail; // a reader's or an engine's own text behind the sentence
    };

private:
    void chooseSource();
    void chooseTarget();
    // The frame of every reader: count, target, the window's connection, the writer over
    // the rows and the end message; a failure before the first write, or a row's write failing for
    // another reason than a duplicate key, takes the error path.
    void run(const std::function<Source()>& open, bool makesCodes);
    // The writer of the rows over the record and the window's connection, counting and
    // listing in the window as the rows go; rowDone after each source row.
    ImportWriter writer(std::function<void()> rowDone = {});
    void showRefused(const ImportRecord& row);
    void showWritten();
    QString targetConnectionString() const;

    const ImportKind* kind_;
    // The window's connection to the system's own database: opened by each run, kept until
    // the window closes; the code lookups read through it.
    db::Connection system_;
    ui::ProgressYield* yield_ = nullptr;
};

} // namespace sysmaint
