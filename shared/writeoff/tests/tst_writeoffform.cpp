// The write-off window of Collectdesk and Paymentdesk on the database of the test engine:
// its states, the counterparty box, the open items and their figures, saving through the
// window, the query panel, the print panel and the list's pages; and the two lookups of
// counterparties with an open balance.
#include "shared/writeoff/rptwriteofflist.h"
#include "shared/writeoff/writeoffform.h"

#include "platform/db/tests/connectioncut.h"
#include "platform/grid/listgrid.h"
#include "platform/grid/sheetgrid.h"
#include "platform/report/document.h"
#include "platform/report/render.h"
#include "platform/ui/fit.h"
#include "platform/ui/fonts.h"
#include "shared/core/exchange.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/core/values/clock.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/program.h"
#include "shared/testing/controls.h"
#include "shared/testing/documents.h"
#include "shared/testing/lostcommit.h"
#include "shared/testing/modal.h"
#include "shared/testing/msgresponder.h"
#include "shared/testing/rosterpages.h"
#include "shared/testing/tempdata.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace orvane::writeoff;
using testing::press;

namespace {

// Any name other than "payments" gives Receipts, so a misspelt row would test receipts without a
// complaint.
const WriteOffKind& kindNamed(const QString& k) { return k == u"payments" ? Payments() : Receipts(); }

// Fills the table of the tests that vary by kind alone; each fetches "kind" and passes it to
// kindNamed().
void bothKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Collectdesk") << QStringLiteral("receipts");
    QTest::newRow("Paymentdesk") << QStringLiteral("payments");
}

// Two counterparties with open items of 600 and 800 in 11302 ("A1" 大華), one settled ("B1"
// 小明: its item is paid up), one whose item has no total ("C1" 空白), and a bank.
struct Fixture {
    // The tests declare the fixture before the window, so the window is destroyed first and the
    // data outlives it.
    testing::TempDataFolder data;
    const WriteOffKind& k;
    explicit Fixture(const WriteOffKind& kind) : k(kind)
    {
        // Has to be set before a window or list is made: the list, for one, connects through ctx
        // and not through this fixture.
        orvane::ctx.ConnectionString = data.connectionString();
        orvane::SetGridColors();
        // Year 113 is 2024 - 1911. The expected first number 1130215001, the default dates and the
        // query's first range all follow from this day.
        orvane::SetFixedNow(QDateTime(QDate(2024, 2, 15), QTime(10, 0))); // 1130215
        db::Connection c = data.open();
        c.exec(R"(insert into "Companycard" ("公司名稱") values ('大華製版有限公司'))");
        c.exec(R"(insert into "銀行資料" ("銀行代號","銀行名稱","帳號") values ('B01', '第一銀行', '123'))");
        // D1 gets no item at all. Its name begins with 大 as A1's does, so a lookup for 大 that
        // ignored open items would list it too.
        const struct {
            const char *code, *name;
        } parties[] = {{"A1", "大華"}, {"B1", "小明"}, {"C1", "空白"}, {"D1", "大明"}};
        for (const auto& p : parties) {
            if (k.payments)
                c.exec(R"(insert into "廠商資料" ("廠商代號","廠商簡稱","電話1","聯絡人","結帳日") values (?, ?, '02-1', '王先生', '0'))",
                       {QString::fromUtf8(p.code), QString::fromUtf8(p.name)});
            else
                c.exec(R"(insert into "客戶資料" ("客戶代號","客戶簡稱","電話1","聯絡人") values (?, ?, '02-1', '王先生'))",
                       {QString::fromUtf8(p.code), QString::fromUtf8(p.name)});
        }
        // A1's open sum is 600 + 800 = 1400, the figure from which the expected totals below are
        // worked out.
        item("I1", "A1", 600);
        item("I2", "A1", 800);
        item("I3", "B1", 100, 100);
        // Total and paid are both 100, so nothing is open; with the null total of I4 this gives
        // two items that must not make their party appear as open.
        item("I4", "C1", QVariant());
    }
    void item(const char* number, const char* party, const QVariant& total, double paid = 0) const
    {
        // The total is a QVariant so that an invalid one can be stored as null. A purchase needs a
        // second row in 採購明細, whose 物料名稱 the window shows as the item's text; a receipt item
        // carries its 印件名稱 in the same row.
        db::Connection c = data.open();
        const QString n = QString::fromUtf8(number), p = QString::fromUtf8(party);
        if (k.payments) {
            c.exec(R"(insert into "採購資料" ("採購單號","廠商代號","採購日期","總計","已付金額") values (?, ?, '1130210', ?, ?))",
                   {n, p, total, paid});
            c.exec(R"(insert into "採購明細" ("採購單號","序","物料名稱") values (?, 1, '銅版紙'))", {n});
        } else {
            c.exec(R"(insert into "製版資料" ("工單單號","客戶代號","請款年月","收件日期","印件名稱","總計","已收金額") values (?, ?, '11302', '1130210', '月曆', ?, ?))",
                   {n, p, total, paid});
        }
    }
    double posted(const char* item) const
    {
        // Reads the written-off amount from the item's own row, by the kind's table and column
        // names. The connection is a new one, so a test sees what was committed and not what the
        // window holds.
        const WriteOffTables& t = k.tables;
        return data.open()
            .scalar(QStringLiteral("select %1 from %2 where %3 = ?").arg(db::q(t.posted), db::q(t.itemTable), db::q(t.item)),
                    {QString::fromUtf8(item)})
            .toDouble();
    }
    int documents() const
    {
        // Counts the header rows of the kind, again over a new connection; tests use it to show
        // that a refused save left nothing behind.
        return data.open().scalar(QStringLiteral("select count(*) from %1").arg(db::q(k.tables.header))).toInt();
    }
    // A stored document of A1 (no window): number, date, 合計 and lines of I1 / I2.
    void document(const QString& number, const QString& date, double total, double a1, double a2, double allowance = 0) const
    {
        // Saves through SaveWriteOff, so the items are posted as well as the document stored.
        // Documents add up: two calls with a1 = 50 leave I1 at 100.
        db::Connection c = data.open();
        db::Transaction tx(c);
        HeaderValues h;
        h.insert(k.tables.party, QStringLiteral("A1"));
        h.insert(QStringLiteral("日期"), date);
        h.insert(QStringLiteral("現金"), total);
        h.insert(QStringLiteral("合計"), total);
        // The billing month is the date's first five digits: 1130214 gives 11302.
        h.insert(QStringLiteral("請款年月"), date.left(5));
        // The allowance is not taken off here: 1000 with lines of 600 and 300 leaves 100, even
        // with an allowance of 20 on I2.
        h.insert(k.tables.remainder, total - a1 - a2);
        WriteOffLine l1{QStringLiteral("11302"), QStringLiteral("I1"), 600, 0, 600, a1, 0};
        WriteOffLine l2{QStringLiteral("11302"), QStringLiteral("I2"), 800, 0, 800, a2, allowance};
        SaveWriteOff(c, k.tables, {}, number, h, {l1, l2});
        // The check helpers and the window read over other connections, so the document must be
        // committed before either looks for it.
        tx.commit();
    }
};

std::unique_ptr<WriteOffForm> openWindow(const WriteOffKind& k);

// The window opened on the empty table, then a new document begun.
std::unique_ptr<WriteOffForm> beginAdding(const WriteOffKind& k, testing::MsgResponder& boxes)
{
    // The message comes while the window opens, so it is announced first. This helper therefore
    // suits only a fixture without stored documents; with one stored, tests call openWindow() and
    // press F1 themselves.
    boxes.expect("資料庫無任何資料, 請先新增資料!");
    auto w = openWindow(k);
    press(w.get(), Qt::Key_F1);
    return w;
}

std::unique_ptr<WriteOffForm> openWindow(const WriteOffKind& k)
{
    // Showing the window is not enough: its first document arrives with the first activation, and
    // a test reading the boxes earlier would find them unfilled. With several documents stored,
    // the window opens on the highest number.
    auto w = std::make_unique<WriteOffForm>(k);
    testing::showActive(w.get());
    if (!QTest::qWaitFor([&] { return w->firstActivationDone(); }))
        testing::failTest(QStringLiteral("the window never showed its first document"));
    return w;
}

// Looks a box up by object name, for the boxes that tests name as text, such as the "txt日期" column
// of a data row.
QLineEdit* box(WriteOffForm& w, const QString& name) { return testing::find<QLineEdit>(&w, name); }

void enterCode(WriteOffForm& w, const QString& text)
{
    // The Return key is what makes the window resolve the text to a counterparty; setting the text
    // alone only drops the earlier one, as the end of figures() shows.
    w.txtCode->setFocus();
    w.txtCode->setText(text);
    press(w.txtCode, Qt::Key_Return);
}

// A new document of A1 with its open items (I1 600, I2 800) listed.
std::unique_ptr<WriteOffForm> listOpenItems(const WriteOffKind& k, testing::MsgResponder& boxes)
{
    // The code must be confirmed before the button is clicked: without a confirmed counterparty
    // the click lists nothing, which unknownCode() checks.
    auto w = beginAdding(k, boxes);
    enterCode(*w, QStringLiteral("A1"));
    w->scmd確定請款年月->click();
    return w;
}

void typeInto(QLineEdit* e, const QString& text)
{
    // Selecting all lets the first key replace the old text. Keys are sent, not setText(), because
    // QLineEdit reports textEdited only for a user's input and the totals are to be tested as a
    // clerk would change them.
    e->setFocus();
    e->selectAll();
    testing::type(e, text);
}

QStringList column(grid::SheetGrid* g, int col, int rows)
{
    // Data rows start at 1. The caller gives the number of rows, so tests compare LineCount()
    // separately where the count matters.
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << g->cellText(r, col);
    return out;
}

QStringList listed(WriteOffForm& w)
{
    // Takes the first column of every result row in the order shown, so a comparison checks the
    // sorting along with the contents.
    QStringList out;
    grid::ListGrid* g = w.resultList();
    for (int r = 1; r <= g->rowCount(); ++r)
        out << g->text(r, 0);
    return out;
}

} // namespace

// Every test builds its own Fixture, so none depends on what another stored. Expected messages and
// dialog handlers are queued before the action that raises them, because a modal box blocks the
// test until it is answered.
class TestWriteOffForm : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of all tests, since every one of them opens a window or a dialog.
    void initTestCase() { orvane::ConnectWindowLayer(); }

    // Only counterparties with an open item are listed, each once; a key that matches none
    // of them lists them all.
    void openLookups_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        // Two kinds by five keys, ten rows. "B" matches only the settled B1 and "ZZ" nobody, so
        // both must fall back to the whole open list, which is A1 alone.
        for (const char* k : {"receipts", "payments"})
            for (const char* key : {"", "A", "B", "大", "ZZ"})
                QTest::addRow("%s %s", k, key) << QString::fromUtf8(k) << QString::fromUtf8(key);
    }
    void openLookups()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        Fixture f(kindNamed(kind));
        // A1 now has three open items; a lookup joined to the items without grouping would list it
        // three times.
        f.item("I5", "A1", 50);
        testing::ModalDriver dialogs;
        QStringList codes;
        // Runs inside the modal loop of chooseOpen(), so it has to be queued before the call; it
        // notes the listed codes for the check afterwards, then Return takes the current row.
        dialogs.next([&](QDialog& d) {
            auto* g = testing::find<grid::ListGrid>(&d, QStringLiteral("MSHFlexGrid1"));
            for (int r = 1; r <= g->rowCount(); ++r)
                codes << g->text(r, 0);
            press(&d, Qt::Key_Return);
        });
        const std::optional<orvane::LookupRow> r = f.k.chooseOpen(key, nullptr);
        QCOMPARE(codes, QStringList{"A1"});
        // Checked before the row is read, as an optional without a value must not be dereferenced.
        QVERIFY(r);
        QCOMPARE((*r)[1], QStringLiteral("大華"));
        QCOMPARE((*r)[2], QStringLiteral("02-1"));
        // The dialog's name shows that the kind opened its own lookup and not the other kind's.
        QCOMPARE(dialogs.opened(), QStringList{f.k.payments ? "frm廠商輔助視窗_帳款" : "frm客戶輔助視窗_帳款"});
    }

    void emptyTable_data() { bothKinds(); }
    void emptyTable()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        testing::MsgResponder boxes;
        boxes.expect("資料庫無任何資料, 請先新增資料!");
        auto w = openWindow(f.k);
        QCOMPARE(w->objectName(), f.k.window);
        // With no document there is nothing to reload, delete, save or move to.
        for (const char* b : {"reload", "del", "save", "first", "previous", "next", "last"})
            QVERIFY2(!w->button(QString::fromUtf8(b))->isEnabled(), b);
        // F3 and F8 do nothing while their buttons are off.
        press(w.get(), Qt::Key_F3);
        press(w.get(), Qt::Key_F8);
        // The one message is that of the opening; a question from F3 or a save message from F8
        // would raise the count.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(f.posted("I1"), 0.0);
        testing::keepGrab(w.get(), f.k.program + QStringLiteral("-empty"));

        // No caption or display label stands over another, and the captions padded with
        // blanks start where the others of their column start.
        const QStringList overlaps = ui::fitFaults(w.get()).filter(QStringLiteral("overlaps"));
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral(", "))));
        // Gives the x at which a right-aligned caption begins: the label's right edge less the
        // width of the text as shown. The label's own left edge would say nothing about blanks
        // inside the text.
        auto drawnLeft = [&](const QString& name) {
            auto* l = testing::find<QLabel>(w.get(), name);
            return l->geometry().right() - l->fontMetrics().horizontalAdvance(ui::shownCaption(l));
        };
        const orvane::writeoff::WriteOffTables& t = f.k.tables;
        // Two columns of captions, some of them named after the kind's own fields, so the names
        // are put together from its tables.
        const QStringList columns[] = {
            {QStringLiteral("lbl") + t.key, QStringLiteral("lbl日期"), QStringLiteral("lbl到期日"), QStringLiteral("lbl請款年月"),
             QStringLiteral("lbl備註")},
            {QStringLiteral("lblCap合計"), QStringLiteral("lblCap") + t.remainder, QStringLiteral("lblCap") + t.stillOpen,
             QStringLiteral("lbl現金")}};
        for (const QStringList& column : columns) {
            for (const QString& name : column)
                QVERIFY2(std::abs(drawnLeft(name) - drawnLeft(column.first())) <= 1, qPrintable(name));
        }
    }

    // Add: the counterparty by its short name, its open items, a batch write-off, the save;
    // the window then shows the document with the counterparty and month locked.
    void addAndDisplay_data() { bothKinds(); }
    void addAndDisplay()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        testing::MsgResponder boxes;
        auto w = beginAdding(f.k, boxes);
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        // The number is empty and locked while adding; the save assigns it.
        QVERIFY(w->txtNumber->text().isEmpty());
        QVERIFY(w->txtNumber->isReadOnly());
        QCOMPARE(box(*w, "txt日期")->text(), QStringLiteral("1130215"));
        QCOMPARE(w->focusWidget(), w->txtCode);
        for (QLabel* l : {w->lbl合計, w->lblRemainder, w->lblStillOpen})
            QCOMPARE(l->text(), QStringLiteral("0"));

        // The short name is accepted in place of the code, and the box then holds the code it
        // stands for.
        enterCode(*w, QStringLiteral("大華"));
        QCOMPARE(w->txtCode->text(), QStringLiteral("A1"));
        QCOMPARE(w->lblName->text(), QStringLiteral("大華"));
        w->scmd確定請款年月->click();
        QCOMPARE(w->LineCount(), 2);
        QCOMPARE(column(w->fml明細, 2, 2), (QStringList{"I1", "I2"}));
        // Column 5 is what is still open on each line; column 6, used below, is the amount written
        // off now.
        QCOMPARE(column(w->fml明細, 5, 2), (QStringList{"600", "800"}));
        QCOMPARE(w->lblStillOpen->text(), QStringLiteral("1400"));
        QCOMPARE(w->lblItem->text(), f.k.payments ? QStringLiteral("銅版紙") : QStringLiteral("月曆"));
        QCOMPARE(w->lbl聯絡人->text(), QStringLiteral("王先生"));

        typeInto(box(*w, "txt現金"), QStringLiteral("1000"));
        QCOMPARE(w->lbl合計->text(), QStringLiteral("1000"));
        // The batch spends the 1000 down the lines in order: 600 closes I1 and the remaining 400
        // goes to I2. Nothing of the cash is left, and 1400 - 1000 = 400 stays open.
        w->scmd整批銷帳->click();
        QCOMPARE(column(w->fml明細, 6, 2), (QStringList{"600", "400"}));
        QCOMPARE(w->lblRemainder->text(), QStringLiteral("0"));
        QCOMPARE(w->lblStillOpen->text(), QStringLiteral("400"));
        testing::keepGrab(w.get(), f.k.program + QStringLiteral("-add"));

        boxes.expect("資料儲存完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料儲存"));
        QCOMPARE(f.posted("I1"), 600.0);
        QCOMPARE(f.posted("I2"), 400.0);
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        // The date 1130215 followed by the serial 001, the first of that day.
        QCOMPARE(w->CurrentKey(), QStringLiteral("1130215001"));
        QCOMPARE(w->txtNumber->text(), QStringLiteral("1130215001"));
        QCOMPARE(w->lblName->text(), QStringLiteral("大華"));
        QCOMPARE(w->LineCount(), 2);
        // After the save, column 9 holds the written-off amounts of the stored document.
        QCOMPARE(column(w->fml明細, 9, 2), (QStringList{"600", "400"}));
        // Counterparty and month are fixed once the document is stored, so both boxes and the two
        // buttons that would change the lines are locked.
        QVERIFY(w->txtCode->isReadOnly());
        QVERIFY(box(*w, "txt請款年月")->isReadOnly());
        QVERIFY(!w->scmdCode->isEnabled());
        QVERIFY(!w->scmd確定請款年月->isEnabled());
        QCOMPARE(w->focusWidget(), box(*w, "txt日期"));
        testing::keepGrab(w.get(), f.k.program + QStringLiteral("-shown"));

        // An edit in the grid posts the difference only.
        w->fml明細->setCellText(2, 6, QStringLiteral("300"));
        w->RecomputeLineTotals();
        boxes.expect("資料更新完畢!");
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.posted("I1"), 600.0);
        // 400 was posted and 300 is wanted, so the save must post -100; adding the new amount on
        // top would give 700.
        QCOMPARE(f.posted("I2"), 300.0);
        QCOMPARE(f.documents(), 1);

        // Three boxes in this order: the question, the confirmation, then the message for the
        // table that has just become empty.
        boxes.expect("確定要刪除此筆資料?", ui::Answer::Yes).expect("資料刪除完畢!").expect("資料庫無任何資料, 請先新增資料!");
        // An unsaved edit made just before deleting. The delete must take back the stored 600;
        // taking back the 99 in the grid would leave I1 at 501.
        w->fml明細->setCellText(1, 6, QStringLiteral("99"));
        press(w.get(), Qt::Key_F3);
        QCOMPARE(f.posted("I1"), 0.0);
        QCOMPARE(f.posted("I2"), 0.0);
        QCOMPARE(f.documents(), 0);
    }

    // A code that names nobody opens the lookup on it; Esc keeps the text and the save is
    // refused with the code emptied.
    void unknownCode_data() { bothKinds(); }
    void unknownCode()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        testing::MsgResponder boxes;
        auto w = beginAdding(f.k, boxes);
        testing::ModalDriver dialogs;
        QString listedKey;
        // The handler is tied to the dialog's name, and Esc leaves the lookup without a choice.
        dialogs.next(f.k.payments ? QStringLiteral("frm廠商輔助視窗_帳款") : QStringLiteral("frm客戶輔助視窗_帳款"),
                     [](QDialog& d) { press(&d, Qt::Key_Escape); });
        enterCode(*w, QStringLiteral("ZZ"));
        QCOMPARE(dialogs.opened().size(), 1);
        // The typed text stays for correction, while the empty name shows that no counterparty is
        // confirmed.
        QCOMPARE(w->txtCode->text(), QStringLiteral("ZZ"));
        QVERIFY(w->lblName->text().isEmpty());
        // No confirmed counterparty: no open items either.
        w->scmd確定請款年月->click();
        QCOMPARE(w->LineCount(), 0);
        // The text ZZ is still in the box, yet the save must treat the counterparty as missing,
        // and it empties the box.
        boxes.expect(f.k.requiredMessage);
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QVERIFY(w->txtCode->text().isEmpty());
        QCOMPARE(f.documents(), 0);
    }

    // The due date and the billing month: empty or a real day and month, else refused
    // before anything is written; what passes is stored as typed.
    void dates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // An empty message marks a value that must be saved. Year 113 is the leap year 2024, so
        // 1130230 is one day past the end of February; the wrong lengths test that a date needs
        // seven digits and a month five.
        const struct {
            const char *name, *box, *value, *message;
        } rows[] = {
            {"due date 30 February", "txt到期日", "1130230", "「到期日」日期輸入錯誤!"},
            {"due date of five digits", "txt到期日", "11302", "「到期日」日期輸入錯誤!"},
            {"billing month 13", "txt請款年月", "11313", "「請款年月」日期輸入錯誤!"},
            {"billing month of three digits", "txt請款年月", "113", "「請款年月」日期輸入錯誤!"},
            {"a due date", "txt到期日", "1130301", ""},
            {"no due date", "txt到期日", "", ""},
            {"a billing month", "txt請款年月", "11302", ""},
            {"no billing month", "txt請款年月", "", ""},
        };
        for (const char* kind : {"receipts", "payments"}) {
            for (const auto& r : rows)
                QTest::addRow("%s: %s", kind, r.name) << QString::fromUtf8(kind) << QString::fromUtf8(r.box)
                                                      << QString::fromUtf8(r.value) << QString::fromUtf8(r.message);
        }
    }
    void dates()
    {
        QFETCH(QString, kind);
        QFETCH(QString, boxName);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Fixture f(kindNamed(kind));
        testing::MsgResponder boxes;
        auto w = beginAdding(f.k, boxes);
        // A valid counterparty, so that the date is the only thing the save can object to. No
        // lines are listed; a document is saved without them.
        enterCode(*w, QStringLiteral("A1"));
        // Set directly and not typed, so the value reaches the save unfiltered and the save's own
        // check is what is tested.
        box(*w, boxName)->setText(value);
        boxes.expect(message.isEmpty() ? QStringLiteral("資料儲存完畢!") : message);
        press(w.get(), Qt::Key_F8);
        if (message.isEmpty()) {
            // The box is named "txt" plus the column: "txt到期日" gives 到期日.
            const QString column = boxName.mid(3);
            // coalesce makes an empty date compare equal whether it was stored as null or as an
            // empty text.
            QCOMPARE(f.data.open()
                         .scalar(QStringLiteral("select coalesce(%1, '') from %2").arg(db::q(column), db::q(f.k.tables.header)))
                         .toString(),
                     value);
            return;
        }
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤"));
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        QCOMPARE(f.documents(), 0);
        // The clerk is put back into the wrong box with the text still there to correct.
        QCOMPARE(w->focusWidget(), box(*w, boxName));
        QCOMPARE(box(*w, boxName)->text(), value);
    }

    void bankAndExit_data() { bothKinds(); }
    void bankAndExit()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        testing::MsgResponder boxes;
        auto w = beginAdding(f.k, boxes);
        testing::ModalDriver dialogs;
        // Return in the bank lookup takes the fixture's only bank; the focus then moves on to the
        // cash box.
        dialogs.next(QStringLiteral("frm銀行輔助視窗"), [](QDialog& d) { press(&d, Qt::Key_Return); });
        w->scmdBank->click();
        QCOMPARE(w->txtBank->text(), QStringLiteral("第一銀行"));
        QCOMPARE(w->focusWidget(), box(*w, "txt現金"));
        // The lookup button lists the open counterparties only.
        dialogs.next([](QDialog& d) {
            auto* g = testing::find<grid::ListGrid>(&d, QStringLiteral("MSHFlexGrid1"));
            // Four counterparties are stored, but only A1 has something open.
            QCOMPARE(g->rowCount(), 1);
            press(&d, Qt::Key_Return);
        });
        w->scmdCode->click();
        QCOMPARE(w->lblName->text(), QStringLiteral("大華"));
        QCOMPARE(w->focusWidget(), box(*w, "txt支票金額"));
        // Exit asks; No keeps the window.
        boxes.expect("確定離開系統嗎？", ui::Answer::No);
        w->DispatchToolbarButton(QStringLiteral("exit"));
        QVERIFY(w->isVisible());
        // After No the window must be usable again, toolbar included.
        QVERIFY(w->toolbar()->isEnabled());
    }

    // The two remainders agree: an allowance typed on a line and a retyped cash amount give
    // the same 未銷; "確定" again drops what was typed.
    void figures_data() { bothKinds(); }
    void figures()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        testing::MsgResponder boxes;
        auto w = listOpenItems(f.k, boxes);
        typeInto(box(*w, "txt現金"), QStringLiteral("1000"));
        // The same start as in addAndDisplay(): 600 and 400 written off, nothing of the cash left,
        // 400 open.
        w->scmd整批銷帳->click();
        // An allowance of 100 typed on the second line.
        w->fml明細->setFocus(Qt::MouseFocusReason);
        // Column 7 is the allowance. It is typed with keys and ended with Return so that the
        // grid's own editing path does the recomputing.
        w->fml明細->setCurrentCell(2, 7);
        testing::type(w->fml明細, QStringLiteral("100"));
        press(w->fml明細, Qt::Key_Return);
        QCOMPARE(w->fml明細->cellText(2, 7), QStringLiteral("100"));
        // An allowance uses up no cash, so the remainder stays 0, but it closes part of the item:
        // 1400 - 1000 - 100 = 300.
        QCOMPARE(w->lblRemainder->text(), QStringLiteral("0"));
        QCOMPARE(w->lblStillOpen->text(), QStringLiteral("300"));
        // Typing the same cash again recomputes from the header side, digit by digit; the end
        // result must match the one reached from the grid.
        typeInto(box(*w, "txt現金"), QStringLiteral("1000"));
        QCOMPARE(w->lblRemainder->text(), QStringLiteral("0"));
        QCOMPARE(w->lblStillOpen->text(), QStringLiteral("300"));
        // Letters never reach an amount cell; nothing reaches the listed columns.
        w->fml明細->setCurrentCell(1, 6);
        testing::type(w->fml明細, QStringLiteral("a."));
        QCOMPARE(w->fml明細->cellText(1, 6), QStringLiteral("600"));
        // Column 3 only shows the item's total; the key must leave its 600 alone.
        w->fml明細->setCurrentCell(1, 3);
        testing::type(w->fml明細, QStringLiteral("9"));
        QCOMPARE(w->fml明細->cellText(1, 3), QStringLiteral("600"));
        // The lines are read afresh, so both the batch amounts and the typed allowance are gone.
        w->scmd確定請款年月->click();
        QCOMPARE(column(w->fml明細, 6, 2), (QStringList{"", ""}));
        QCOMPARE(column(w->fml明細, 7, 2), (QStringList{"", ""}));
        // Another code drops the lines.
        w->txtCode->setText(QStringLiteral("A"));
        QCOMPARE(w->LineCount(), 0);
        QVERIFY(w->lblName->text().isEmpty());
    }

    // An amount typed longer than ten characters is cut to its first ten, with a message;
    // the cut applies to the whole-number form, so leading zeros go first.
    void amountCut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("cut");
        for (const char* k : {"receipts", "payments"}) {
            // Starts a row with its name and kind; the values streamed after it fill col, typed,
            // stored and cut in that order.
            auto row = [k](const char* name) -> QTestData& { return QTest::addRow("%s %s", k, name) << QString::fromUtf8(k); };
            row("eleven digits") << 6 << "12345678901" << "1234567890" << true;
            // Twelve characters, so the message comes, but the zeros are dropped before the cut
            // and 12 remains; cutting first would have kept ten zeros and lost the amount.
            row("ten zeros then 12") << 6 << "000000000012" << "12" << true;
            row("ten digits") << 6 << "1234567890" << "1234567890" << false;
            // The minus sign counts as a character: with nine digits it makes exactly ten, which
            // still fits.
            row("minus and nine digits") << 6 << "-123456789" << "-123456789" << false;
            row("leading zeros") << 6 << "007" << "7" << false;
            row("allowance, eleven digits") << 7 << "98765432109" << "9876543210" << true;
        }
    }
    void amountCut()
    {
        QFETCH(QString, kind);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, cut);
        Fixture f(kindNamed(kind));
        testing::MsgResponder boxes;
        auto w = listOpenItems(f.k, boxes);
        w->fml明細->setFocus(Qt::MouseFocusReason);
        // I1 has only 600 open, yet the far larger amounts are kept: the cell limits the length
        // and not the value.
        w->fml明細->setCurrentCell(1, col);
        if (cut)
            boxes.expect("最多只可輸入10個字元!");
        testing::type(w->fml明細, typed);
        press(w->fml明細, Qt::Key_Return);
        QCOMPARE(w->fml明細->cellText(1, col), stored);
        // Nothing pending means that the announced message really appeared; the text in the cell
        // alone would not prove it.
        QCOMPARE(boxes.pending(), 0);
        if (cut) {
            QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
            QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        }
    }

    // The last serial of the day stops the save under the numbering's title; the window stays
    // in the add mode and nothing is written.
    void serialsUsedUp_data() { bothKinds(); }
    void serialsUsedUp()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        // Takes the day's last serial, 999, with all amounts 0, so that I1's posted figure stays 0
        // and any posting by the failed save would show.
        f.document(QStringLiteral("1130215999"), QStringLiteral("1130215"), 0, 0, 0);
        testing::MsgResponder boxes;
        auto w = openWindow(f.k);
        press(w.get(), Qt::Key_F1);
        enterCode(*w, QStringLiteral("A1"));
        // The message's text is not checked, so whatever box comes is answered with Ok and only
        // its title is compared below.
        boxes.answerOthersWith(ui::Answer::Ok);
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, f.k.tables.numberTitle);
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        QCOMPARE(f.documents(), 1);
        QCOMPARE(f.posted("I1"), 0.0);
    }

    // A receipt whose commit went unanswered: looked up on a new connection by what it wrote,
    // it is one document, its items posted once, however often the clerk presses F8.
    void commitUnanswered_data() { testing::lostCommitCases(); }
    void commitUnanswered()
    {
        // This table has no kind: each row says whether the commit reached the server and what the
        // window must then say. The test runs on receipts only.
        QFETCH(bool, reachedServer);
        QFETCH(QString, said);
        if (!testing::TempDataFolder::onServer())
            QSKIP("a server connection only");
        Fixture f(Receipts());
        dbtest::ConnectionCut relay;
        QVERIFY(relay.isValid());
        // Only the window goes through the relay. The fixture keeps its direct connection string,
        // so its counts can still be read after the cut.
        orvane::ctx.ConnectionString = relay.route(f.data.connectionString());
        testing::MsgResponder boxes;
        auto w = listOpenItems(f.k, boxes);
        typeInto(box(*w, "txt現金"), QStringLiteral("1000"));
        w->scmd整批銷帳->click();
        boxes.answerOthersWith(ui::Answer::Ok);
        // Armed just before the save, so that the save's commit and no earlier one is cut.
        relay.arm(dbtest::ConnectionCut::commitMarker(), reachedServer);
        press(w.get(), Qt::Key_F8);
        QVERIFY(relay.cut());
        QCOMPARE(boxes.last().text, said);
        // If the commit arrived, the window must find its document and show it for editing under
        // its number; if not, nothing is stored and it is still adding.
        QCOMPARE(f.documents(), reachedServer ? 1 : 0);
        QCOMPARE(w->FormMode(), reachedServer ? orvane::kModeEdit : orvane::kModeAdd);
        QCOMPARE(w->txtNumber->text(), reachedServer ? QStringLiteral("1130215001") : QString());

        // The second press either updates the document found or makes the save that was lost. Both
        // must end in one document with 600 and 400 posted; a repeated posting would show 1200 and
        // 800.
        press(w.get(), Qt::Key_F8);
        QCOMPARE(f.documents(), 1);
        QCOMPARE(f.posted("I1"), 600.0);
        QCOMPARE(f.posted("I2"), 400.0);
        QCOMPARE(w->txtNumber->text(), QStringLiteral("1130215001"));
    }

    // A number renamed onto an existing one is refused as a duplicate; nothing changes.
    void renameOntoExisting_data() { bothKinds(); }
    void renameOntoExisting()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        // The first document posts 50 on I1, the second 30 on I2. The window opens on the second,
        // which is then renamed onto the first.
        f.document(QStringLiteral("1130214001"), QStringLiteral("1130214"), 100, 50, 0);
        f.document(QStringLiteral("1130215001"), QStringLiteral("1130215"), 100, 0, 30);
        testing::MsgResponder boxes;
        auto w = openWindow(f.k);
        boxes.expect(QStringLiteral("確定修改%1?").arg(f.k.tables.key), ui::Answer::Yes);
        // The number is locked until this question is answered with Yes.
        w->UnlockKeyForRename();
        QVERIFY(w->KeyRenamed());
        w->txtNumber->setText(QStringLiteral("1130214001"));
        // A second change in the same save: if the refusal came after the posting, I2 would stand
        // at 70 instead of 30.
        w->fml明細->setCellText(2, 6, QStringLiteral("70"));
        boxes.expect(f.k.tables.key + QStringLiteral("重複!"));
        press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        QCOMPARE(f.posted("I1"), 50.0);
        QCOMPARE(f.posted("I2"), 30.0);
        QCOMPARE(f.documents(), 2);
    }

    // A document deleted elsewhere: the moves reach its neighbours.
    void movesPastDeleted_data() { bothKinds(); }
    void movesPastDeleted()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        // Three documents on consecutive days, each posting 50 on I1, 150 together.
        for (const char* n : {"1130213001", "1130214001", "1130215001"})
            f.document(QString::fromUtf8(n), QString::fromUtf8(n).left(7), 100, 50, 0);
        testing::MsgResponder boxes;
        auto w = openWindow(f.k);
        press(w.get(), Qt::Key_PageUp);
        QCOMPARE(w->CurrentKey(), QStringLiteral("1130214001"));
        {
            // Deletes the shown document behind the window's back. The inner block closes the
            // connection before the window reads again.
            db::Connection c = f.data.open();
            db::Transaction tx(c);
            DeleteWriteOff(c, f.k.tables, QStringLiteral("1130214001"));
            tx.commit();
        }
        // The window still holds 1130214001, which is gone; the moves compare by number and so
        // find the next higher and the next lower one.
        press(w.get(), Qt::Key_PageDown);
        QCOMPARE(w->CurrentKey(), QStringLiteral("1130215001"));
        press(w.get(), Qt::Key_PageUp);
        QCOMPARE(w->CurrentKey(), QStringLiteral("1130213001"));
        QCOMPARE(boxes.count(), 0);
        // The three postings of 50 less the deleted one.
        QCOMPARE(f.posted("I1"), 100.0);
    }

    void query_data() { bothKinds(); }
    void query()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        // Its month, 11211, lies before the default range, so it should turn up only in the search
        // by billing month.
        f.document(QStringLiteral("1121101001"), QStringLiteral("1121101"), 10, 0, 0);  // before the range
        f.document(QStringLiteral("1130110001"), QStringLiteral("1130110"), 10, 0, 0);
        f.document(QStringLiteral("1130215001"), QStringLiteral("1130215"), 10, 0, 0);
        testing::MsgResponder boxes;
        auto w = openWindow(f.k);
        press(w.get(), Qt::Key_F2);
        // The first entry: every number, 1121201 to 1130229.
        QCOMPARE(w->queryBox(2)->text(), QStringLiteral("1121201"));
        QCOMPARE(w->queryBox(3)->text(), QStringLiteral("1130229"));
        // Newest number first.
        QCOMPARE(listed(*w), (QStringList{"1130215001", "1130110001"}));
        QCOMPARE(w->resultList()->text(1, 1), QStringLiteral("大華"));
        // An empty end date lists nothing; a quote is a plain character.
        w->queryBox(3)->clear();
        w->RunQuery();
        QCOMPARE(listed(*w), QStringList{});
        w->ChooseQueryField(2);
        // No name begins with this text, so the list is empty; a quote taken as part of the
        // statement would end in an error instead.
        w->queryBox()->setText(QStringLiteral("大'"));
        w->RunQuery();
        QCOMPARE(listed(*w), QStringList{});
        // By the short name's beginning.
        w->ChooseQueryField(2);
        w->queryBox()->setText(QStringLiteral("大"));
        w->RunQuery();
        QCOMPARE(listed(*w), (QStringList{"1130215001", "1130110001"}));
        // The billing month: no dates, this month first.
        w->ChooseQueryField(3);
        QCOMPARE(w->queryBox()->text(), QStringLiteral("11302"));
        QVERIFY(!w->queryBox(2)->isVisible());
        // Finds the document of 1121101, which the default dates left out, so no date range is
        // applied to this field.
        w->queryBox()->setText(QStringLiteral("11211"));
        w->RunQuery();
        QCOMPARE(listed(*w), QStringList{"1121101001"});
    }

    // The print panel's choices and the list's pages.
    void print_data() { bothKinds(); }
    void print()
    {
        QFETCH(QString, kind);
        Fixture f(kindNamed(kind));
        // The remainders are 1000 - 600 - 300 = 100, 500 - 100 = 400 and 200; the printed sums
        // below come from these.
        f.document(QStringLiteral("1130214001"), QStringLiteral("1130214"), 1000, 600, 300, 20);
        f.document(QStringLiteral("1130215001"), QStringLiteral("1130215"), 500, 0, 100);
        f.document(QStringLiteral("1130215002"), QStringLiteral("1130215"), 200, 0, 0);
        testing::MsgResponder boxes;
        auto w = openWindow(f.k);
        press(w.get(), Qt::Key_F4);
        // F4 offers the shown document, the highest number, as the single choice and leaves the
        // range open upwards.
        QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("1130215002"));
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("zzzzzzzzzz"));
        testing::keepGrab(w.get(), f.k.program + QStringLiteral("-print"));

        // Runs the list without the print panel. The company is set before run(), because the page
        // header prints its name; the layout itself is gone when the lambda returns, and only the
        // document is kept.
        auto layout = [&](bool byDate, const orvane::PrintRequest& request) {
            WriteOffListLayout l(f.k, byDate, request);
            l.setCompany(orvane::CompanyNamed(QStringLiteral("大華製版有限公司")));
            return l.run();
        };
        // One document by its number.
        report::Document doc = layout(false, orvane::PrintRequest::single(QStringLiteral("1130215001")));
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txt") + f.k.tables.key), QStringList{"1130215001"});
        // A single key stands on both sides of the range line.
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txt日期1")), QStringList{"1130215001"});
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txt日期2")), QStringList{"1130215001"});
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("lbl起迄")), QStringList{"單號起迄："});
        // One date: every document of it.
        doc = layout(true, orvane::PrintRequest::single(QStringLiteral("1130215")));
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txt") + f.k.tables.key), (QStringList{"1130215001", "1130215002"}));
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txt日期1")), QStringList{"113/02/15"});
        // Only the two documents of that day count: 400 + 200.
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txtAMT_S")), QStringList{"600"});
        // All, by number and by date.
        doc = layout(false, orvane::PrintRequest::all());
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txt日期2")), QStringList{"zzzzzzzzzz"});
        QVERIFY(rostertest::fieldTexts(doc, QStringLiteral("txt日期1")).join(QString()).isEmpty());
        // The allowance as the view gives it; amounts through FormatAmount; the total once.
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txt折讓")), (QStringList{"20", "0", "0"}));
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txt合計")), (QStringList{"1,000", "500", "200"}));
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txtAMT_S")), QStringList{"700"});
        testing::keepPdf(doc, f.k.program + QStringLiteral("-list"));
        // The column headings stand apart, each text clear of the next by a blank's width.
        for (int i = 1; i < 8; ++i) {
            // Measures the drawn text and not the label's frame: neighbouring frames touch, so
            // they could not show whether two captions run together. Seven pairs cover the eight
            // headings.
            const QRectF a = report::textExtent(*doc.pages.front().itemsNamed(QStringLiteral("lblCol%1").arg(i)).front());
            const QRectF b = report::textExtent(*doc.pages.front().itemsNamed(QStringLiteral("lblCol%1").arg(i + 1)).front());
            QVERIFY2(a.right() + 60 <= b.left(), qPrintable(QStringLiteral("lblCol%1").arg(i)));
        }
        doc = layout(true, orvane::PrintRequest::all());
        // The open end of seven nines, seen through the date mask.
        QCOMPARE(rostertest::fieldTexts(doc, QStringLiteral("txt日期2")), QStringList{"999/99/99"});

        // "日期" fills label and boxes with the shown document's date and its month, and a
        // new entry into the panel keeps that choice.
        w->reportOption(1)->click();
        QCOMPARE(w->singleKeyLabel()->text(), QStringLiteral("1130215"));
        QCOMPARE(w->rangeBox(0)->text(), QStringLiteral("1130201"));
        // The month's end is always written as 31. 1130231 is no real day, but as the upper bound
        // of a comparison it takes in every day of February.
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("1130231"));
        w->ReturnFromPanel();
        press(w.get(), Qt::Key_F4);
        QCOMPARE(w->chosenReport(), 1);
        QCOMPARE(w->rangeBox(1)->text(), QStringLiteral("1130231"));
        // A range that holds nothing: the print's own message.
        w->ChoosePrintRange(2);
        // Choice 2 is the range. Within it "-9" is an ordinary bound that no document meets, so
        // the print must find nothing rather than take it for a special choice.
        w->rangeBox(0)->setText(QStringLiteral("-9"));
        w->rangeBox(1)->setText(QStringLiteral("-9"));
        boxes.expect("資料庫中沒有符合條件的資料!");
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(boxes.last().title, QStringLiteral("訊息"));
        // Without a company card the print is refused, as every print is, never headed blank.
        f.data.open().exec(R"(delete from "Companycard")");
        w->ChoosePrintRange(1);
        boxes.expect("查無公司基本資料!");
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(boxes.last().title, QStringLiteral("錯誤印表"));
    }
};

// Makes the QApplication that the widgets need and runs the private slots. The .moc file is
// included below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestWriteOffForm)
#include "tst_writeoffform.moc"
