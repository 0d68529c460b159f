/*
 * Edits two captions held in a one-row table, with one window class serving both the additions and
 * the deductions. A PayCaptionKind supplies what differs between the two: window and box names,
 * texts, table and columns. Loading fills the boxes from the first row; saving replaces the
 * table's content with what the boxes hold.
 */
#include "frmpaycaptions.h"

#include "menuwindows.h"

#include "platform/db/db.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/errorbox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace mainpanel {

ORVANE_MENU_WINDOW(frm加項自訂項目);
ORVANE_MENU_WINDOW(frm減項自訂項目);

using namespace orvane;

// Filled by position, so the order must follow the fields of PayCaptionKind: window, title, table,
// both columns, box name, both labels, error title.
const PayCaptionKind kAdditionCaptions = {
    QStringLiteral("frm加項自訂項目"), QStringLiteral("加項自訂項目"), QStringLiteral("自訂加項"),
    QStringLiteral("加項1"),          QStringLiteral("加項2"),       QStringLiteral("txt加項"),
    QStringLiteral("加項名稱一:"),     QStringLiteral("加項名稱二:"),  QStringLiteral("取得加項自訂項目錯誤")};

const PayCaptionKind kDeductionCaptions = {
    QStringLiteral("frm減項自訂項目"), QStringLiteral("減項自訂項目"), QStringLiteral("自訂減項"),
    QStringLiteral("減項1"),          QStringLiteral("減項2"),       QStringLiteral("txt減項"),
    QStringLiteral("減項名稱一:"),     QStringLiteral("減項名稱二:"),  QStringLiteral("取得減項自訂項目錯誤")};

// Keeps only a reference to kind, which must therefore outlive the window; the two constants above
// do.
PayCaptionWindow::PayCaptionWindow(const PayCaptionKind& kind, QWidget* parent)
    : SettingsForm(kind.window, kind.title, {QStringLiteral("save"), QStringLiteral("exit")}, parent), kind_(kind)
{
    QWidget* c = centralWidget();
    const QString captions[2] = {kind.label1, kind.label2};
    for (int i = 0; i < 2; ++i) {
        labels[size_t(i)] = new QLabel(captions[i], c);
        labels[size_t(i)]->setGeometry(30, 24 + i * 40, 100, 26);
        // The index tells the object names apart: txt加項(0) stands at y 24, txt加項(1) at y 64.
        boxes[size_t(i)] = addBox(kind.box + QStringLiteral("(%1)").arg(i), QRect(130, 24 + i * 40, 160, 26));
        ui::limitBytes(boxes[size_t(i)], 10);
    }
    setTabOrder(boxes[0], boxes[1]);
    addDatePanels();
    setFixedSize(330, 200);
}

void PayCaptionWindow::LoadPayItemCaptions()
{
    fields::ClearForm(centralWidget());
    QApplication::processEvents();
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(ctx.ConnectionString);
        // Identifiers cannot be bound as parameters, so the names go into the statement text, each
        // one quoted.
        const db::Rows rows = conn.query(QStringLiteral("select %1, %2 from %3")
                                             .arg(db::Connection::quoteIdentifier(kind_.column1),
                                                  db::Connection::quoteIdentifier(kind_.column2),
                                                  db::Connection::quoteIdentifier(kind_.table)));
        if (!rows.empty())
            for (int i = 0; i < 2; ++i)
                boxes[size_t(i)]->setText(TrimBlanks(rows.first().text(i)));
    } catch (const db::Error& e) {
        wait.restore();
        orvane::showError(e, ui::Critical, kind_.readErrorTitle);
    }
}

bool PayCaptionWindow::SavePayItemCaptions()
{
    // Delete and insert share a transaction, so both captions are replaced together; with an empty
    // table the delete simply finds nothing.
    return saveReported([this](db::Connection& conn) {
        db::Transaction tx(conn);
        conn.exec(QStringLiteral("delete from %1").arg(db::Connection::quoteIdentifier(kind_.table)));
        conn.exec(db::insertStatement(kind_.table, {kind_.column1, kind_.column2}),
                  {TrimBlanks(boxes[0]->text()), TrimBlanks(boxes[1]->text())});
        tx.commit();
    });
}

} // namespace mainpanel
