/*
 * Common groundwork for fixed-size dialogs: the window's flags, font and size, its place on the
 * screen, and query rows turned into list data. Positions are worked out on the widget's own
 * screen, else the primary one, else an assumed area of 1024 by 768.
 */
#include "shared/lookups/dialogparts.h"
#include "platform/db/db.h"

#include "platform/ui/fonts.h"
#include "shared/core/values/fields.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvane::detail {

// Headings and values keep the query's order, so list column i is result column i.
grid::ListData ListDataOf(const db::Rows& rows)
{
    grid::ListData data;
    data.columns = rows.columns();
    data.rows.reserve(rows.size());
    for (const db::Row& r : rows)
        data.rows.append(QVariantList(r.values().begin(), r.values().end()));
    return data;
}

namespace {

QRect screenArea(QWidget* w)
{
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

void SetUpDialog(QDialog* dialog, const QString& name, const QString& caption, int widthTw, int heightTw)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFont(ui::font(QStringLiteral("新細明體"), 12));
    dialog->setFixedSize(ui::twSize(widthTw, heightTw));
}

void CenterOnScreen(QWidget* window)
{
    orvane::CenterForm(window);
}

void PlaceOnScreen(QWidget* window, double leftTwips, double topTwips)
{
    // The screen's own corner is added because a second monitor need not start at 0: on one
    // starting at x = 1920, a left of 0 twips gives 1920.
    const QRect scr = screenArea(window);
    window->move(scr.left() + ui::tw(leftTwips), scr.top() + ui::tw(topTwips));
}

} // namespace orvane::detail
