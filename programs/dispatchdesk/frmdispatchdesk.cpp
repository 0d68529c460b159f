/*
 * Runs the entry window for delivery notes on top of RecordForm, which calls the overrides here to
 * fill, check, save, delete, query and print a note. A new note starts from a plate line picked in
 * a lookup, which fills the job, plant, customer and plate count; a stored note is loaded by
 * showRow. The name labels beside the customer and plant codes carry state: a code whose label is
 * empty counts as not chosen, and checkRecord refuses it. Database writes go through WriteNote and
 * ReleaseLineOf, on the connection handed in.
 */
#include "frmdispatchdesk.h"

#include "rptdeliverynote.h"

#include "shared/core/session/context.h"
#include "shared/core/exchange.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/records/finders.h"
#include "shared/core/values/rocdate.h"
#include "shared/lookups/dispatchlookup.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"
#include "shared/recordform/fieldops.h"
#include "shared/core/records/printrange.h"

#include "platform/db/val.h"
#include "platform/report/document.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <optional>

using orvane::TrimBlanks;

namespace dispatchdesk {

namespace {

const QString kTable = QStringLiteral("送版資料");
const QString kKey = QStringLiteral("單號");

int upper(int k) { return orvane::UpperCaseKey(k); }
int digits(int k) { return orvane::FilterKey(k, 1); }


} // namespace

// The constructor calls this in its initialiser list, before the RecordForm base is built, so it
// must not use the widget or any member.
orvane::RecordFormSpec frmDispatchdesk::description()
{
    orvane::RecordFormSpec s =
        orvane::NumberedDocumentSpec(QStringLiteral("Dispatchdesk"), {11100, 7200}, kTable, kKey, 9, QStringLiteral("日期"));
    auto condition = [](const char* option, const char* label, int limit) {
        return orvane::QueryCondition(option, label, limit, 0x3);
    };
    // The position in this list is the option number that BuildNoteQuery switches on: 0 is the
    // note number and 4 the item name. Reordering the list means reordering the cases there.
    s.queryFields = {condition("單　　號", "單　　號:", 9), condition("工單單號", "工單單號:", 9),
                     condition("印 刷 廠", "印  刷  廠:", 20), condition("客戶名稱", "客戶名稱:", 20),
                     condition("品　　名", "品　　名:", 40)};
    s.queryBoxes = orvane::DefaultDateRangeBoxes();
    s.queryKeyFilter = upper;
    s.printOption = 0;
    s.reports = {QStringLiteral("送版單"), QStringLiteral("不列印單價")};
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.openInAddMode = true;
    s.options.afterAdd = orvane::RecordFormOptions::AfterAdd::NewestInEditMode;
    s.options.addSavedTitle = QStringLiteral("資料更新");
    return s;
}

frmDispatchdesk::frmDispatchdesk(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmDispatchdesk"));
    QWidget* panel = recordPanel();
    const int h = 330, bh = 360;
    auto lookupButton = [&](const char* name, const char* tip, int left, int top) {
        return orvane::MakeLookupButton(panel, QString::fromUtf8(name), QString::fromUtf8(tip), {left, top, 330, bh});
    };
    auto nameLabel = [&](const char* name, int left, int top) {
        return orvane::MakeNameLabel(panel, QString::fromUtf8(name), {left, top, 1500, bh});
    };
    // Adds a caption and its box on one row. The caption starts 30 units lower than the box and
    // ends 30 before it: for 單號, 1320 - 60 - 30 gives a width of 1230. An empty caption gets width
    // 0.
    auto tf = [&](const char* column, const char* box, const char* caption, int limit, int capLeft, int top,
                  int boxLeft, int boxWidth) {
        const QString cap = QString::fromUtf8(caption);
        return addTextField(QString::fromUtf8(column), QString::fromUtf8(box), cap, limit,
                            {capLeft, top + 30, cap.isEmpty() ? 0 : boxLeft - capLeft - 30, h}, {boxLeft, top, boxWidth, bh});
    };

    QLineEdit* number = tf("單號", "txt單號", "單　　號:", 9, 60, 120, 1320, 1500);
    QLineEdit* job = tf("工單單號", "txt工單單號", "工單單號:", 9, 3000, 120, 4260, 1200);
    scmd工單單號 = lookupButton("scmd工單單號", "送版視窗", 5490, 120);
    QLineEdit* line = tf("序", "txt序", "", 0, 5850, 120, 5850, 600);
    line->setAlignment(Qt::AlignCenter);
    QLineEdit* date = tf("日期", "txt日期", "日　　期:", 7, 7400, 120, 8660, 1200);
    QLineEdit* plant = tf("廠商代號", "txt廠商代號", "印  刷  廠:", 10, 0, 600, 1320, 1200);
    scmd廠商代號 = lookupButton("scmd廠商代號", "廠商視窗", 2550, 600);
    lbl廠商簡稱 = nameLabel("lbl廠商簡稱", 2910, 600);
    QLineEdit* phone = tf("聯絡電話", "txt聯絡電話", "聯絡電話:", 20, 4500, 600, 5760, 1500);
    QLineEdit* fax = tf("傳真號碼", "txt傳真號碼", "傳真號碼:", 20, 7400, 600, 8660, 1600);
    QLineEdit* address = tf("地址", "txt地址", "地　　址:", 80, 60, 1080, 1320, 9600);
    QLineEdit* customer = tf("客戶代號", "txt客戶代號", "客戶名稱:", 10, 60, 1560, 1320, 1200);
    scmd客戶代號 = lookupButton("scmd客戶代號", "客戶視窗", 2550, 1560);
    lbl客戶簡稱 = nameLabel("lbl客戶簡稱", 2910, 1560);
    QLineEdit* plates = tf("版數", "txt版數", "版　　數:", 10, 4500, 1560, 5760, 1500);
    addCaption(QStringLiteral("lbl附樣"), QStringLiteral("附　　樣:"), {7400, 1590, 1230, h});
    cbo附樣 = new QComboBox(panel);
    cbo附樣->setObjectName(QStringLiteral("cbo附樣"));
    cbo附樣->setEditable(true);
    cbo附樣->setGeometry(ui::twRect(8660, 1560, 1600, bh));
    QLineEdit* item = tf("品名", "txt品名", "品　　名:", 40, 60, 2040, 1320, 6000);
    QLineEdit* arrival = tf("送達時間", "txt送達時間", "送達時間:", 20, 60, 2520, 1320, 3000);
    QLineEdit* remark = tf("備註", "txt備註", "備　　註:", 100, 60, 3000, 1320, 9600);

    field(kKey)->keyFilter = upper;
    field(QStringLiteral("工單單號"))->keyFilter = upper;
    field(QStringLiteral("廠商代號"))->keyFilter = upper;
    field(QStringLiteral("日期"))->keyFilter = digits;
    connect(date, &QLineEdit::editingFinished, date, [date] { date->setText(orvane::PadRocDate(date->text(), 7)); });
    // A code counts as chosen only while its name shows.
    connect(customer, &QLineEdit::textChanged, lbl客戶簡稱, &QLabel::clear);
    // textChanged also fires when code changes the text, so a method that fills a code box has to
    // set the code first and the name after it; the other way round, the new name is wiped at
    // once.
    connect(plant, &QLineEdit::textChanged, lbl廠商簡稱, &QLabel::clear);
    connect(scmd工單單號, &QToolButton::clicked, this, [this] { choosePlateLine(); });
    // The buttons pass false, which opens the lookup without a search text; handleKey passes true,
    // which searches for the typed code first.
    connect(scmd客戶代號, &QToolButton::clicked, this, [this] { chooseCustomer(false); });
    connect(scmd廠商代號, &QToolButton::clicked, this, [this] { choosePlant(false); });

    const QList<QWidget*> order{number, job, line, date, plant, phone, fax, address, customer, plates, cbo附樣, item, arrival, remark};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

frmDispatchdesk::~frmDispatchdesk() = default;

// ---------------------------------------------------------------- entries

void frmDispatchdesk::choosePlateLine()
{
    frm製版輔助視窗_送版 w(QString(), this);
    ui::execModal(w);
    TakePlateLine(w.jobRow(), w.plateRow());
}

// Copies a picked plate line into the boxes: the job row supplies the job number, customer and
// item name, the line row the line number, the plant with its contact data and the plate counts.
void frmDispatchdesk::TakePlateLine(const orvane::LookupRow& job, const orvane::LookupRow& line)
{
    // choosePlateLine does not check how its dialog ended. An empty job number stands for nothing
    // chosen, and the boxes keep what they hold.
    if (TrimBlanks(job[0]).isEmpty())
        return;
    auto t = [](const QString& s) { return TrimBlanks(s); };
    text("txt工單單號")->setText(t(job[0]));
    text("txt序")->setText(orvane::StoredNumberText(db::val(t(line[1]))));
    text("txt廠商代號")->setText(t(line[8]));
    lbl廠商簡稱->setText(t(line[9]));
    text("txt聯絡電話")->setText(t(line[10]));
    text("txt傳真號碼")->setText(t(line[11]));
    text("txt地址")->setText(t(line[12]));
    text("txt客戶代號")->setText(t(job[2]));
    lbl客戶簡稱->setText(t(job[3]));
    // The plate count is the sum of three columns of the line row, and an empty one adds 0: 4, 4
    // and an empty text give 8.
    const QVariant sum = db::val(t(line[4])).toDouble() + db::val(t(line[5])).toDouble() + db::val(t(line[6])).toDouble();
    text("txt版數")->setText(orvane::StoredNumberText(sum));
    text("txt品名")->setText(t(job[4]));
    text("txt日期")->setFocus(Qt::OtherFocusReason);
}

void frmDispatchdesk::chooseCustomer(bool byEnter)
{
    QLineEdit* code = text("txt客戶代號");
    const QString typed = TrimBlanks(code->text());
    orvane::LookupRow r;
    // On Enter an exact match fills the boxes without a dialog; the lookup opens, with the typed
    // text, only when no customer is found.
    if (byEnter)
        r = orvane::FindCustomer(typed, QStringLiteral("依客戶代號取得客戶資料錯誤"));
    if (!byEnter || TrimBlanks(r[0]).isEmpty())
        r = orvane::OpenLookup<frm客戶輔助視窗>(byEnter ? typed : QString(), this).value_or(orvane::LookupRow{});
    // Nothing found or chosen keeps what was typed.
    if (TrimBlanks(r[0]).isEmpty())
        return;
    // Setting the code may clear the label through textChanged, so the name follows it.
    code->setText(TrimBlanks(r[0]));
    lbl客戶簡稱->setText(TrimBlanks(r[1]));
    text("txt版數")->setFocus(Qt::OtherFocusReason);
}

// Unlike chooseCustomer, the Enter path here writes its result back even when it is empty, so an
// unknown code also removes the previous plant's phone, fax and address.
void frmDispatchdesk::choosePlant(bool byEnter)
{
    orvane::LookupRow r;
    if (byEnter) {
        const QString typed = TrimBlanks(text("txt廠商代號")->text());
        r = orvane::FoundOrChosen<frm廠商輔助視窗>(orvane::FindVendorContact(typed), typed, this);
    } else if (const auto chosen = orvane::OpenLookup<frm廠商輔助視窗>(QString(), this)) {
        r = *chosen;
    } else {
        // Closing the lookup that the button opened leaves the plant as it was.
        return;
    }
    // Found, chosen or not: a code that matches nobody empties the five.
    text("txt廠商代號")->setText(TrimBlanks(r[0]));
    lbl廠商簡稱->setText(TrimBlanks(r[1]));
    text("txt聯絡電話")->setText(TrimBlanks(r[2]));
    // Column 3 of the row is not used in this window, so the fax comes from column 4 and the
    // address from column 5.
    text("txt傳真號碼")->setText(TrimBlanks(r[4]));
    text("txt地址")->setText(TrimBlanks(r[5]));
    text("txt聯絡電話")->setFocus(Qt::OtherFocusReason);
}

bool frmDispatchdesk::handleKey(ui::KeyDown& k)
{
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter)
        return false;
    QWidget* f = focusWidget();
    if (f == text("txt客戶代號"))
        chooseCustomer(true);
    else if (f == text("txt廠商代號"))
        choosePlant(true);
    // False is returned on every path, even after a lookup has run, so Enter is never reported as
    // handled here.
    return false;
}

// ---------------------------------------------------------------- modes and display

void frmDispatchdesk::setAddDefaults()
{
    lbl客戶簡稱->clear();
    lbl廠商簡稱->clear();
    // Undoes the locks that lockKeyFields sets for a stored note, so a new note can take a job
    // number.
    orvane::fields::UnlockField(text("txt工單單號"));
    // The line number stays locked while adding too. It is filled from the chosen plate line, not
    // typed.
    lockField(text("txt序"));
    scmd工單單號->setEnabled(true);
    orvane::FillPhraseList(QStringLiteral("B-附樣"), cbo附樣);
    orvane::fields::UnlockControl(cbo附樣);
    text("txt日期")->setText(orvane::TodayRoc());
}

void frmDispatchdesk::focusNewRecord()
{
    QLineEdit* job = text("txt工單單號");
    job->setFocus(Qt::OtherFocusReason);
    job->selectAll();
}

void frmDispatchdesk::afterFirstMode()
{
    // The window is still disabled while its first mode is entered: the new note's focus
    // is given once it takes input again.
    QTimer::singleShot(0, this, [this] {
        // The mode is tested when the timer fires, not when it is set, because it may have changed
        // by then. With this window as the timer's context, the call is dropped if the window is
        // destroyed first.
        if (FormMode() == orvane::kModeAdd)
            focusNewRecord();
    });
}

void frmDispatchdesk::lockKeyFields()
{
    // The plate line of a stored note stays what it was added for.
    lockField(keyBox());
    // WriteNote changes no mark when it updates. If the job or line could be edited here, the old
    // plate line would stay marked Y and the new one would not be marked.
    lockField(text("txt工單單號"));
    lockField(text("txt序"));
    scmd工單單號->setEnabled(false);
}

void frmDispatchdesk::prepareDisplay()
{
    lbl客戶簡稱->clear();
    lbl廠商簡稱->clear();
    orvane::FillPhraseList(QStringLiteral("B-附樣"), cbo附樣);
}

// Loads one stored note into the boxes. Both master rows are fetched before any box is touched, so
// a note whose customer or plant has no master row returns false without leaving the screen half
// filled.
bool frmDispatchdesk::showRow(const db::Connection& conn, const db::Row& row)
{
    const QString key = TrimBlanks(row.text(kKey));
    const db::Rows customer = conn.query(QStringLiteral(R"(select k."客戶代號", k."客戶簡稱" from "客戶資料" k)"
                                                        R"( inner join "送版資料" s on s."客戶代號" = k."客戶代號" where s."單號" = ?)"),
                                         {key});
    if (customer.empty())
        return false;
    const db::Rows plant = conn.query(QStringLiteral(R"(select v."廠商代號", v."廠商簡稱" from "廠商資料" v)"
                                                     R"( inner join "送版資料" s on s."廠商代號" = v."廠商代號" where s."單號" = ?)"),
                                      {key});
    if (plant.empty())
        return false;
    auto t = [&](const char* column) { return TrimBlanks(row.text(QString::fromUtf8(column))); };
    text("txt單號")->setText(t("單號"));
    text("txt工單單號")->setText(t("工單單號"));
    text("txt日期")->setText(t("日期"));
    text("txt聯絡電話")->setText(t("聯絡電話"));
    text("txt傳真號碼")->setText(t("傳真號碼"));
    text("txt地址")->setText(t("地址"));
    text("txt版數")->setText(t("版數"));
    cbo附樣->setEditText(t("附樣"));
    text("txt品名")->setText(t("品名"));
    text("txt送達時間")->setText(t("送達時間"));
    text("txt備註")->setText(t("備註"));
    // 序 is stored as a number, so its value goes through StoredNumberText instead of being trimmed
    // as text like the others.
    text("txt序")->setText(orvane::StoredNumberText(row.value(QStringLiteral("序"))));
    // Code and name both come from the master row fetched above, and each code is set before its
    // name because a changed code clears the label.
    text("txt客戶代號")->setText(TrimBlanks(customer.first().text(0)));
    lbl客戶簡稱->setText(TrimBlanks(customer.first().text(1)));
    text("txt廠商代號")->setText(TrimBlanks(plant.first().text(0)));
    lbl廠商簡稱->setText(TrimBlanks(plant.first().text(1)));
    return true;
}

// ---------------------------------------------------------------- save and delete

void frmDispatchdesk::prepareSave()
{
    QLineEdit* date = text("txt日期");
    // The same padding is connected to editingFinished, but that signal waits for Enter or a loss
    // of focus. A save started by a key while the cursor is still in the date box would miss it.
    date->setText(orvane::PadRocDate(date->text(), 7));
    // A code typed without Enter has no name beside it. It is emptied here, and the name test in
    // checkRecord then refuses the note, so an unconfirmed code is not stored.
    if (lbl客戶簡稱->text().isEmpty())
        text("txt客戶代號")->clear();
    if (lbl廠商簡稱->text().isEmpty())
        text("txt廠商代號")->clear();
}

bool frmDispatchdesk::checkRecord()
{
    // The number is required only when editing; a new note gets its number from drawNumber.
    if (FormMode() == orvane::kModeEdit && TrimBlanks(keyBox()->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("「單號」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        keyBox()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The names are tested, not the codes, because a name shows only after a customer or plant was
    // found, chosen or loaded.
    if (TrimBlanks(lbl客戶簡稱->text()).isEmpty() || TrimBlanks(lbl廠商簡稱->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("「客戶」、「廠商」欄位不可為空白!"), ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
    // CheckRocDate returns 0 for a valid date; with any other result the date box is selected for
    // retyping.
    if (orvane::CheckRocDate(text("txt日期")->text()) != 0) {
        ui::msgBox(QStringLiteral("「日期」輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
        text("txt日期")->setFocus(Qt::OtherFocusReason);
        text("txt日期")->selectAll();
        return false;
    }
    return true;
}

QString frmDispatchdesk::drawNumber(db::Connection& conn)
{
    return orvane::DrawDocumentNumber(conn, dispatchdesk::NoteNumbering());
}

// Collects the boxes as they stand, without trimming; WriteNote does that for each text.
dispatchdesk::Note frmDispatchdesk::noteOnScreen() const
{
    dispatchdesk::Note n;
    n.number = keyBox()->text();
    n.job = text("txt工單單號")->text();
    n.line = text("txt序")->text();
    n.date = text("txt日期")->text();
    n.vendor = text("txt廠商代號")->text();
    n.phone = text("txt聯絡電話")->text();
    n.fax = text("txt傳真號碼")->text();
    n.address = text("txt地址")->text();
    n.customer = text("txt客戶代號")->text();
    n.plates = text("txt版數")->text();
    n.sample = cbo附樣->currentText();
    n.item = text("txt品名")->text();
    n.arrival = text("txt送達時間")->text();
    n.remark = text("txt備註")->text();
    return n;
}

void frmDispatchdesk::writeRecord(db::Connection& conn, const orvane::SaveRequest& s)
{
    dispatchdesk::Note n = noteOnScreen();
    // The key to write comes from the save request, not from the box. In a rename newKey becomes
    // the stored number, while oldKey still finds the row.
    n.number = s.newKey;
    dispatchdesk::WriteNote(conn, n, s.adding, s.oldKey);
}

void frmDispatchdesk::deleteDependents(db::Connection& conn, const QString& key)
{
    // This has to run while the note's row still exists: ReleaseLineOf reads the plate line from
    // that row and does nothing when it is gone.
    dispatchdesk::ReleaseLineOf(conn, key);
}

// ---------------------------------------------------------------- query and print

void frmDispatchdesk::BuildQuerySql()
{
    // Query text 0 is the search text; 1 and 2 are the ends of the date range.
    const dispatchdesk::NoteQuery q = dispatchdesk::BuildNoteQuery(chosenQueryField(), queryText(0), queryText(1), queryText(2));
    setQuery(q.sql, q.params, dispatchdesk::NoteQueryWidths());
}

void frmDispatchdesk::printPanelOpening()
{
    // The choice stays from one opening to the next; its boxes follow it.
    ChoosePrintRange(chosenPrintOption());
}

void frmDispatchdesk::PrintRecords()
{
    // The outcome is kept in these locals and reported after the block, so the wait cursor is gone
    // before a message box opens.
    std::optional<QString> failure;
    bool nothing = false;
    report::Document doc;
    {
        ui::WaitCursor wait;
        setPrintRange();
        try {
            // Declared outside the connection's scope because the layout needs the card after that
            // connection is closed.
            orvane::CompanyCard company;
            {
                db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
                // The rows are counted with the same print request the layout gets, so an empty
                // range ends in the message below without reading the company card or running the
                // report.
                nothing = orvane::CountRows(conn, rpt送版單::rowQuery(printRequest())) == 0;
                if (!nothing)
                    company = orvane::RequireCompanyCard(conn);
            }
            if (!nothing) {
                rpt送版單 layout(printRequest());
                layout.setCompany(company);
                doc = layout.run();
            }
        } catch (const std::exception& e) {
            failure = orvane::describeError(e);
        }
    }
    if (failure) {
        ui::msgBox(*failure, ui::Critical, QStringLiteral("印表錯誤"));
        return;
    }
    if (nothing) {
        ui::msgBox(QStringLiteral("資料庫中沒有符合條件的資料!"), ui::Information, QStringLiteral("訊息"));
        return;
    }
    // Reached only with a finished document, as a failure or an empty range has returned above.
    outputDocument(doc);
}

} // namespace dispatchdesk
