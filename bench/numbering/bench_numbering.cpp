// The code proposed for a new customer (MakeNextKey): over codes whose text order is not
// their number order (Z1 … Z3000, whose highest text is Z999), over a run of codes of one
// width (C00001 … C05000) and over a run that grew a digit (K0001 … K0999, K1000 … K2999);
// and the job number drawn (NextDocumentNumber) in a month that holds 9,000 jobs already,
// three times a busy shop's month.
//   bench_numbering [runs]
#include "bench/common/benchshop.h"
#include "bench/common/benchtime.h"

#include "platform/db/db.h"
#include "schema/schema.h"
#include "shared/core/records/numbering.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
    benchtime::Shop shop;
    schema::createDatabaseFor(shop.fillConnectionString);
    db::Connection c = shop.open(), filler = shop.openForFill();
    const auto fill = [&](const QStringList& codes) {
        db::Transaction t(filler);
        filler.exec(QStringLiteral(R"(delete from "客戶資料")"));
        db::Statement ins = filler.prepare(QStringLiteral(R"(insert into "客戶資料" ("客戶代號") values (?))"));
        for (const QString& code : codes)
            ins.exec({code});
        t.commit();
    };
    struct Shape {
        const char* what;
        QStringList codes;
    };
    Shape shapes[3] = {{"3,000 codes Z1 … Z3000", {}}, {"5,000 codes C00001 … C05000", {}},
                       {"3,000 codes K0001 … K0999, K1000 … K2999", {}}};
    for (int i = 1; i <= 3000; ++i)
        shapes[0].codes << QStringLiteral("Z%1").arg(i);
    for (int i = 1; i <= 5000; ++i)
        shapes[1].codes << QStringLiteral("C%1").arg(i, 5, 10, QChar(u'0'));
    for (int i = 1; i <= 2999; ++i)
        shapes[2].codes << QStringLiteral("K%1").arg(i, 4, 10, QChar(u'0'));
    for (const Shape& s : shapes) {
        fill(s.codes);
        QString proposal;
        benchtime::measure(s.what, runs, [&](int) {
            proposal = orvane::MakeNextKey(c, QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), QStringLiteral("C00001"));
        });
        std::printf("  proposed %s\n", qPrintable(proposal));
        benchtime::rowsHandled("codes the proposal looked over",
                               c.scalar(QStringLiteral(R"(select count(*) from "客戶資料")")).toLongLong());
    }

    {
        db::Transaction t(filler);
        db::Statement ins = filler.prepare(QStringLiteral(R"(insert into "製版資料" ("工單單號") values (?))"));
        for (int month = 11; month <= 12; ++month)
            for (int i = 1; i <= 9000; ++i)
                ins.exec({QStringLiteral("114%1%2").arg(month).arg(i, 4, 10, QChar(u'0'))});
        t.commit();
    }
    QString drawn;
    benchtime::measure("job number drawn over a month of 9,000 jobs", runs, [&](int) {
        drawn = orvane::NextDocumentNumber(
            c, {QStringLiteral("製版資料"), QStringLiteral("工單單號"), orvane::DocumentNumbering::Prefix::Month, 4, QString()},
            QDate(2025, 11, 20));
    });
    std::printf("  drawn %s\n", qPrintable(drawn));
    benchtime::rowsHandled("jobs of the month",
                           c.scalar(QStringLiteral(R"(select count(*) from "製版資料" where "工單單號" like '11411%')")).toLongLong());
    return benchtime::benchExitCode();
}
