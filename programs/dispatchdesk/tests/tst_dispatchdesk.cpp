// The Dispatchdesk window on the offscreen platform: add mode at start, the plate-line
// lookup and its fill, the plant and customer entries, the save with its checks and mark,
// a rename, a delete of a note gone meanwhile, Esc; and the delivery note's page model.
#include "dispatchfixture.h"

#include "programs/dispatchdesk/frmdispatchdesk.h"
#include "programs/dispatchdesk/rptdeliverynote.h"

#include "shared/core/values/clock.h"
#include "shared/core/exchange.h"
#include "shared/core/records/companycard.h"
#include "shared/recordform/program.h"
#include "shared/testing/documents.h"
#include "shared/testing/fit.h"
#include "shared/testing/modal.h"
#include "shared/testing/recordwindow.h"

#include "platform/grid/listgrid.h"
#include "platform/report/document.h"
#include "platform/report/fit.h"
#include "platform/report/render.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using dispatchdesk::frmDispatchdesk;
using dispatchdesk::rpt送版單;

using recordtest::edit;
using testing::MsgResponder;

namespace {

const QDateTime kNow(QDate(2024, 5, 10), QTime(10, 0)); // ROC 1130510

grid::ListGrid* list(QDialog& d, const char* name)
{
    return testing::find<grid::ListGrid>(&d, QString::fromUtf8(name));
}

// Grid rows count from 1, so the loop includes rowCount() itself.
QStringList column(grid::ListGrid* g, int col)
{
    QStringList out;
    for (int r = 1; r <= g->rowCount(); ++r)
        out << g->text(r, col);
    return out;
}

// Chooses plate line `row` of the only waiting job in the lookup.
void choosePlateLine(frmDispatchdesk* w, int row)
{
    testing::ModalDriver dialogs;
    // The answer has to be queued before the click, because the lookup is modal and is driven
    // while click() is still running.
    dialogs.next(QStringLiteral("frm製版輔助視窗_送版"), [row](QDialog& d) {
        grid::ListGrid* lines = list(d, "MSHFlexGrid2");
        lines->setCurrentRow(row);
        lines->setFocus();
        testing::press(lines, Qt::Key_Return);
    });
    w->scmd工單單號->click();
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

} // namespace

class TestDispatchdesk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { orvane::ConnectWindowLayer(); }
    // The default date and the drawn number follow the clock. With 2024-05-10 fixed, a new note is
    // dated 1130510 and the first number of the month is 113050001.
    void init() { orvane::SetFixedNow(kNow); }
    void cleanup() { orvane::SetFixedNow(QDateTime()); }

    void opensInAddModeAndTakesAPlateLine()
    {
        DispatchFixture f;
        f.note(QStringLiteral("113040007"), 0);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmDispatchdesk>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Dispatchdesk"));
        QCOMPARE(w->FormMode(), orvane::kModeAdd);
        // The boxes belong to a new note, yet the current key is that of the note already stored.
        QCOMPARE(w->CurrentKey(), QStringLiteral("113040007"));
        QCOMPARE(edit(w.get(), "txt日期")->text(), QStringLiteral("1130510"));
        // 單號 is drawn at the save and 序 comes from the lookup, so both are closed to typing; a job
        // number may still be typed by hand.
        QVERIFY(edit(w.get(), "txt單號")->isReadOnly());
        QVERIFY(edit(w.get(), "txt序")->isReadOnly());
        QVERIFY(!edit(w.get(), "txt工單單號")->isReadOnly());
        // Focus can settle only once events have run, so this check is retried instead of made
        // once.
        QTRY_COMPARE(QApplication::focusWidget(), edit(w.get(), "txt工單單號"));
        QCOMPARE(w->cbo附樣->count(), 1);

        // The lookup lists the waiting job and its lines with a gripper size only.
        QStringList jobs, lines;
        testing::ModalDriver dialogs;
        // Escape leaves the lookup without a choice. The grids are read inside the handler because
        // the dialog is open only while it runs.
        dialogs.next(QStringLiteral("frm製版輔助視窗_送版"), [&](QDialog& d) {
            jobs = column(list(d, "MSHFlexGrid1"), 0);
            keep(&d, QStringLiteral("frm製版輔助視窗_送版"));
            lines = column(list(d, "MSHFlexGrid2"), 1);
            testing::press(&d, Qt::Key_Escape);
        });
        w->scmd工單單號->click();
        QCOMPARE(jobs, QStringList{"113050001"});
        QCOMPARE(lines, (QStringList{"1", "3"}));
        QCOMPARE(edit(w.get(), "txt工單單號")->text(), QString()); // no choice changes nothing

        // The remark is typed before the choice to show that taking a plate line leaves it alone.
        edit(w.get(), "txt備註")->setText(QStringLiteral("保留"));
        choosePlateLine(w.get(), 1);
        QCOMPARE(edit(w.get(), "txt工單單號")->text(), QStringLiteral("113050001"));
        QCOMPARE(edit(w.get(), "txt序")->text(), QStringLiteral("1"));
        QCOMPARE(edit(w.get(), "txt版數")->text(), QStringLiteral("3")); // 2 + 1 + ""
        QCOMPARE(edit(w.get(), "txt廠商代號")->text(), QStringLiteral("P01"));
        QCOMPARE(w->lbl廠商簡稱->text(), QStringLiteral("永豐"));
        // The seeded plate line holds just the plant's code and short name; fax and address come
        // from 廠商資料 through the code P01.
        QCOMPARE(edit(w.get(), "txt傳真號碼")->text(), QStringLiteral("02-2222"));
        QCOMPARE(edit(w.get(), "txt地址")->text(), QStringLiteral("新北市一路"));
        QCOMPARE(w->lbl客戶簡稱->text(), QStringLiteral("大同"));
        QCOMPARE(edit(w.get(), "txt品名")->text(), QStringLiteral("月刊"));
        QCOMPARE(edit(w.get(), "txt備註")->text(), QStringLiteral("保留"));
        keep(w.get(), QStringLiteral("frmDispatchdesk"));
        // A line whose plant is unknown: empty phone and fax.
        choosePlateLine(w.get(), 2);
        QCOMPARE(edit(w.get(), "txt序")->text(), QStringLiteral("3"));
        QCOMPARE(edit(w.get(), "txt聯絡電話")->text(), QString());
        QCOMPARE(edit(w.get(), "txt傳真號碼")->text(), QString());
    }

    void plantAndCustomerEntries()
    {
        DispatchFixture f;
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = recordtest::openWindow<frmDispatchdesk>();
        // Return is what resolves an entry: setting the text alone leaves code, label and address
        // as they were.
        auto enter = [&](const char* box, const QString& t) {
            QLineEdit* e = edit(w.get(), box);
            e->setFocus();
            e->setText(t);
            testing::press(e, Qt::Key_Return);
        };
        enter("txt廠商代號", QStringLiteral("永豐")); // a short name finds the code
        QCOMPARE(edit(w.get(), "txt廠商代號")->text(), QStringLiteral("P01"));
        QCOMPARE(edit(w.get(), "txt地址")->text(), QStringLiteral("新北市一路"));
        // The two dialogs are queued in the order they will open: ZZ matches no plant and then no
        // customer, so each entry falls back to its lookup, which is left without a choice.
        dialogs.next(QStringLiteral("frm廠商輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        dialogs.next(QStringLiteral("frm客戶輔助視窗"), [](QDialog& d) { testing::press(&d, Qt::Key_Escape); });
        enter("txt廠商代號", QStringLiteral("ZZ"));
        // Leaving the plant lookup without a choice empties the code and all that was filled from
        // P01, so no old address stays beside an unknown plant.
        for (const char* b : {"txt廠商代號", "txt聯絡電話", "txt傳真號碼", "txt地址"})
            QCOMPARE(edit(w.get(), b)->text(), QString());
        QCOMPARE(w->lbl廠商簡稱->text(), QString());
        enter("txt客戶代號", QStringLiteral("ZZ"));
        // The customer entry differs from the plant entry: the typed code stays and just the short
        // name is emptied.
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QStringLiteral("ZZ"));
        QCOMPARE(w->lbl客戶簡稱->text(), QString());
        enter("txt客戶代號", QStringLiteral("美華"));
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QStringLiteral("C02"));
        // Typing into a resolved code drops the short name at once, before Return, so the label
        // cannot name a customer the code no longer stands for.
        testing::type(edit(w.get(), "txt客戶代號"), QStringLiteral("x"));
        QCOMPARE(w->lbl客戶簡稱->text(), QString());
    }

    void saveChecksAddAndEdit()
    {
        DispatchFixture f;
        MsgResponder boxes;
        testing::ModalDriver dialogs;
        auto w = recordtest::openWindow<frmDispatchdesk>();
        edit(w.get(), "txt客戶代號")->setText(QStringLiteral("C01")); // typed, never resolved
        boxes.expect(QStringLiteral("「客戶」、「廠商」欄位不可為空白!"));
        testing::press(w.get(), Qt::Key_F8);
        // C01 is a real code, yet the save empties the box because no Return had resolved it to a
        // short name. The plant is empty too, and one message covers both.
        QCOMPARE(edit(w.get(), "txt客戶代號")->text(), QString());
        choosePlateLine(w.get(), 1);
        // Year 113, month 13, day 01: seven digits as required, but no such month.
        edit(w.get(), "txt日期")->setText(QStringLiteral("1131301"));
        boxes.expect(QStringLiteral("「日期」輸入錯誤!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().icon, QStringLiteral("exclamation"));
        // An empty date passes the check, unlike a wrong one.
        edit(w.get(), "txt日期")->setText(QString());
        boxes.expect(QStringLiteral("資料儲存完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("資料更新"));
        // After an add the window stays on the saved note in edit mode, and the box shows the
        // number drawn during the save.
        QCOMPARE(w->FormMode(), orvane::kModeEdit);
        QCOMPARE(edit(w.get(), "txt單號")->text(), QStringLiteral("113050001"));
        // The empty date is stored as an empty string, not as null: a null would come back as the
        // text 'null'.
        QCOMPARE(f.scalar(R"(select coalesce("日期", 'null') from "送版資料")").toString(), QString());
        QCOMPARE(f.mark(1), QStringLiteral("Y"));
        // Edit: the plate line is locked; the mark stays.
        QVERIFY(edit(w.get(), "txt工單單號")->isReadOnly());
        QVERIFY(edit(w.get(), "txt序")->isReadOnly());
        QVERIFY(!w->scmd工單單號->isEnabled());
        edit(w.get(), "txt備註")->setText(QStringLiteral("改"));
        // An update asks first and reports afterwards, where an add just reports; the expected
        // boxes are answered in this order.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("資料更新完畢!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(f.mark(1), QStringLiteral("Y"));
        QCOMPARE(f.scalar(R"(select "備註" from "送版資料")").toString(), QStringLiteral("改"));
    }

    void renameOntoATakenNumber()
    {
        DispatchFixture f;
        f.note(QStringLiteral("113050001"), 1);
        f.note(QStringLiteral("113050002"), 3);
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmDispatchdesk>();
        w->EnterEditMode();
        // Of the two stored notes, edit mode opens on the one with the higher number.
        QCOMPARE(w->CurrentKey(), QStringLiteral("113050002"));
        // Unlocking the number asks for its own confirmation, apart from the one at the save.
        boxes.expect(QStringLiteral("確定修改單號?"), ui::Answer::Yes);
        w->UnlockKeyForRename();
        edit(w.get(), "txt單號")->setText(QStringLiteral("113050001"));
        // The number is already taken by the other note, so the save is refused after the user has
        // confirmed it.
        boxes.expect(QStringLiteral("確定更新此筆資料?"), ui::Answer::Yes).expect(QStringLiteral("單號重複!"));
        testing::press(w.get(), Qt::Key_F8);
        QCOMPARE(boxes.last().title, QStringLiteral("更新錯誤"));
        // The refused rename must leave the note under its old number.
        QCOMPARE(f.scalar(R"(select count(*) from "送版資料" where "單號" = '113050002')").toInt(), 1);
    }

    void deleteOfANoteGoneMeanwhile()
    {
        DispatchFixture f;
        f.note(QStringLiteral("113050001"), 3);
        db::Connection c = f.open();
        // The fixture's note() does not mark the line, so the state a real save would leave is set
        // by hand.
        c.exec(R"(update "製版明細" set "送版" = 'Y' where "序" = 3)");
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmDispatchdesk>();
        w->EnterEditMode();
        // Another connection deletes the note while the window still shows it.
        c.exec(R"(delete from "送版資料")");
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("此筆資料已不存在, 無法刪除!"));
        testing::press(w.get(), Qt::Key_F3);
        // A delete that finds no note must not release the line either: the mark stays 'Y'.
        QCOMPARE(f.mark(3), QStringLiteral("Y"));
        // A note that is there: deleted, its line waiting again.
        f.note(QStringLiteral("113050002"), 3);
        w->EnterEditMode();
        // This was the last note, so a third box follows the usual two and tells the user to add a
        // record first.
        boxes.expect(QStringLiteral("確定要刪除此筆資料?"), ui::Answer::Yes)
            .expect(QStringLiteral("資料刪除完畢!"))
            .expect(QStringLiteral("資料庫無任何資料, 請先新增資料!"));
        testing::press(w.get(), Qt::Key_F3);
        QCOMPARE(f.mark(3), QStringLiteral("N"));
    }

    // A new note with nothing typed closes without a question.
    void escClosesAtOnce()
    {
        DispatchFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmDispatchdesk>();
        testing::press(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(boxes.count(), 0);
    }

    void deliveryNote()
    {
        DispatchFixture f;
        // The two dates try the mask ###/##/## with a two-digit and a three-digit year: 0920115
        // prints as 92/01/15, without its leading zero, and 1000117 as 100/01/17.
        f.note(QStringLiteral("113050001"), 1, QStringLiteral("0920115"));
        f.note(QStringLiteral("113050002"), 3, QStringLiteral("1000117"), QStringLiteral("GONE"), QStringLiteral("GONE"));
        f.note(QStringLiteral("113050003"), 3);
        orvane::CompanyCard company;
        company.name = QStringLiteral("東方製版");
        company.address = QStringLiteral("台北市");
        // A single print takes its number from the second argument and ignores the first, so the
        // odd -8 below has no effect.
        auto run = [&company](const QString& from, const QString& to, orvane::PrintRange kind) {
            orvane::PrintRequest request = orvane::PrintRequest::codes(from, to);
            if (kind == orvane::PrintRange::Single)
                request = orvane::PrintRequest::single(to);
            else if (kind == orvane::PrintRange::All)
                request = orvane::PrintRequest::all();
            rpt送版單 r(request);
            r.setCompany(company);
            return r.run();
        };
        report::Document one = run(QStringLiteral("-8"), QStringLiteral("113050001"), orvane::PrintRange::Single);
        QCOMPARE(one.pages.size(), size_t(1));
        // The size is in twips, 1440 to the inch: 30 cm comes to 17008.
        QCOMPARE(one.paper, QSize(17008, 7936));
        const report::Page& p = one.pages[0];
        QCOMPARE(p.text(QStringLiteral("txt日期")), QStringLiteral("92/01/15"));
        keep(one, QStringLiteral("rpt送版單"));
        // The company card has no phone or fax here, so just the two captions print.
        QCOMPARE(p.text(QStringLiteral("txt公司電話")), QStringLiteral("TEL：　FAX："));
        QCOMPARE(p.text(QStringLiteral("txt廠商全銜")), QStringLiteral("永豐印刷廠"));
        QCOMPARE(p.text(QStringLiteral("txt客戶全銜")), QStringLiteral("大同印刷股份有限公司"));
        const QStringList cut = testing::cutTexts(one); // every caption whole
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
        // The bounds compare as text, so zzzzzzzzz lies above every number and the range runs from
        // 113050002 to the last note, one page for each.
        report::Document range = run(QStringLiteral("113050002"), QStringLiteral("zzzzzzzzz"), orvane::PrintRange::Range);
        QCOMPARE(range.pages.size(), size_t(2));
        QCOMPARE(range.pages[0].text(QStringLiteral("txt單號")), QStringLiteral("113050002"));
        QCOMPARE(range.pages[0].text(QStringLiteral("txt日期")), QStringLiteral("100/01/17"));
        // A customer without a row in 客戶資料 leaves the full name blank but does not keep the note
        // from printing, unlike the customer option of the query panel.
        QCOMPARE(range.pages[0].text(QStringLiteral("txt客戶全銜")), QString());
        QCOMPARE(range.pages[1].text(QStringLiteral("txt單號")), QStringLiteral("113050003"));
    }

    // Every column at its longest: names, address, numbers and remark wrap, the rows below
    // move down, and the note still prints whole on its own page.
    void deliveryNoteAtLongestValues()
    {
        DispatchFixture f;
        testing::fillLongestRows(f.data);
        rpt送版單 r(orvane::PrintRequest::all());
        db::Connection c = f.open();
        // The heading comes from the company row in the database, not from a short card made by
        // hand as in the test above.
        r.setCompany(orvane::RequireCompanyCard(c));
        const report::Document doc = r.run();
        keep(doc, QStringLiteral("rpt送版單_最長"));
        // Boxes that grow push the rows below them down; the note must still end on the page it
        // began on.
        QCOMPARE(doc.pages.size(), size_t(1));
        const QStringList faults = report::fitFaults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Phone numbers of their 19 characters have nowhere to wrap.
        c.exec(R"(update "送版資料" set "聯絡電話" = ?, "傳真號碼" = ?)", {QStringLiteral("(02)2345-6789#12345"), QStringLiteral("0223456789012345678")});
        // A new report is made because the changed rows have to be read again. Both number boxes
        // are 2070 twips wide and shrink their text to fit.
        rpt送版單 typed(orvane::PrintRequest::all());
        typed.setCompany(orvane::RequireCompanyCard(c));
        const QStringList phones = report::fitFaults(typed.run());
        QVERIFY2(phones.isEmpty(), qPrintable(phones.join(u'\n')));
    }

    void printPanelFindsNothing()
    {
        DispatchFixture f;
        MsgResponder boxes;
        auto w = recordtest::openWindow<frmDispatchdesk>();
        testing::press(w.get(), Qt::Key_F4);
        // F4 opens the print panel with its first option already chosen.
        QCOMPARE(w->chosenPrintOption(), 0);
        // The fixture stores no notes of its own, so the print ends with this message instead of a
        // preview without pages.
        boxes.expect(QStringLiteral("資料庫中沒有符合條件的資料!"));
        w->StartPrint(QStringLiteral("預覽列印"));
        QCOMPARE(boxes.last().icon, QStringLiteral("information"));
    }
};

// These tests make real windows and therefore need a full QApplication.
QTEST_MAIN(TestDispatchdesk)
#include "tst_dispatchdesk.moc"
