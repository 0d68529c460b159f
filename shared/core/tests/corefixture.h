#pragma once
// A fresh database from the schema in a temporary data folder, and a sign-in context that
// points at it.
#include "shared/core/session/context.h"
#include "shared/core/session/dsn.h"
#include "shared/core/session/hooks.h"

#include "platform/db/db.h"
#include "schema/schema.h"

#include <QStringList>
#include <QTemporaryDir>
#include <vector>

struct CoreFixture {
    QTemporaryDir dir;
    QString dataFolder = dir.path() + QStringLiteral("/");
    QString dbPath = dataFolder + QLatin1String(orvane::kDatabaseFileName);

    CoreFixture() { schema::createDatabase(dbPath); }
    db::Connection open() const { return db::Connection::openFile(dbPath); }
    QString connectionString() const { return orvane::BuildConnectionString(QStringLiteral("pw"), dataFolder); }
    orvane::SignInContext context() const
    {
        orvane::SignInContext c;
        c.DataFolder = dataFolder;
        c.ConnectionString = connectionString();
        return c;
    }
};

// Records the message boxes the foundation shows instead of showing them.
struct MessageLog {
    struct Box {
        QString text;
        orvane::MessageIcon icon;
        QString title;
    };
    std::vector<Box> boxes;

    void install()
    {
        boxes.clear();
        orvane::showMessage = [this](const QString& t, orvane::MessageIcon i, const QString& ti, const QString&) {
            boxes.push_back({t, i, ti});
        };
    }
    QStringList titles() const
    {
        QStringList out;
        for (const Box& b : boxes)
            out << b.title;
        return out;
    }
};
