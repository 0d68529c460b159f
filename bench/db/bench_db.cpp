// Database layer on a realistic data folder: open + keyed read, one-row save transaction,
// prefix search over job numbers. bench_db [data folder] [scale]; the folder is generated
// when it has no database yet.
#include "bench/datagen/datagen.h"
#include "platform/db/db.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

static void report(const char* what, int n, const std::function<void(int)>& f)
{
    std::vector<double> us;
    us.reserve(size_t(n));
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        t.start();
        f(i);
        us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double u : us)
        sum += u;
    std::printf("%-44s n=%5d  median %9.1f us  p95 %9.1f us  mean %9.1f us\n", what, n, us[us.size() / 2],
                us[size_t(double(us.size()) * 0.95)], sum / double(n));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString folder = a.size() > 1 ? a[1] : QDir::temp().filePath(QStringLiteral("orvane-bench"));
    const double scale = a.size() > 2 ? a[2].toDouble() : 1.0;
    const QString path = QDir(folder).filePath(QStringLiteral("Orvane.mdb"));
    if (!QFileInfo::exists(path)) {
        QElapsedTimer t;
        t.start();
        benchdata::generate(folder, benchdata::Volumes().scaled(scale),
                            [](const QString& s) { std::printf("  %s\n", qPrintable(s)); });
        std::printf("generated %s in %.1f s\n", qPrintable(path), double(t.elapsed()) / 1000.0);
    }
    const QString cs = QStringLiteral("Data Source=") + path;
    db::Connection probe = db::Connection::open(cs);
    const int jobs = probe.scalar(QStringLiteral(R"(select count(*) from "製版資料")")).toInt();
    std::printf("database: %s, %d jobs, %d plate lines, %d customers\n", qPrintable(path), jobs,
                probe.scalar(QStringLiteral(R"(select count(*) from "製版明細")")).toInt(),
                probe.scalar(QStringLiteral(R"(select count(*) from "客戶資料")")).toInt());
    const QStringList keys = [&] {
        QStringList k;
        for (const db::Row& r : probe.query(QStringLiteral(R"(select "工單單號" from "製版資料" order by random() limit 500)")))
            k << r.text(0);
        return k;
    }();

    report("open connection + keyed read of a job", 500, [&](int i) {
        db::Connection c = db::Connection::open(cs);
        const db::Rows r = c.query(QStringLiteral(R"(select * from "製版資料" where "工單單號" = ?)"), {keys[i % keys.size()]});
        if (r.empty())
            std::abort();
    });
    report("keyed read of a job with its lines (open conn)", 500, [&](int i) {
        const db::Rows r = probe.query(QStringLiteral(R"(select * from "製版明細" where "工單單號" = ? order by "序")"),
                                       {keys[i % keys.size()]});
        if (r.empty())
            std::abort();
    });
    report("one-row save transaction (open+update+commit)", 200, [&](int i) {
        db::Connection c = db::Connection::open(cs);
        db::Transaction tx(c);
        if (c.exec(QStringLiteral(R"(update "製版資料" set "備註" = ? where "工單單號" = ?)"),
                   {QStringLiteral("bench %1").arg(i), keys[i % keys.size()]}) != 1)
            std::abort();
        tx.commit();
    });
    const QStringList prefixes = {QStringLiteral("1100"), QStringLiteral("11203"), QStringLiteral("10806"), QStringLiteral("113")};
    report("like prefix search over job numbers", 40, [&](int i) {
        probe.query(QStringLiteral(R"(select "工單單號" from "製版資料" where "工單單號" like ? order by "工單單號")"),
                    {prefixes[i % prefixes.size()] + u'%'});
    });
    report("range prefix search over job numbers", 40, [&](int i) {
        const QString p = prefixes[i % prefixes.size()];
        probe.query(QStringLiteral(R"(select "工單單號" from "製版資料" where "工單單號" >= ? and "工單單號" < ? order by "工單單號")"),
                    {p, p + QChar(0xFFFF)});
    });
    return 0;
}
