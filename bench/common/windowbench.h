#pragma once
// The set-up of a window benchmark: the window layer connected, message boxes answered
// with their default and counted, and a fresh database from the schema in a temporary
// folder as the workstation's database.
#include "platform/ui/msgbox.h"
#include "schema/schema.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"

#include <QTemporaryDir>

namespace benchtime {

struct WindowBench {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Orvane.mdb"));
    int boxes = 0;
    WindowBench()
    {
        orvane::ConnectWindowLayer();
        ui::setMsgBoxHandler([this](const ui::MsgBoxRequest& r) {
            ++boxes;
            return r.defaultAnswer();
        });
        schema::createDatabase(path);
        orvane::ctx.ConnectionString = QStringLiteral("Data Source=") + path;
        orvane::SetGridColors();
    }
};

} // namespace benchtime
