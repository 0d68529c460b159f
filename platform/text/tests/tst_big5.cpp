/*
 * Checks Big5 counting, truncation and text files, and the delimited reader and writer built on
 * them. Qt Test fills a table from a slot ending in _data and runs the slot of the plain name once
 * per row. The file tests work in temporary folders that are removed when the slot ends, and they
 * look at the raw bytes on disk as well as at what the readers return.
 */
#include "platform/text/big5.h"
#include "platform/text/delimited.h"

#include <QTemporaryDir>
#include <QDir>
#include <QtTest>

class TestBig5 : public QObject {
    Q_OBJECT
private slots:
    void length_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << QStringLiteral("abc") << 3;
        // Two bytes for "ab" and two for each Chinese character.
        QTest::newRow("chinese") << QStringLiteral("ab中文") << 6;
        // This blank is a double-byte character of its own, not the one-byte ASCII space.
        QTest::newRow("full-width blank") << QStringLiteral("　") << 2;
        // No Big5 form (emoji, a Latin letter with a diacritic): counts as its "?".
        QTest::newRow("emoji") << QStringLiteral("a😀") << 2;
        QTest::newRow("no big5 form") << QStringLiteral("ŉ") << 1;
    }
    void length()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(text::big5Length(text), bytes);
    }

    void truncate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("limit 4") << QStringLiteral("ab中文") << 4 << QStringLiteral("ab中");
        // The first Chinese character brings the count to 4 and the second would make it 6, so one
        // byte of the limit stays unused.
        QTest::newRow("limit 5 drops crossing char") << QStringLiteral("ab中文") << 5 << QStringLiteral("ab中");
        QTest::newRow("exact fits whole") << QStringLiteral("ab中文") << 6 << QStringLiteral("ab中文");
        QTest::newRow("one chinese limit 1") << QStringLiteral("中") << 1 << QString();
        QTest::newRow("limit 0") << QStringLiteral("abc") << 0 << QString();
        QTest::newRow("negative limit") << QStringLiteral("abc") << -3 << QString();
        QTest::newRow("shorter text") << QStringLiteral("ab") << 10 << QStringLiteral("ab");
        // The emoji is two UTF-16 units but counts one byte. With "b" the limit of 2 is reached
        // after three units, and the surrogate pair stays whole.
        QTest::newRow("emoji counts one") << QStringLiteral("😀b中") << 2 << QStringLiteral("😀b");
    }
    void truncate()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(text::truncateToBytes(text, limit), expected);
    }

    void fileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.DSN"));
        // The CR LF pairs must come back unchanged: neither the writer nor the reader opens its
        // file in text mode, so no line end is converted.
        const QString content = QStringLiteral("[ODBC]\r\nDBQ=\\\\伺服器\\資料\\Orvane.mdb\r\n");
        QVERIFY(text::writeBig5File(path, content));
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QCOMPARE(bytes.size(), text::big5Length(content)); // really Big5, not UTF-8
        QCOMPARE(text::readBig5File(path).value(), content);
        // A missing file has no value at all, which sets it apart from an empty file with its
        // empty text.
        QVERIFY(!text::readBig5File(dir.filePath(QStringLiteral("missing"))).has_value());
    }

    // What goes into a line and comes back out of it.
    void delimited_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << QStringList{"A", "B", ";", "C", "D"} << "A,B,;,C,D";
        QTest::newRow("comma quoted") << QStringList{"x,y", "z"} << "\"x,y\",z";
        QTest::newRow("inch mark stays") << QStringList{"3\"", "1500"} << "3\",1500";
        // The opening quote and the doubled first inner quote put three quotes at the front of the
        // line.
        QTest::newRow("leading quote") << QStringList{"\"a\" b"} << "\"\"\"a\"\" b\"";
        // The line break inside the quotes does not end the record, and the comma at the end
        // stands for the empty second entry.
        QTest::newRow("line break") << QStringList{"一\r\n二", ""} << "\"一\r\n二\",";
        // Two commas separate three empty entries and are enough to make the line a record instead
        // of a blank line.
        QTest::newRow("empty entries") << QStringList{"", "", ""} << ",,";
    }
    void delimited()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, line);
        QCOMPARE(text::delimitedLine(entries), line);
        const std::vector<QStringList> back = text::readDelimited(text::toBig5(line + "\r\n"));
        QCOMPARE(int(back.size()), 1);
        // An unquoted inch mark reads back as written too.
        QCOMPARE(back[0], entries);
    }

    void delimitedFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        text::DelimitedWriter w;
        QVERIFY(w.open(path));
        QVERIFY(w.writeRecord({"客戶", "0.5"}));
        QVERIFY(w.writeRecord({"廠商"}));
        // The close has to come before the reading below: until then the records are in the part
        // file and not under this name.
        QVERIFY(w.close());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text::toBig5("客戶,0.5\r\n廠商\r\n"));
        // Three things at once: the mark selects UTF-8, a bare LF separates the records, and the
        // last record has no line end.
        const auto rows = text::readDelimited(QByteArray("\xEF\xBB\xBF") + QString("甲,\"乙\"\n丙").toUtf8());
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0], (QStringList{"甲", "乙"}));
        QCOMPARE(rows[1], (QStringList{"丙"}));
        // The same writer is used again; with no record written, the earlier content gives way to
        // an empty file.
        QVERIFY(w.open(path));
        QVERIFY(w.close());
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // Bytes that are not Big5 (nor UTF-8 after its mark) are the decoder's error, a lead
    // byte left without its second byte at the end among them; so is a NUL in the text.
    void decodeErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("big5");      // fromBig5's verdict
        QTest::addColumn<bool>("delimited"); // readDelimited's verdict
        QTest::addColumn<QString>("text");   // what fromBig5 gives
        const QByteArray chinese = text::toBig5(QStringLiteral("客戶,台北"));
        QTest::newRow("big5") << chinese << true << true << QStringLiteral("客戶,台北");
        QTest::newRow("lone lead byte at the end") << chinese + "\xA4" << false << false
                                                   << QStringLiteral("客戶,台北\uFFFD");
        // A blank cannot be the second byte of a Big5 character, so only the lead byte becomes
        // U+FFFD and the blank survives.
        QTest::newRow("lead byte before a blank") << QByteArray("a\xA4 b") << false << false << QStringLiteral("a\uFFFD b");
        // The expected text comes from fromBig5 itself, so this row tests the two verdicts and not
        // the text.
        QTest::newRow("utf-8 without its mark") << QStringLiteral("甲,乙").toUtf8() << false << false
                                                << text::fromBig5(QStringLiteral("甲,乙").toUtf8());
        QByteArray utf16("\xFF\xFE");
        for (QChar c : QStringLiteral("AB,12"))
            utf16 += char(c.unicode()), utf16 += '\0';
        // The Big5 decoder is expected to accept these bytes; the NUL after each character is what
        // makes readDelimited refuse them.
        QTest::newRow("utf-16") << utf16 << true << false << text::fromBig5(utf16);
        // The length is given because reading up to the first NUL would leave only "A,".
        QTest::newRow("nul") << QByteArray("A,\0B", 4) << true << false << QString::fromLatin1("A,\0B", 4);
        // The verdicts are opposite because the mark sends readDelimited to the UTF-8 decoder,
        // while fromBig5 takes the same bytes as Big5.
        QTest::newRow("utf-8 with its mark") << "\xEF\xBB\xBF" + QStringLiteral("甲,乙").toUtf8() << false << true
                                             << text::fromBig5("\xEF\xBB\xBF" + QStringLiteral("甲,乙").toUtf8());
        // E7 opens a three-byte sequence of which only two bytes are there.
        QTest::newRow("bad utf-8 after the mark") << QByteArray("\xEF\xBB\xBF\xE7\x94") << false << false
                                                  << text::fromBig5("\xEF\xBB\xBF\xE7\x94");
    }
    void decodeErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, big5);
        QFETCH(bool, delimited);
        QFETCH(QString, text);
        // Starts as the opposite of the expected verdict, so a call that left ok untouched would
        // fail the comparison.
        bool ok = !big5;
        QCOMPARE(text::fromBig5(bytes, &ok), text);
        QCOMPARE(ok, big5);
        ok = !delimited;
        text::readDelimited(bytes, &ok);
        QCOMPARE(ok, delimited);
    }

    void writerReplacesALinkInsteadOfItsTarget()
    {
        // The linked file lives in a second folder, so the listing at the end shows only what the
        // writer left beside the name.
        QTemporaryDir dir, elsewhere;
        const QString other = elsewhere.filePath("other.txt"), path = dir.filePath("客戶.TXT");
        QFile o(other);
        QVERIFY(o.open(QIODevice::WriteOnly));
        o.write("keep me");
        o.close();
        QVERIFY(QFile::link(other, path));
        text::DelimitedWriter w;
        QVERIFY(w.open(path));
        QVERIFY(w.writeRecord({"甲", "1"}));
        QVERIFY(w.close());
        // isFile follows links, so a link has to be ruled out first for the next check to mean a
        // file of its own.
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo(path).isFile());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text::toBig5("甲,1\r\n"));
        QVERIFY(o.open(QIODevice::ReadOnly));
        QCOMPARE(o.readAll(), QByteArray("keep me"));
        // Nothing else is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"客戶.TXT"});
    }
};

// No application object is created; these slots use only strings, files and folders.
QTEST_APPLESS_MAIN(TestBig5)
#include "tst_big5.moc"
