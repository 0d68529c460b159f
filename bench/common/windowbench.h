#pragma once
// The set-up of a window benchmark: the window layer connected, message boxes answered
// with their default and counted, and a fresh database from the schema as the
// workstation's database (a file, or a server schema: benchshop.h).
#include "bench/common/benchshop.h"
#include "platform/ui/msgbox.h"
#include "schema/schema.h"
#include "shared/core/session/context.h"
#include "shared/core/session/startup.h"
#include "shared/recordform/program.h"

namespace benchtime {

// Every question answered Yes, every notice closed, as a user who saves and deletes on.
inline void answerQuestionsYes()
{
    ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) {
        return r.answers().contains(ui::Answer::Yes) ? ui::Answer::Yes : r.defaultAnswer();
    });
}

struct WindowBench {
    Shop shop;
    int boxes = 0;
    WindowBench()
    {
        orvane::ConnectWindowLayer();
        ui::setMsgBoxHandler([this](const ui::MsgBoxRequest& r) {
            ++boxes;
            return r.defaultAnswer();
        });
        schema::createDatabaseFor(shop.fillConnectionString);
        orvane::ctx.ConnectionString = shop.connectionString;
        orvane::SetGridColors();
    }
    db::Connection open() const { return shop.open(); }
    db::Connection openForFill() const { return shop.openForFill(); }
};

} // namespace benchtime
