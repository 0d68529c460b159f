#pragma once
// What the main program's tests share: a data folder with a signed-out context pointing
// at it, users added the way the rights editor stores them, and the boxes and modal
// dialogs of the code under test answered from a script.
#include "shared/core/session/context.h"
#include "shared/core/session/dsn.h"
#include "shared/core/session/rights.h"
#include "shared/core/session/security.h"
#include "shared/testing/tempdata.h"

#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

namespace mptest {

struct Box {
    QString text, title;
    unsigned style = 0;
    QString detail;
};

// Records every box; answers each from the script, then with its default button.
class Boxes {
public:
    Boxes()
    {
        previous_ = ui::setMsgBoxHandler([this](const ui::MsgBoxRequest& r) {
            log.push_back({r.text, r.title, r.style, r.detail});
            if (!answers.empty()) {
                const ui::Answer a = answers.front();
                answers.pop_front();
                return a;
            }
            return r.defaultAnswer();
        });
    }
    ~Boxes() { ui::setMsgBoxHandler(previous_); }
    QStringList texts() const
    {
        QStringList t;
        for (const Box& b : log)
            t << b.text;
        return t;
    }
    std::vector<Box> log;
    std::deque<ui::Answer> answers;

private:
    ui::MsgBoxHandler previous_;
};

// Drives every modal dialog with the next step of the script; without one it is rejected.
class Modals {
public:
    Modals()
    {
        previous_ = ui::setModalHook([this](QDialog& d) {
            shown << d.objectName();
            if (steps.empty())
                return d.reject();
            auto step = std::move(steps.front());
            steps.pop_front();
            step(d);
        });
    }
    ~Modals() { ui::setModalHook(previous_); }
    std::deque<std::function<void(QDialog&)>> steps;
    QStringList shown;

private:
    ui::ModalHook previous_;
};

// A fresh data folder and a context of a workstation pointing at it, nobody signed in.
struct DataFolder {
    testing::TempDataFolder data;

    DataFolder() { makeCurrent(); }

    // Points the program folder and a fresh, signed-out context at this folder again (a
    // folder kept over several tests, after the others' own).
    void makeCurrent() const
    {
        qputenv("ORVANE_PROGRAM_DIR", data.programFolder().toUtf8());
        orvane::ctx = orvane::SignInContext{};
        orvane::ctx.DbPassword = QStringLiteral("kvor7158");
        orvane::ctx.SiteKind = QStringLiteral("C");
        orvane::ctx.DataFolder = data.dataFolder();
        orvane::ctx.ConnectionString = orvane::BuildConnectionString(orvane::ctx.DbPassword, data.dataFolder());
    }

    // A user as the rights editor stores it: the password trimmed and hashed (stored
    // verbatim when raw), the eleven area flags, and a detail row when details are given.
    void addUser(const QString& name, const QString& password, const QString& admin = QStringLiteral("N"),
                 const QString& flag = QStringLiteral("1"), const QStringList& details = {}, bool raw = false) const
    {
        db::Connection c = data.open();
        QStringList cols{QStringLiteral("\"使用者\""), QStringLiteral("\"密碼\""), QStringLiteral("\"管理者\"")};
        const QString trimmed = orvane::TrimBlanks(password);
        db::Params values{name, raw ? password : (trimmed.isEmpty() ? QString() : orvane::HashPassword(trimmed)), admin};
        for (const auto& a : orvane::RightsCatalog) {
            cols << db::Connection::quoteIdentifier(QString::fromUtf16(a.flagColumn));
            values.push_back(flag);
        }
        c.exec(QStringLiteral("insert into \"使用者資料\" (%1) values (%2)")
                   .arg(cols.join(u','), QStringList(cols.size(), QStringLiteral("?")).join(u',')),
               values);
        if (details.isEmpty())
            return;
        QStringList dcols{QStringLiteral("\"使用者\"")};
        db::Params dvalues{name};
        for (int i = 0; i < orvane::kAreaCount; ++i) {
            dcols << db::Connection::quoteIdentifier(QString::fromUtf16(orvane::RightsCatalog[size_t(i)].detailColumn));
            dvalues.push_back(details.value(i));
        }
        c.exec(QStringLiteral("insert into \"使用者資料明細\" (%1) values (%2)")
                   .arg(dcols.join(u','), QStringList(dcols.size(), QStringLiteral("?")).join(u',')),
               dvalues);
    }

    void addEmployee(const QString& code, const QString& name) const
    {
        db::Connection c = data.open();
        c.exec(QStringLiteral(R"(insert into "員工資料" ("員工代號", "員工姓名") values (?, ?))"), {code, name});
    }
};

// Eleven copies of one detail string.
inline QStringList allDetails(const QString& s)
{
    return QStringList(orvane::kAreaCount, s);
}

} // namespace mptest
