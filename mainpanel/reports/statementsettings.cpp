// The billing statements' settings: the top and bottom margins and the default remark, each
// a modal window over its one-row table, and the reads the statement window makes of them
// at every print.
#include "mainpanel/reports/billing.h"

#include "platform/db/val.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/recordform/fieldops.h"
#include "shared/settingsform/settingsform.h"
#include "shared/widgets/buttons.h"
#include "shared/widgets/errorbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace mainpanel::reports {

using namespace orvane;

namespace {

// Keeps the margins and the default remark in the database between prints. The table descriptions
// here are shared by the dialogs and the print reads, so values travel in the column order they
// list. A dialog loads its row, or leaves its boxes empty when there is none, and replaces the row
// on OK. The read functions use the caller's connection and fetch the stored row anew, so a saved
// change reaches the next print with no link between the windows. Errors are shown by the dialogs
// but passed on by the read functions.
const SingleRowTable kMargins{QStringLiteral("邊界設定_請款單"), {QStringLiteral("上邊界"), QStringLiteral("下邊界")}};
const SingleRowTable kRemark{QStringLiteral("請款備註預設"), {QStringLiteral("備註")}};

// The leading number of a stored margin, as plain decimal text; an empty text gives "0".
QString marginNumber(const QString& stored)
{
    return DecimalText(db::val(stored).toDouble());
}

// The spaces around the remark go, line breaks stay.
QString trimSpaces(const QString& text)
{
    // Just the ordinary space is cut, so a line break or a full-width space at either end stops
    // the loop. A text of nothing but spaces brings from up to to, and mid() then gives an empty
    // text.
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

} // namespace

StatementMargins ReadStatementMargins(db::Connection& conn)
{
    StatementMargins m;
    // Without a stored row the struct's own initial values stay. Index 0 is the top and 1 the
    // bottom, as kMargins lists them.
    if (const std::optional<QStringList> row = ReadSingleRow(conn, kMargins)) {
        m.top = marginNumber((*row)[0]);
        m.bottom = marginNumber((*row)[1]);
    }
    return m;
}

QString ReadStatementRemark(db::Connection& conn)
{
    const std::optional<QStringList> row = ReadSingleRow(conn, kRemark);
    // No row means no remark, which prints as an empty text.
    return row ? row->front() : QString();
}

// ---------------------------------------------------------------- margins

frm邊界設定::frm邊界設定(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm邊界設定"));
    setWindowTitle(QStringLiteral("邊界設定"));
    setFont(ui::font(QStringLiteral("新細明體"), 10));
    setFixedSize(ui::twSize(3390, 2460));
    // Builds one caption and its edit box; the caption sits 60 twips lower than the box so that
    // the two texts line up.
    const auto row = [this](int i, const QString& caption, int y) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QStringLiteral("lbl代號(%1)").arg(i));
        l->setGeometry(ui::twRect(780, y + 60, 330, 240));
        auto* e = new QLineEdit(this);
        e->setGeometry(ui::twRect(1260, y, 1215, 375));
        e->setMaxLength(8);
        fields::selectAllOnFocus(e);
        return e;
    };
    txt上 = row(0, QStringLiteral("上:"), 240);
    txt上->setObjectName(QStringLiteral("txt上"));
    txt下 = row(1, QStringLiteral("下:"), 840);
    txt下->setObjectName(QStringLiteral("txt下"));
    scmd確定 = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"), {180, 1620, 1395, 645});
    scmd取消 = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"), {1800, 1620, 1395, 645});
    // OK closes also after a failed save: the failure has been shown.
    connect(scmd確定, &QPushButton::clicked, this, [this] {
        儲存資料();
        accept();
    });
    connect(scmd取消, &QPushButton::clicked, this, &QDialog::reject);

    // Owned by the dialog through its parent, so it lives as long as the boxes whose keys it
    // filters.
    auto* keys = new ui::KeyPreview(this);
    keys->setEnterAsTab(true);
    keys->onKeyPress = [this](ui::KeyChar& k) {
        QWidget* f = focusWidget();
        // Codes below 32 are control keys such as Backspace (8) and must pass untouched. The upper
        // bound keeps the filter to characters of a single 16-bit unit.
        if ((f == txt上 || f == txt下) && k.ch >= 32 && k.ch <= 0xFFFF)
            k.ch = char32_t(FilterKey(int(k.ch), 1));
    };
    // Clearing comes before 取得資料, since the other way round it would wipe the margins just loaded.
    fields::ClearForm(this);
    CenterForm(this);
    取得資料();
}

void frm邊界設定::取得資料()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // With no row stored yet the boxes stay empty and get the values below.
        if (const std::optional<QStringList> stored = ReadSingleRow(conn, kMargins)) {
            txt上->setText(TrimBlanks((*stored)[0]));
            txt下->setText(TrimBlanks((*stored)[1]));
        }
        // Each box is filled by itself, so a row with a top margin of 600 and an empty bottom
        // shows 600 and 1000.
        if (TrimBlanks(txt上->text()).isEmpty())
            txt上->setText(QStringLiteral("500"));
        if (TrimBlanks(txt下->text()).isEmpty())
            txt下->setText(QStringLiteral("1000"));
    } catch (const db::Error& e) {
        // The normal cursor has to be back before the message box waits for the user; the same
        // holds in the other handlers.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("取得資料錯誤"));
    }
}

bool frm邊界設定::儲存資料()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // The values must follow the column order of kMargins, top before bottom, or the two would
        // change places.
        ReplaceSingleRow(conn, kMargins, {TrimBlanks(txt上->text()), TrimBlanks(txt下->text())});
        return true;
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("儲存資料錯誤"));
        return false;
    }
}

// ---------------------------------------------------------------- default remark

frm請款備註預設::frm請款備註預設(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm請款備註預設"));
    setWindowTitle(QStringLiteral("請款備註預設"));
    setFont(ui::font(QStringLiteral("新細明體"), 11));
    setFixedSize(ui::twSize(7200, 3600));
    txt備註 = new QPlainTextEdit(this);
    txt備註->setObjectName(QStringLiteral("txt備註"));
    txt備註->setGeometry(ui::twRect(120, 120, 6960, 2520));
    // Tab would otherwise be typed into the remark and the buttons could not be reached with it.
    txt備註->setTabChangesFocus(true);
    scmd確定 = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確 定"), {3780, 2760, 1500, 600});
    scmd取消 = MakeButton(this, QStringLiteral("scmd取消"), QStringLiteral("取 消"), {5460, 2760, 1500, 600});
    connect(scmd確定, &QPushButton::clicked, this, [this] {
        SaveBillingRemark();
        accept();
    });
    connect(scmd取消, &QPushButton::clicked, this, &QDialog::reject);
    // Enter breaks the remark's line; Esc closes without saving (the dialog's own reject).
    fields::ClearForm(this);
    CenterForm(this);
}

// The constructor only clears the box; the stored remark is fetched when the dialog is shown.
void frm請款備註預設::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    LoadBillingRemark();
}

void frm請款備註預設::LoadBillingRemark()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // With no stored row the box keeps the empty text it was cleared to.
        if (const std::optional<QStringList> stored = ReadSingleRow(conn, kRemark))
            txt備註->setPlainText(trimSpaces(stored->front()));
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("錯誤"));
    }
}

bool frm請款備註預設::SaveBillingRemark()
{
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // Trimmed on saving as on loading, so a remark of two spaces is stored as an empty text,
        // while line breaks inside or at the end are kept.
        ReplaceSingleRow(conn, kRemark, {trimSpaces(txt備註->toPlainText())});
        return true;
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("錯誤"));
        return false;
    }
}

} // namespace mainpanel::reports
