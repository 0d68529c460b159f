/*
 * Pins down three rules for text entry: which keys a numbered field type lets through, how a key
 * is turned into upper case, and how text is cut to a byte limit. The functions are called
 * directly with key codes and strings, so no widget or database is involved. Most cases sit in
 * data tables whose last column is the expected result.
 */
#include "shared/core/values/fields.h"

#include <QtTest>

using namespace orvane;

class TestFields : public QObject {
    Q_OBJECT
private slots:
    // A result of 0 means the key is refused; otherwise it is the key to enter, which may differ
    // from the one pressed.
    void filterKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("result");
        // The UTF-16 code of the character, far above the ASCII range, so a filter that looked
        // only at the low byte would be caught.
        const int zh = QStringLiteral("中").at(0).unicode();
        QTest::newRow("digit type 1") << int('7') << 1 << int('7');
        QTest::newRow("point refused in type 1") << int('.') << 1 << 0;
        QTest::newRow("point passes type 3") << int('.') << 3 << int('.');
        // Type 2 converts as well as filters: 97 goes in and 65 comes out.
        QTest::newRow("a in type 2 is A") << int('a') << 2 << int('A');
        QTest::newRow("digit refused in type 2") << int('5') << 2 << 0;
        QTest::newRow("star type 4") << int('*') << 4 << int('*');
        QTest::newRow("star refused type 3") << int('*') << 3 << 0;
        QTest::newRow("plus type 5") << int('+') << 5 << int('+');
        QTest::newRow("minus type 5") << int('-') << 5 << int('-');
        QTest::newRow("minus type 6") << int('-') << 6 << int('-');
        QTest::newRow("point refused type 6") << int('.') << 6 << 0;
        // Type 7 does not convert case as type 2 does, so only the capital passes and the small
        // letter gives 0.
        QTest::newRow("Y type 7") << int('Y') << 7 << int('Y');
        QTest::newRow("y refused type 7") << int('y') << 7 << 0;
        QTest::newRow("n refused type 7") << int('n') << 7 << 0;
        QTest::newRow("2 type 8") << int('2') << 8 << int('2');
        QTest::newRow("3 refused type 8") << int('3') << 8 << 0;
        QTest::newRow("chinese refused type 1") << zh << 1 << 0;
        QTest::newRow("chinese refused type 2") << zh << 2 << 0;
        QTest::newRow("chinese refused type 7") << zh << 7 << 0;
        QTest::newRow("chinese passes type 0") << zh << 0 << zh;
        QTest::newRow("anything type 9") << int('x') << 9 << int('x');
        QTest::newRow("type 0 lower case unchanged") << int('a') << 0 << int('a');
        // The two control keys must pass unchanged in types 0 to 9, even in those that refuse
        // nearly everything, or the user could neither correct nor confirm an entry. This adds 20
        // rows.
        for (int type = 0; type <= 9; ++type) {
            QTest::addRow("backspace type %d", type) << kKeyBackspace << type << kKeyBackspace;
            QTest::addRow("enter type %d", type) << kKeyEnter << type << kKeyEnter;
        }
    }
    void filterKey()
    {
        QFETCH(int, key);
        QFETCH(int, type);
        QFETCH(int, result);
        QCOMPARE(FilterKey(key, type), result);
    }

    void upperCaseKey()
    {
        QCOMPARE(UpperCaseKey('a'), int('A'));
        QCOMPARE(UpperCaseKey('z'), int('Z'));
        QCOMPARE(UpperCaseKey('A'), int('A'));
        QCOMPARE(UpperCaseKey('5'), int('5'));
        const int zh = QStringLiteral("中").at(0).unicode();
        QCOMPARE(UpperCaseKey(zh), zh);
        // 0xE9 is é, which a general Unicode conversion would turn into 0xC9.
        const int eAcute = 0xE9; // only a to z change
        QCOMPARE(UpperCaseKey(eAcute), eAcute);
    }

    void truncateToBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("result");
        // A Chinese character counts as two bytes and a Latin letter as one, so AB中 is 1+1+2 = 4.
        // Counted in UTF-8 it would be 5 and would not fit.
        QTest::newRow("limit 4") << QStringLiteral("AB中文") << 4 << QStringLiteral("AB中");
        // 文 would take bytes 5 and 6. It is dropped whole, never split, so the result can be
        // shorter than the limit.
        QTest::newRow("limit 5 drops the crossing character") << QStringLiteral("AB中文") << 5 << QStringLiteral("AB中");
        QTest::newRow("exactly the limit") << QStringLiteral("AB中文") << 6 << QStringLiteral("AB中文");
        QTest::newRow("one chinese limit 1") << QStringLiteral("中") << 1 << QString();
        QTest::newRow("limit 0") << QStringLiteral("abc") << 0 << QString();
        // A limit below zero behaves like 0 and gives empty text.
        QTest::newRow("negative limit") << QStringLiteral("abc") << -3 << QString();
        QTest::newRow("shorter text") << QStringLiteral("abc") << 80 << QStringLiteral("abc");
    }
    void truncateToBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, result);
        QCOMPARE(TruncateToBytes(text, limit), result);
    }
};

QTEST_GUILESS_MAIN(TestFields)
#include "tst_fields.moc"
