// The invoice registers on the offscreen platform, both over a fresh database of the test
// engine: the tax and total, the counterparty entries, the save and its checks, rename,
// delete, an edit of an invoice deleted elsewhere, the query panel under a fixed clock and
// the printed lists' page model.
#include "shared/invoiceregister/invoiceregister.h"
#include "shared/invoiceregister/rptinvoicelist.h"

#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/recordform/program.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"
#include "shared/testing/tempdata.h"

#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using orvane::CustomerInvoiceNames;
using orvane::InvoiceRegisterForm;
using orvane::InvoiceRegisterNames;
using orvane::VendorInvoiceNames;
using recordtest::edit;
using testing::MsgResponder;

namespace {

const QDateTime kNow(QDate(2024, 5, 10), QTime(10, 0)); // ROC 1130510

struct Fixture {
    testing::TempDataFolder data;
    Fixture()
    {
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        db::Connection c = data.open();
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","發票稅率") values ('V01','光明',5))");
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","發票稅率") values ('AB01','永豐',0))");
        c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","發票稅率") values ('V03','大AB紙',5))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","發票稅率") values ('C01','大同',5))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱") values ('C02','美華'))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","發票稅率") values ('AB01','永豐',5))");
        c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","發票稅率") values ('C03','大AB紙',5))");
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('東方製版'))");
    }
    db::Connection open() const { return data.open(); }
    QVariant scalar(const QString& sql, const db::Params& p = {}) const
    {
        db::Connection c = open();
        return c.scalar(sql, p);
    }
    // A stored invoice of the register; the counterparty's code and stored short name.
    void invoice(const InvoiceRegisterNames& n, const QString& number, const QString& date, const QString& code = QString(),
                 const QString& name = QString(), double amount = 1000, double tax = 50, double total = 1050) const
    {
        db::Connection c = open();
        c.exec(QStringLiteral(R"(insert into %1 ("發票號碼","發票日期",%2,%3,"金額","發票稅額","發票總額","說明")
                                 values (?, ?, ?, ?, ?, ?, ?, '備'))")
                   .arg(db::q(n.program), db::q(n.codeColumn), db::q(n.nameColumn)),
               {number, date, code, name, amount, tax, total});
    }
    int count(const InvoiceRegisterNames& n) const
    {
        return scalar(QStringLiteral("select count(*) from %1").arg(db::q(n.program))).toInt();
    }
};

std::unique_ptr<InvoiceRegisterForm> openRegister(const InvoiceRegisterNames& n)
{
    auto w = std::make_unique<InvoiceRegisterForm>(n);
    testing::showActive(w.get());
    if (!QTest::qWaitFor([&] { return w->firstActivationDone(); }))
        testing::failTest(QStringLiteral("the window never opened"));
    QCoreApplication::processEvents();
    return w;
}

void enter(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->setText(text);
    testing::press(e, Qt::Key_Return);
}

// With ORVANE_GRAB_DIR set, a window or a laid-out document is kept there to look at.
void keep(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}
void keep(const report::Document& doc, const QString& name)
{
    const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR");
    if (!dir.isEmpty())
        report::writePdf(doc, dir + u'/' + name + QStringLiteral(".pdf"));
}

const InvoiceRegisterNames& namesOf(bool vendor) { return vendor ? VendorInvoiceNames() : CustomerInvoiceNames(); }

void bothRegisters()
{
    QTest::addColumn<bool>("vendor");
    QTest::newRow("Vendinvoice") << true;
    QTest::newRow("Clientinvoice") << false;
}

// The list's column of the key, row by row.
QStringList listed(InvoiceRegisterForm* w)
{
    QStringList keys;
    grid::ListGrid* g = w->resultList();
    for (int r = 1; r <= g->rowCount(); ++r)
        keys << g->text(r, g->columnCount() - 1);
    return keys;
}

// The preview's document of a print of the register as its panel stands.
report::Document previewed(InvoiceRegisterForm* w, testing::ModalDriver& dialogs)
{
    report::Document doc;
    dialogs.next([&](QDialog& d) {
        if (auto* p = qobject_cast<report::PreviewWindow*>(&d))
            doc = p->document();
        d.reject();
    });
    w->StartPrint(QStringLiteral("預覽列印"));
    return doc;
}

QStringList fieldTexts(const report::Document& doc, const QString& field)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        for (const report::Item* it : p.itemsNamed(field))
            out << it->text;
    return out;
}

} // namespace

class TestInvoiceRegister : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    void init() { orvane::SetFixedNow(kNow); }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void tax()
    {
        Fixture f;
        MsgResponder boxes;
        auto w = openRegister(VendorInvoiceNames());
        // No vendor set since the start: no tax.
        enter(w->txt金額, QStringLiteral("700"));
        QCOMPARE(w->txt發票稅額->text(), QStringLiteral("0"));
        QCOMPARE(w->txt發票總額->text(), QStringLiteral("700"));
        QCOMPARE(QApplication::focusWidget(), w->txt發票稅額);
        enter(w->txtCode, QStringLiteral("V01"));
        QCOMPARE(w->TaxRate, 5.0);
        QCOMPARE(QApplication::focusWidget(), w->txt金額);
        enter(w->txt金額, QStringLiteral("1010"));
        QCOMPARE(w->txt發票稅額->text(), QStringLiteral("51")); // 50.5 rounds up
        QCOMPARE(w->txt發票總額->text(), QStringLiteral("1061"));
        enter(w->txt金額, QString());
        QCOMPARE(w->txt發票稅額->text(), QStringLiteral("0"));
        QCOMPARE(w->txt發票總額->text(), QStringLiteral("0"));
        // Leaving the amount by Tab computes nothing.
        w->txt金額->setFocus();
        w->txt金額->setText(QStringLiteral("900"));
        testing::press(w->txt金額, Qt::Key_Tab);
        QCOMPARE(w->txt發票稅額->text(), QStringLiteral("0"));
        QCOMPARE(w->txt發票總額->text(), QStringLiteral("0"));
        // A tax typed by hand gives amount + tax; a total typed after it is saved as typed.
        enter(w->txt金額, QStringLiteral("1000"));
        w->txt發票稅額->selectAll();
        testing::type(w->txt發票稅額, QStringLiteral("40"));
        QCOMPARE(w->txt發票總額->text(), QStringLiteral("1040"));
        w->txt發票總額->setFocus();
        w->txt發票總額->selectAll();
        testing::type(w->txt發票總額, QStringLiteral("1100"));
        w->txt發票號碼->setText(QStringLiteral("AA00000001"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.scalar(R"(select "發票總額" from "Vendinvoice")").toDouble(), 1100.0);
        QCOMPARE(f.scalar(R"(select "發票稅額" from "Vendinvoice")").toDouble(), 40.0);
        QCOMPARE(f.scalar(R"(select "廠商簡稱" from "Vendinvoice")").toString(), QStringLiteral("光明"));
        // The rate survives the add mode that follows the save.
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(w->TaxRate, 5.0);
    }

    void customerTax()
    {
        Fixture f;
        MsgResponder boxes;
        auto w = openRegister(CustomerInvoiceNames());
        enter(w->txtCode, QStringLiteral("C01"));
        QCOMPARE(w->lblName->text(), QStringLiteral("大同"));
        enter(w->txt金額, QStringLiteral("2000"));
        QCOMPARE(w->txt發票稅額->text(), QStringLiteral("100"));
        QCOMPARE(w->txt發票總額->text(), QStringLiteral("2100"));
        enter(w->txtCode, QStringLiteral("美華")); // by short name; its rate is empty
        QCOMPARE(w->txtCode->text(), QStringLiteral("C02"));
        QCOMPARE(w->TaxRate, 0.0);
        enter(w->txt金額, QStringLiteral("2000"));
        QCOMPARE(w->txt發票稅額->text(), QStringLiteral("0"));
        QCOMPARE(w->txt發票總額->text(), QStringLiteral("2000"));
    }

    void openingAndEntries_data() { bothRegisters(); }
    void openingAndEntries()
    {
        QFETCH(bool, vendor);
        const InvoiceRegisterNames& n = namesOf(vendor);
        Fixture f;
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = openRegister(n);
        QCOMPARE(w->windowTitle(), n.program);
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(w->txt發票日期->text(), QStringLiteral("1130510"));
        QCOMPARE(w->txt發票號碼->text(), QString());
        QVERIFY(!w->txt發票號碼->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), w->txt發票號碼);
        QCOMPARE(w->scmdCode->toolTip(), n.buttonTip);
        QVERIFY(!w->button(QStringLiteral("del"))->isEnabled());
        keep(w.get(), n.window);
        QCOMPARE(testing::clippedLabels(w->recordPanel()), QStringList());
        // The exact short name finds the counterparty without the lookup.
        enter(w->txtCode, vendor ? QStringLiteral("光明") : QStringLiteral("大同"));
        QCOMPARE(w->txtCode->text(), vendor ? QStringLiteral("V01") : QStringLiteral("C01"));
        QCOMPARE(w->TaxRate, 5.0);
        QCOMPARE(dialogs.opened(), QStringList());
        // Unknown text: the lookup on it; no choice empties code and name, and the rate.
        const QString lookup = vendor ? QStringLiteral("frm廠商輔助視窗") : QStringLiteral("frm客戶輔助視窗");
        dialogs.next(lookup, [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        enter(w->txtCode, QStringLiteral("ZZ"));
        QCOMPARE(dialogs.opened().size(), 1);
        QCOMPARE(w->txtCode->text(), QString());
        QCOMPARE(w->lblName->text(), QString());
        QCOMPARE(w->TaxRate, 0.0);
        // The button without a choice changes nothing.
        enter(w->txtCode, vendor ? QStringLiteral("V01") : QStringLiteral("C01"));
        dialogs.next(lookup, [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        w->scmdCode->click();
        QCOMPARE(w->lblName->text(), vendor ? QStringLiteral("光明") : QStringLiteral("大同"));
        QCOMPARE(w->TaxRate, 5.0);
        // The button with a choice (the first row) moves on to the amount.
        dialogs.next(lookup, [](QDialog& d) { testing::press(&d, Qt::Key_Return); });
        w->scmdCode->click();
        QCOMPARE(w->txtCode->text(), QStringLiteral("AB01"));
        QCOMPARE(w->focusWidget(), w->txt金額);
        // A code changed after it was confirmed is saved empty.
        w->txtCode->setFocus();
        testing::type(w->txtCode, QStringLiteral("X"));
        QCOMPARE(w->lblName->text(), QString());
        w->txt發票號碼->setText(QStringLiteral("ab12345678"));
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        const QString sql = QStringLiteral("select %1 || '|' || %2 || '|' || \"發票號碼\" from %3")
                                .arg(db::q(n.codeColumn), db::q(n.nameColumn), db::q(n.program));
        QCOMPARE(f.scalar(sql).toString(), QStringLiteral("||ab12345678"));
    }

    void saveChecks_data() { bothRegisters(); }
    void saveChecks()
    {
        QFETCH(bool, vendor);
        const InvoiceRegisterNames& n = namesOf(vendor);
        Fixture f;
        MsgResponder boxes;
        auto w = openRegister(n);
        // Six digits get the leading zero when the box is left.
        w->txt發票日期->setFocus();
        w->txt發票日期->setText(QStringLiteral("990101"));
        w->txt說明->setFocus();
        QCOMPARE(w->txt發票日期->text(), QStringLiteral("0990101"));
        w->txt發票號碼->setText(QStringLiteral("AB00000001"));
        for (const QString& bad : {QStringLiteral("1130230"), QStringLiteral("11302")}) {
            w->txt發票日期->setText(bad);
            boxes.expect(QStringLiteral("「發票日期」日期輸入錯誤!"));
            testing::press(w.get(), Qt::Key_F8);
            QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
            QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        }
        w->txt發票日期->clear();
        boxes.expect(QStringLiteral("「發票號碼」、「發票日期」欄位不可為空白!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
        QCOMPARE(f.count(n), 0);
        // A number that exists: refused, the window keeps its entries in the add mode.
        f.invoice(n, QStringLiteral("AB00000001"), QStringLiteral("1130401"));
        w->txt發票日期->setText(QStringLiteral("1130501"));
        w->txt說明->setText(QStringLiteral("新的"));
        boxes.expect(QStringLiteral("發票號碼重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("儲存錯誤"));
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(w->txt說明->text(), QStringLiteral("新的"));
        QCOMPARE(f.count(n), 1);
    }

    void editRenameDelete_data() { bothRegisters(); }
    void editRenameDelete()
    {
        QFETCH(bool, vendor);
        const InvoiceRegisterNames& n = namesOf(vendor);
        const QString code = vendor ? QStringLiteral("V01") : QStringLiteral("C01");
        Fixture f;
        f.invoice(n, QStringLiteral("AB00000001"), QStringLiteral("1130401"), code, QStringLiteral("舊名"));
        f.invoice(n, QStringLiteral("AB00000002"), QStringLiteral("1130301"), QStringLiteral("GONE"), QStringLiteral("孤"));
        f.invoice(n, QStringLiteral("AA00000009"), QStringLiteral("1130401"), code, QStringLiteral("舊名"));
        MsgResponder boxes;
        auto w = openRegister(n);
        // The newest: the latest date, the highest number.
        QCOMPARE(w->CurrentKey(), QStringLiteral("AB00000001"));
        w->EnterEditMode();
        QCOMPARE(w->txt發票號碼->text(), QStringLiteral("AB00000001"));
        QCOMPARE(w->lblName->text(), vendor ? QStringLiteral("光明") : QStringLiteral("大同")); // from the master
        QCOMPARE(w->txt金額->text(), QStringLiteral("1000"));
        QCOMPARE(w->txt發票總額->text(), QStringLiteral("1050"));
        QCOMPARE(QApplication::focusWidget(), w->txt發票日期);
        // Date order: AB00000002 (113/03) is the first, AA00000009 before AB00000001.
        w->MovePreviousRecord();
        QCOMPARE(w->CurrentKey(), QStringLiteral("AA00000009"));
        w->MovePreviousRecord();
        QCOMPARE(w->CurrentKey(), QStringLiteral("AB00000002"));
        // A counterparty gone from the master: empty fields, the rate kept.
        QCOMPARE(w->txtCode->text(), QString());
        QCOMPARE(w->lblName->text(), QString());
        QCOMPARE(w->TaxRate, 5.0);
        // Rename onto a number that exists: refused, the old row stays.
        boxes.expect(QStringLiteral("確定修改發票號碼?"), ui::Answer::Yes);
        QTest::mousePress(w->txt發票號碼, Qt::LeftButton);
        QVERIFY(w->KeyRenamed());
        w->txt發票號碼->setText(QStringLiteral("AA00000009"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("發票號碼重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        QCOMPARE(f.count(n), 3);
        // A rename that goes through shows the first invoice of the date order.
        w->txt發票號碼->setText(QStringLiteral("AC00000001"));
        w->txt發票日期->setText(QStringLiteral("1130601"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.count(n), 3);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from %1 where \"發票號碼\" = 'AB00000002'").arg(db::q(n.program))).toInt(), 0);
        QCOMPARE(w->CurrentKey(), QStringLiteral("AA00000009"));
        // An edit of an invoice another station deleted meanwhile writes it again.
        f.open().exec(QStringLiteral("delete from %1 where \"發票號碼\" = 'AA00000009'").arg(db::q(n.program)));
        w->txt說明->setText(QStringLiteral("改過"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.scalar(QStringLiteral("select \"說明\" from %1 where \"發票號碼\" = 'AA00000009'").arg(db::q(n.program))).toString(),
                 QStringLiteral("改過"));
        QCOMPARE(w->txt發票號碼->text(), QStringLiteral("AA00000009")); // stays on screen
        // Deleting down to none: both messages, the fields locked.
        f.open().exec(QStringLiteral("delete from %1 where \"發票號碼\" <> 'AA00000009'").arg(db::q(n.program)));
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(f.count(n), 0);
        QVERIFY(w->txt說明->isReadOnly());
        // Esc ends the window at once, without a question.
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // A rename save that shows the first invoice after it reads that invoice with its commit;
    // what it keeps of it is what the next save compares with.
    void renameShowsTheFirstInvoiceReadOnItsCommit_data() { bothRegisters(); }
    void renameShowsTheFirstInvoiceReadOnItsCommit()
    {
        QFETCH(bool, vendor);
        const InvoiceRegisterNames& n = namesOf(vendor);
        const QString code = vendor ? QStringLiteral("V01") : QStringLiteral("C01");
        const bool server = testing::TempDataFolder::onServer();
        Fixture f;
        f.invoice(n, QStringLiteral("AA00000001"), QStringLiteral("1130301"), code, QStringLiteral("舊名"));
        f.invoice(n, QStringLiteral("AB00000001"), QStringLiteral("1130401"), code, QStringLiteral("舊名"));
        MsgResponder boxes;
        auto w = openRegister(n);
        w->EnterEditMode();
        const QString shown = QStringLiteral("AB00000001");
        for (int run = 0; run < 2; ++run) // the display's text is kept on the server from its second run
            w->ShowRecordByKey(shown);
        qint64 before = db::roundTrips();
        w->ShowRecordByKey(shown);
        if (server) // the invoice with its counterparty: one read
            QCOMPARE(db::roundTrips() - before, 1);
        QCOMPARE(w->lblName->text(), vendor ? QStringLiteral("光明") : QStringLiteral("大同"));
        boxes.expect(QStringLiteral("確定修改發票號碼?"), ui::Answer::Yes);
        w->UnlockKeyForRename();
        w->txt發票號碼->setText(QStringLiteral("AB00000002"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        before = db::roundTrips();
        w->SaveRecord();
        // The begin with the check, then the writes with the commit and the first invoice's reads.
        if (server)
            QCOMPARE(db::roundTrips() - before, 2);
        QCOMPARE(f.count(n), 2);
        QCOMPARE(w->CurrentKey(), QStringLiteral("AA00000001"));
        QCOMPARE(w->txt發票號碼->text(), QStringLiteral("AA00000001"));
        QCOMPARE(w->txt發票日期->text(), QStringLiteral("1130301"));
        QCOMPARE(w->txtCode->text(), code);
        QCOMPARE(w->lblName->text(), vendor ? QStringLiteral("光明") : QStringLiteral("大同"));
        QCOMPARE(w->txt金額->text(), QStringLiteral("1000"));
        // Another station changes it: the save asks, 否 shows what is stored.
        f.open().exec(QStringLiteral("update %1 set \"說明\" = '別處' where \"發票號碼\" = 'AA00000001'").arg(db::q(n.program)));
        w->txt說明->setText(QStringLiteral("我的"));
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("這筆資料在您修改期間已被其他工作站變更。\n\n是: 以我的資料覆蓋\n否: 重新讀取 (放棄您的修改)\n"
                                   "取消: 回到編輯, 不寫入任何資料"),
                    ui::Answer::No);
        w->SaveRecord();
        QCOMPARE(w->txt說明->text(), QStringLiteral("別處"));
        QVERIFY(!boxes.failed());
    }

    void query()
    {
        Fixture f;
        const InvoiceRegisterNames& n = VendorInvoiceNames();
        f.invoice(n, QStringLiteral("A100000001"), QStringLiteral("1130301"), QStringLiteral("V01"), QStringLiteral("光明"));
        f.invoice(n, QStringLiteral("A100000002"), QStringLiteral("1130301"), QStringLiteral("AB01"), QStringLiteral("永豐"));
        f.invoice(n, QStringLiteral("A200000001"), QStringLiteral("1130531"), QStringLiteral("V03"), QStringLiteral("大AB紙"));
        f.invoice(n, QStringLiteral("A%00000001"), QStringLiteral("1130415"), QStringLiteral("V01"), QStringLiteral("光明"));
        f.invoice(n, QStringLiteral("A100000000"), QStringLiteral("1130229"), QStringLiteral("V01"), QStringLiteral("光明"));
        f.invoice(n, QStringLiteral("A100000003"), QStringLiteral("1130601"), QStringLiteral("V01"), QStringLiteral("光明"));
        MsgResponder boxes;
        auto w = openRegister(n);
        testing::press(w.get(), Qt::Key_F2);
        // From the first of March (60 days back lies in March) to the end of May, newest first,
        // in boxes 2 and 3 under their captions; box 1 hidden.
        QCOMPARE(w->queryText(2), QStringLiteral("1130301"));
        QCOMPARE(w->queryText(3), QStringLiteral("1130531"));
        QCOMPARE(w->queryLabel(2)->text(), QStringLiteral("起始發票日期:"));
        QCOMPARE(w->queryLabel(3)->text(), QStringLiteral("結束發票日期:"));
        QCOMPARE(listed(w.get()), (QStringList{"A200000001", "A%00000001", "A100000002", "A100000001"}));
        QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("4"));
        keep(w.get(), QStringLiteral("frmVendinvoice_query"));
        // The amounts stand at the right of their cells, as figures line up.
        grid::ListGrid* g = w->resultList();
        for (const char* column : {"金額", "發票稅額", "發票總額"}) {
            const QVariant a = g->view()->model()->index(0, g->columnOf(QString::fromUtf8(column))).data(Qt::TextAlignmentRole);
            QVERIFY2(a.value<Qt::Alignment>() & Qt::AlignRight, column);
        }
        auto run = [&](int option, const QString& text) {
            w->ShowQueryConditions();
            w->queryOption(option)->click();
            w->queryBox(0)->setText(text);
            w->ConfirmQueryCondition();
            return listed(w.get());
        };
        w->ShowQueryConditions();
        keep(w.get(), QStringLiteral("frmVendinvoice_conditions"));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w->queryBox(i)->isVisibleTo(w->conditionFrame()), i != 1);
            QCOMPARE(w->queryLabel(i)->isVisibleTo(w->conditionFrame()), i != 1);
        }
        QCOMPARE(testing::clippedLabels(w->conditionFrame()), QStringList());
        w->CancelQueryCondition();
        QCOMPARE(run(0, QStringLiteral("A1")), (QStringList{"A100000002", "A100000001"}));
        // A typed "_" or "%" stays a wildcard; a quote is only a character.
        QCOMPARE(run(0, QStringLiteral("_1")), (QStringList{"A100000002", "A100000001"}));
        QCOMPARE(run(0, QStringLiteral("%0000000")), (QStringList{"A200000001", "A%00000001", "A100000002", "A100000001"}));
        QCOMPARE(run(0, QStringLiteral("A'")), QStringList());
        QCOMPARE(run(1, QStringLiteral("AB")), (QStringList{"A200000001", "A100000002"}));
        // An empty end date lists nothing.
        w->ShowQueryConditions();
        w->queryBox(3)->clear();
        w->ConfirmQueryCondition();
        QCOMPARE(listed(w.get()), QStringList());
        // A click on the chosen option resets the dates and empties the search text.
        w->ShowQueryConditions();
        w->queryBox(0)->setText(QStringLiteral("AB"));
        w->queryOption(1)->click();
        QCOMPARE(w->queryText(0), QString());
        QCOMPARE(w->queryText(3), QStringLiteral("1130531"));
        w->queryBox(0)->setText(QStringLiteral("AB"));
        w->ConfirmQueryCondition();
        // A row opened from the list, then the panel again: the last criteria run again.
        w->OpenGridRow();
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        testing::press(w.get(), Qt::Key_F2);
        QCOMPARE(w->chosenQueryField(), 1);
        QCOMPARE(w->queryText(0), QStringLiteral("AB"));
        QCOMPARE(listed(w.get()).size(), 2);
        // The add mode resets them.
        testing::press(w.get(), Qt::Key_F1);
        testing::press(w.get(), Qt::Key_F2);
        QCOMPARE(w->chosenQueryField(), 0);
        QCOMPARE(listed(w.get()).size(), 4);
    }

    void print()
    {
        Fixture f;
        const InvoiceRegisterNames& n = VendorInvoiceNames();
        for (int i = 1; i <= 40; ++i)
            f.invoice(n, QStringLiteral("AB%1").arg(i, 8, 10, QChar(u'0')), QStringLiteral("11304%1").arg(10 + i / 3),
                      QStringLiteral("V01"), QStringLiteral("光明"), 1000, 50, 1050);
        f.invoice(n, QStringLiteral("CD00000001"), QStringLiteral("1130420"), QStringLiteral("V01"), QStringLiteral("光明"), 1234567,
                  61728, 1296295);
        f.invoice(n, QStringLiteral("CD00000002"), QStringLiteral("1120101"));
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = openRegister(n);
        testing::press(w.get(), Qt::Key_F4);
        QCOMPARE(w->rangeBox(0)->text(), QStringLiteral("1130301"));
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("1130531"));
        QCOMPARE(w->rangeBox(2)->text(), QString());
        QCOMPARE(w->rangeBox(3)->text(), QStringLiteral("zzzzzzzzzz"));
        // The options only mark the choice; 列印範圍 puts the focus on the first date.
        w->printOption(2)->click();
        QCOMPARE(QApplication::focusWidget(), w->rangeBox(0));
        w->printOption(0)->click();
        QVERIFY(!w->rangeBox(0)->isReadOnly());
        keep(w.get(), QStringLiteral("frmVendinvoice_print"));
        QCOMPARE(testing::clippedLabels(w->printPanel()), QStringList());

        // More than one page: heading and page number on each, count and sums once.
        w->rangeBox(1)->clear();
        report::Document doc = previewed(w.get(), dialogs);
        keep(doc, QStringLiteral("rpt廠商發票明細表"));
        QVERIFY(doc.pageCount() >= 2);
        for (const report::Page& p : doc.pages) {
            QCOMPARE(p.text(QStringLiteral("txt公司名稱")), QStringLiteral("東方製版"));
            QVERIFY(p.contains(QStringLiteral("廠商發票明細表")));
            QCOMPARE(p.text(QStringLiteral("txt頁次")), QString::number(p.number));
            QCOMPARE(p.text(QStringLiteral("txt日期1")), QStringLiteral("113/03/01"));
            QCOMPARE(p.text(QStringLiteral("txt日期2")), QStringLiteral("999/99/99"));
            QCOMPARE(p.text(QStringLiteral("txt印表日期")), QStringLiteral("113/05/10"));
            QCOMPARE(p.contains(QStringLiteral("合　　計：")), p.number == doc.pageCount());
        }
        QCOMPARE(fieldTexts(doc, QStringLiteral("txt發票號碼")).size(), 41);
        QCOMPARE(fieldTexts(doc, QStringLiteral("txt筆數")), QStringList{QStringLiteral("41")});
        QCOMPARE(fieldTexts(doc, QStringLiteral("Field2")), QStringList{QStringLiteral("1,274,567")});
        QCOMPARE(fieldTexts(doc, QStringLiteral("Field4")), QStringList{QStringLiteral("1,338,295")});
        QCOMPARE(fieldTexts(doc, QStringLiteral("txt發票日期")).first(), QStringLiteral("113/04/10"));
        const report::Item* count = doc.pages.back().item(QStringLiteral("txt筆數"));
        QCOMPARE(count->rect.left(), 400 + 1350); // the page's left margin, then the layout's place
        QVERIFY(count->align & Qt::AlignHCenter);

        // The number range: AB… only; box 3 emptied takes every number; an empty start date
        // takes the oldest.
        testing::press(w.get(), Qt::Key_F4);
        w->rangeBox(2)->setText(QStringLiteral("AB"));
        w->rangeBox(3)->setText(QStringLiteral("AB"));
        QCOMPARE(fieldTexts(previewed(w.get(), dialogs), QStringLiteral("txt發票號碼")).size(), 40);
        w->rangeBox(3)->clear();
        w->rangeBox(0)->clear();
        doc = previewed(w.get(), dialogs);
        QCOMPARE(fieldTexts(doc, QStringLiteral("txt發票號碼")).size(), 42);
        QCOMPARE(doc.pages.front().text(QStringLiteral("txt日期1")), QString());
        // Nothing in the ranges.
        w->rangeBox(2)->setText(QStringLiteral("ZZ"));
        boxes.expect(QStringLiteral("查無任何資料!"));
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        // No company row: the print stops in its error box.
        w->rangeBox(2)->clear();
        f.open().exec(R"(delete from "Companycard")");
        boxes.answer(ui::Answer::Ok);
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(boxes.last().title, QStringLiteral("印表錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("critical"));
    }

    void customerList()
    {
        Fixture f;
        const InvoiceRegisterNames& n = CustomerInvoiceNames();
        f.invoice(n, QStringLiteral("AB00000001"), QStringLiteral("1130410"), QStringLiteral("C01"), QStringLiteral("大同"));
        f.invoice(n, QStringLiteral("AB00000002"), QStringLiteral("1130411"), QStringLiteral("C01"), QStringLiteral("大同"));
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = openRegister(n);
        testing::press(w.get(), Qt::Key_F4);
        const report::Document doc = previewed(w.get(), dialogs);
        keep(doc, QStringLiteral("rpt客戶發票明細表"));
        const report::Page& p = doc.pages.front();
        QVERIFY(p.contains(QStringLiteral("客戶發票明細表")));
        QVERIFY(p.contains(QStringLiteral("客　　戶")));
        QCOMPARE(p.item(QStringLiteral("txt客戶簡稱"))->rect.width(), 1350);
        QCOMPARE(p.item(QStringLiteral("txt金額"))->rect.left(), 4230 + 400);
        QCOMPARE(p.item(QStringLiteral("txt說明"))->rect.left(), 8550 + 400); // after the three widened amounts
        QCOMPARE(p.text(QStringLiteral("txt筆數")), QStringLiteral("2"));
        QVERIFY(p.item(QStringLiteral("txt筆數"))->align & Qt::AlignRight);
        QCOMPARE(p.text(QStringLiteral("Field3")), QStringLiteral("100"));
    }
};

QTEST_MAIN(TestInvoiceRegister)
#include "tst_invoiceregister.moc"
