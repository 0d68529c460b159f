// Every program's windows over a shop of longest values: each text shows whole.
#include "shared/testing/fit.h"

#include <QFile>
#include <QtTest>
#include <memory>

class TestFit : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TempDataFolder> data;

private slots:
    void initTestCase()
    {
        data = std::make_unique<testing::TempDataFolder>();
        QVERIFY(data->isValid());
        testing::fillLongestRows(*data);
    }

    void programWindowsFit_data()
    {
        QTest::addColumn<QString>("program");
        QFile list(QStringLiteral(BUILD_DIR "/shipped-programs.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        // The main program, the launcher and the reader of older files are no business
        // programs: Mainpanel's windows have their own check.
        const QStringList others = {QStringLiteral("Mainpanel"), QStringLiteral("Orvane"), QStringLiteral("Jetread")};
        for (const QString& p : QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts))
            if (!others.contains(p))
                QTest::newRow(qPrintable(p)) << p;
    }
    void programWindowsFit()
    {
        QFETCH(QString, program);
        testing::checkFits(program, testing::fitReport(*data, program));
    }
};

QTEST_MAIN(TestFit)
#include "tst_fit.moc"
