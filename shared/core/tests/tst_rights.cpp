/*
 * Checks how stored rights are loaded into a SignInContext and how they decide which functions,
 * programs and menu entries are open. Each area has two texts: a flag, and a detail text whose
 * character n, counted from 1, decides function n. The loading tests insert rows through a
 * CoreFixture connection, call LoadUserRights and inspect the context; others set the texts
 * directly or compare the menu with the rights catalogue. Message boxes are recorded in log.
 * RequireFunction and RequireProgramStart take no context and go by the shared ctx, so their tests
 * must set it first.
 */
#include "corefixture.h"

#include "shared/core/session/menutable.h"
#include "shared/core/session/rights.h"

#include <QtTest>

using namespace orvane;

class TestRights : public QObject {
    Q_OBJECT
    MessageLog log;

    // Inserts the two rows a user's rights come from: one with the administrator mark and area
    // flags, one with the detail texts. Values are bound rather than pasted into the statement, so
    // a name with an apostrophe is stored as it is. An empty QVariant leaves a detail without a
    // value.
    static void addUser(db::Connection& c, const QString& user, const QString& admin, const QVariant& detail0,
                        const QVariant& detail1)
    {
        // The flags are the same for each user: '0' for one area and ' 2 ' for the other, with
        // blanks so that trimming on load shows. The flags of other areas are not set.
        c.exec(QStringLiteral(R"(insert into "使用者資料" ("使用者","管理者","製版作業權限","生產管理權限")
                                values (?, ?, '0', ' 2 '))"),
               {user, admin});
        c.exec(QStringLiteral(R"(insert into "使用者資料明細" ("使用者","製版作業細部","生產管理細部") values (?, ?, ?))"),
               {user, detail0, detail1});
    }

private slots:
    // Qt Test calls init before each test slot and each data row. The tests count boxes from zero,
    // so install has to start with an empty list.
    void init() { log.install(); }

    void functionAllowed_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("allowed");
        const QString s = QStringLiteral("1101");
        QTest::newRow("1101 first") << s << 1 << true;
        QTest::newRow("1101 second") << s << 2 << true;
        QTest::newRow("1101 third refused") << s << 3 << false;
        QTest::newRow("1101 fourth") << s << 4 << true;
        // A position past the end of a non-empty text is allowed, so a text shorter than the
        // area's list of functions does not close the later ones. An empty text, in contrast,
        // refuses.
        QTest::newRow("1101 beyond the string") << s << 9 << true;
        QTest::newRow("empty string refuses") << QString() << 1 << false;
        QTest::newRow("zero refuses") << QStringLiteral("0") << 1 << false;
    }
    void functionAllowed()
    {
        QFETCH(QString, detail);
        QFETCH(int, n);
        QFETCH(bool, allowed);
        QCOMPARE(FunctionAllowed(detail, n), allowed);
    }

    void areaOpenAndAdministrator()
    {
        QVERIFY(!AreaOpen(QStringLiteral("0")));
        // Only "0" closes an area here; an empty flag counts as open. For a user without rows it
        // is therefore the empty detail text that refuses, not the flag.
        QVERIFY(AreaOpen(QString()));
        QVERIFY(AreaOpen(QStringLiteral("1")));
        QVERIFY(AreaOpen(QStringLiteral("2")));
        QVERIFY(IsAdministrator(QStringLiteral("王"), QStringLiteral("王")));
        // Two empty names are equal but must not count as an administrator; otherwise a context
        // with nobody signed in would have full rights.
        QVERIFY(!IsAdministrator(QString(), QString()));
        QVERIFY(!IsAdministrator(QStringLiteral("王"), QStringLiteral("李")));
        QVERIFY(!IsAdministrator(QString(), QStringLiteral("李")));
    }

    void loadsStoredRightsTrimmed()
    {
        CoreFixture f;
        db::Connection c = f.open();
        addUser(c, QStringLiteral("李四"), QStringLiteral("N"), QStringLiteral(" 1101 "), QVariant());
        // The employee is found by name: 員工姓名 equals the user name, and 員工代號 becomes
        // CurrentEmployeeCode.
        c.exec(QStringLiteral(R"(insert into "員工資料" ("員工代號","員工姓名") values ('E02','李四'))"));
        SignInContext s = f.context();
        // CurrentUser selects the rows, so it has to be set before LoadUserRights is called.
        s.CurrentUser = QStringLiteral("李四");
        LoadUserRights(s);
        QVERIFY(log.boxes.empty());
        QCOMPARE(s.CurrentEmployeeCode, QStringLiteral("E02"));
        // Flag and detail are loaded independently: this area is closed by "0" although its detail
        // text is "1101".
        QCOMPARE(s.AreaRight[Area::製版作業], QStringLiteral("0"));
        QCOMPARE(s.AreaRight[Area::生產管理], QStringLiteral("2"));
        QCOMPARE(s.AreaRight[Area::系統維護], QString());
        QCOMPARE(s.DetailRights[Area::製版作業], QStringLiteral("1101"));
        QCOMPARE(s.DetailRights[Area::生產管理], QString()); // missing value: every function refused
        QVERIFY(!FunctionAllowed(s.DetailRights[Area::生產管理], 1));
    }

    void administratorGetsEverything()
    {
        CoreFixture f;
        db::Connection c = f.open();
        addUser(c, QStringLiteral("老闆"), QStringLiteral("Y"), QStringLiteral("000"), QStringLiteral("0"));
        SignInContext s = f.context();
        // The administrator is recognised by CurrentAdmin being equal to CurrentUser, so both are
        // set before loading.
        s.CurrentUser = s.CurrentAdmin = QStringLiteral("老闆");
        LoadUserRights(s);
        // The stored "000" and "0" are replaced by twenty '1' characters, and so are the areas for
        // which nothing was stored.
        for (int a = 0; a < kAreaCount; ++a)
            if (a != Area::基本資料)
                QCOMPARE(s.DetailRights[size_t(a)], QString(20, u'1'));
        // This area is the exception: eight '1' characters and a closing '0', so position 9 is
        // refused by the text even for the administrator.
        QCOMPARE(s.DetailRights[Area::基本資料], QStringLiteral("111111110"));
        QVERIFY(FunctionAllowed(s.DetailRights[Area::生產管理], 1));
        QCOMPARE(s.AreaRight[Area::製版作業], QStringLiteral("0")); // flags stay as stored
    }

    void userWithoutRowsHasNothing()
    {
        CoreFixture f;
        db::Connection c = f.open();
        addUser(c, QStringLiteral("老闆"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("1"));
        // The same context is used for both sign-ins on purpose. The caller resets the names and
        // the employee code; the flags and detail texts of the first user must be cleared by
        // LoadUserRights itself.
        SignInContext s = f.context();
        s.CurrentUser = s.CurrentAdmin = QStringLiteral("老闆");
        LoadUserRights(s);
        // Then a user without any row signs in: the administrator's rights do not linger.
        s.CurrentUser = QStringLiteral("nobody");
        s.CurrentAdmin.clear();
        s.CurrentEmployeeCode.clear();
        LoadUserRights(s);
        for (int a = 0; a < kAreaCount; ++a) {
            QCOMPARE(s.AreaRight[size_t(a)], QString());
            QVERIFY(!FunctionAllowed(s.DetailRights[size_t(a)], 1));
        }
        QVERIFY(s.CurrentEmployeeCode.isEmpty()); // no employee of that name, nothing reported
        QVERIFY(log.boxes.empty());
    }

    void nameWithApostropheFindsItsOwnRows()
    {
        CoreFixture f;
        db::Connection c = f.open();
        addUser(c, QStringLiteral("O'Neil"), QStringLiteral("N"), QStringLiteral("10"), QStringLiteral("1"));
        // The second user is a decoy: a lookup that ended the name at the apostrophe would find
        // "O" and load "01" instead of "10".
        addUser(c, QStringLiteral("O"), QStringLiteral("N"), QStringLiteral("01"), QStringLiteral("1"));
        SignInContext s = f.context();
        s.CurrentUser = QStringLiteral("O'Neil");
        LoadUserRights(s);
        QCOMPARE(s.DetailRights[Area::製版作業], QStringLiteral("10"));
    }

    void unreachableDatabaseIsReportedOnce()
    {
        SignInContext s;
        // The folder does not exist, so the database cannot be opened.
        s.ConnectionString = BuildConnectionString(QString(), QStringLiteral("/nonexistent/"));
        s.CurrentUser = QStringLiteral("李四");
        LoadUserRights(s);
        // The whole list of titles is compared, so a second box from a later read would fail the
        // test.
        QCOMPARE(log.titles(), QStringList{QStringLiteral("取得系統相關設定資料錯誤")});
        QCOMPARE(log.boxes[0].icon, MessageIcon::Critical);
        // After a failed load the detail text must still refuse; a failure must not open
        // functions.
        QVERIFY(!FunctionAllowed(s.DetailRights[0], 1));
    }

    void refusalMessage()
    {
        // Position 1 of "1001" passes without a box; position 2 is '0' and brings up exactly one.
        ctx.DetailRights[Area::基本資料] = QStringLiteral("1001");
        QVERIFY(RequireFunction(Area::基本資料, 1));
        QVERIFY(log.boxes.empty());
        QVERIFY(!RequireFunction(Area::基本資料, 2));
        QCOMPARE(log.boxes.size(), size_t(1));
        QCOMPARE(log.boxes[0].text, QStringLiteral("你的權限無法使用該項功能!"));
        QCOMPARE(log.boxes[0].title, QStringLiteral("訊息"));
        QCOMPARE(log.boxes[0].icon, MessageIcon::Exclamation);
    }

    // A program's start asks the right of the menu entries that start it, as the menu
    // tests them; one allowed entry is enough; a program no entry starts needs none.
    void programStart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("allowed");
        // Bankbook stands at position 6 of its area, and the sixth character of "111110" is '0'.
        QTest::newRow("Bankbook refused at 6") << "Bankbook" << Area::基本資料 << "111110" << false;
        QTest::newRow("Bankbook, empty string") << "Bankbook" << Area::基本資料 << "" << false;
        QTest::newRow("Bankbook allowed at 6") << "Bankbook" << Area::基本資料 << "000001" << true;
        // Position 6 lies past the end of "1", so the rule for short texts lets the program start.
        QTest::newRow("Bankbook, shorter string") << "Bankbook" << Area::基本資料 << "1" << true;
        QTest::newRow("Companycard refused at 1") << "Companycard" << Area::系統維護 << "0111" << false;
        QTest::newRow("Companycard allowed") << "Companycard" << Area::系統維護 << "1000" << true;
        QTest::newRow("Personnelbook in the submenu") << "Personnelbook" << Area::薪資作業 << "11110" << false;
        QTest::newRow("Vendinvoice refused at 6") << "Vendinvoice" << Area::其它管理 << "111110" << false;
        QTest::newRow("Vendinvoice allowed at 6") << "Vendinvoice" << Area::其它管理 << "000001" << true;
        QTest::newRow("Clientinvoice refused at 5") << "Clientinvoice" << Area::其它管理 << "111101" << false;
        QTest::newRow("Phrasebook from Jobdesk, position 4") << "Phrasebook" << Area::基本資料 << "11101111" << false;
        QTest::newRow("Invoprint from Jobdesk, 發票 1") << "Invoprint" << Area::發票作業 << "01" << false;
        QTest::newRow("Itemnames is guarded by no entry") << "Itemnames" << Area::基本資料 << "" << true;
    }
    void programStart()
    {
        QFETCH(QString, program);
        QFETCH(int, area);
        QFETCH(QString, detail);
        QFETCH(bool, allowed);
        SignInContext c;
        c.CurrentUser = QStringLiteral("李四");
        // The other areas keep their empty texts, which refuse, so another menu entry for the same
        // program cannot let it through unnoticed.
        c.DetailRights[size_t(area)] = detail;
        QCOMPARE(ProgramStartAllowed(c, program), allowed);
        // The administrator passes whatever the strings say.
        c.CurrentAdmin = c.CurrentUser;
        QVERIFY(ProgramStartAllowed(c, program));
    }

    void areaFlagFromDetail_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("flag");
        // The flag sums up the detail text: "0" without any '1', "1" when no '0' stands beside the
        // ones, "2" for a mixture. In "1x1" the x is ignored, which leaves two ones and gives "1".
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("none") << "0000" << "0";
        QTest::newRow("all") << "1111" << "1";
        QTest::newRow("some") << "1011" << "2";
        QTest::newRow("one") << "1" << "1";
        QTest::newRow("other characters count as neither") << "1x1" << "1";
    }
    void areaFlagFromDetail()
    {
        QFETCH(QString, detail);
        QFETCH(QString, flag);
        QCOMPARE(AreaFlagFromDetail(detail), flag);
    }

    // The catalogue's shape: every position of an area guards something by a caption of
    // its own; the columns and captions of an area.
    void catalogueShape()
    {
        for (const RightsArea& a : RightsCatalog) {
            QVERIFY(a.positionCount > 0);
            // The list starts afresh for each area, so a caption must be unique within its area
            // but may return in another.
            QStringList captions;
            for (int n = 0; n < a.positionCount; ++n) {
                const QString caption = QString::fromUtf16(a.positions[n].caption);
                QVERIFY2(!caption.isEmpty() && !QString::fromUtf16(a.positions[n].target).isEmpty(),
                         qPrintable(QString::fromUtf16(a.name)));
                QVERIFY2(!captions.contains(caption), qPrintable(caption));
                captions << caption;
            }
        }
        const RightsArea& pay = RightsCatalog[Area::薪資作業];
        QCOMPARE(QString::fromUtf16(pay.boxCaption), QStringLiteral("人事薪資"));
        QCOMPARE(QString::fromUtf16(pay.boxColumn), QStringLiteral("薪資作業"));
        QCOMPARE(QString::fromUtf16(pay.flagColumn), QStringLiteral("薪資作業權限"));
        QCOMPARE(QString::fromUtf16(pay.detailColumn), QStringLiteral("薪資作業細部"));
        QCOMPARE(QString::fromUtf16(pay.positions[0].caption), QStringLiteral("薪資發放作業"));
        QCOMPARE(QString::fromUtf16(pay.positions[0].target), QStringLiteral("Paydesk"));
        const RightsPlace listPrices = CatalogPlaceOf(Guarded::Program, QStringLiteral("Listprices"));
        QCOMPARE(listPrices.area, int(Area::基本資料));
        QCOMPARE(listPrices.position, 5);
        // Itemnames has no place in the catalogue, which is why programStart expects it to start
        // even with an empty detail text.
        QVERIFY(!CatalogPlaceOf(Guarded::Program, QStringLiteral("Itemnames")).found());
    }

    // Every menu entry stands at the area and position whose catalogue entry guards the
    // program or window it opens; every catalogue position has its menu entry.
    void menuFollowsTheCatalogue()
    {
        int entries = 0;
        // QVERIFY2 and QCOMPARE return from the lambda alone, so a failing entry is recorded and
        // the entries after it are still checked.
        auto check = [&](int area, const MenuAction& a, const QString& where) {
            if (a.kind == ActionKind::None || a.kind == ActionKind::Back)
                return;
            ++entries;
            const RightsArea& ra = RightsCatalog.at(size_t(area));
            // rightPos counts from 1 and the array from 0. This check must come before the access
            // below, which would otherwise read outside the positions.
            QVERIFY2(a.rightPos >= 1 && a.rightPos <= ra.positionCount, qPrintable(where));
            const RightsPosition& p = ra.positions[a.rightPos - 1];
            QCOMPARE(p.kind == Guarded::Program, a.kind == ActionKind::Program);
            QCOMPARE(QString::fromUtf16(p.target), a.target);
        };
        for (const MenuPage& page : MenuPages()) {
            // A page's area number must equal its index in MenuPages, worked out here from the
            // element's address.
            QCOMPARE(page.area, int(&page - MenuPages().data()));
            for (const MenuAction& a : page.items)
                check(page.area, a, page.name + a.caption);
        }
        for (const AreaMenu& m : AreaMenus())
            for (const MenuAction& a : m.entries)
                check(m.area, a, m.title + a.caption);
        int positions = 0;
        for (const RightsArea& a : RightsCatalog)
            positions += a.positionCount;
        // Checking entries one by one cannot reveal a catalogue position that has no entry; adding
        // such a position makes these totals differ.
        QCOMPARE(entries, positions);
    }

    void programStartRefusal()
    {
        // The reset matters: refusalMessage leaves "1001" in 基本資料, and Bankbook's position 6 lies
        // past the end of that text, so the start would be allowed.
        ctx = SignInContext{};
        ctx.CurrentUser = QStringLiteral("李四");
        QVERIFY(!RequireProgramStart(QStringLiteral("Bankbook")));
        QCOMPARE(log.boxes.size(), size_t(1));
        QCOMPARE(log.boxes[0].text, QStringLiteral("你的權限無法使用該項功能!"));
        QCOMPARE(log.boxes[0].title, QStringLiteral("訊息"));
        QCOMPARE(log.boxes[0].icon, MessageIcon::Exclamation);
    }
};

QTEST_GUILESS_MAIN(TestRights)
#include "tst_rights.moc"
