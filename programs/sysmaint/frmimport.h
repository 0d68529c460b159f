#pragma once
// The import of customers and vendors from the older program's files: the chooser, and
// the conversion window (one class, a customer and a vendor instance) with its three
// readers (dBase III file, older database file, text file) and the writer of each row.
#include "importrecord.h"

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

    // What a reader hands to the run: the source rows in the order they are written, and
    // for each record field where its value comes from.
    struct Source {
        enum class Conv { Text, Number, RocDate, Empty, Closing31 };
        struct Place {
            int column = -1;     // in a source row; -1: none
            Conv conv = Conv::Text;
            QString name;        // the source column, for the message when it is missing
            bool required = false;
        };
        std::vector<std::vector<std::optional<QString>>> rows;
        std::vector<Place> places; // one per record field
    };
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
    // The frame of every reader: count, target, the window's connection, the row loop and
    // the end message; a failure before the first write, or a row's write failing for
    // another reason than a duplicate key, takes the error path.
    void run(const std::function<Source()>& open, bool makesCodes);
    bool placeRow(const Source& s, const std::vector<std::optional<QString>>& row, bool firstPhase,
                  Failure* failure);
    // Writes the row of the record fields on its own (a transaction of its own); false when
    // it is refused as a duplicate.
    using RowWriter = std::function<void(const db::Params&)>;
    bool WriteImportedRow(const RowWriter& write, bool makesCodes);
    // The rows of the record fields as written: the rate a number, the rest trimmed.
    db::Params rowValues() const;
    // A batch of placed rows written into the system's own database with the outcome each
    // would have had alone, the code lookups and inserts of many rows travelling together.
    struct BatchRow {
        QStringList fields;     // the record fields as the row is written
        bool generated = false; // its code made here
        bool refused = false;
    };
    void writeBatch(const RowWriter& write, bool makesCodes, const std::vector<QStringList>& rows);
    void flushBatch(const RowWriter& write, bool makesCodes, std::vector<BatchRow>& pending);
    void showRefused();
    void showWritten();
    QString targetConnectionString() const;

    const ImportKind* kind_;
    // The window's connection to the system's own database: opened by each run, kept until
    // the window closes; the code lookups read through it.
    db::Connection system_;
    ui::ProgressYield* yield_ = nullptr;
};

} // namespace sysmaint
