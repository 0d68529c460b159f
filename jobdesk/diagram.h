#pragma once
// The job's layout (圖解): how many ups share one printing sheet, as one of ten names,
// and the sheet drawing of each. The job window shows the drawing; the job ticket draws
// the same from the stored text.
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/db/db.h"

#include <optional>

class QPainter;

namespace jobdesk {

// Parts side by side (columns) and one above the other (rows).
struct DiagramGrid {
    int columns = 1;
    int rows = 1;
    bool operator==(const DiagramGrid& o) const { return columns == o.columns && rows == o.rows; }
};

// The ten layout names in list order: "一模" .. "十六模".
const QStringList& DiagramLayouts();
// The index of a layout text (compared trimmed), -1 when it names no layout.
int DiagramIndex(const QString& text);
// The sheet division of a layout text; none when the text names no layout.
std::optional<DiagramGrid> DiagramLayout(const QString& text);

// The sheet outline in rect cut into equal parts, in red with line width 2.
void DrawDiagram(QPainter& p, const QRectF& rect, DiagramGrid g);

// Gives every stored job without a layout the layout "一模", in one transaction. Only
// writes when some job needs it, so that opening the window takes no write lock on the
// job table. Returns the number of jobs set. Throws db::Error (nothing is written then).
int SetDefaultDiagram(db::Connection& conn);
// The two reads that find a job without a layout (Null, empty): some job lacks one when
// either answers a row. The window sends them with its other first reads and hands their
// answers on, so that the look costs no round trip of its own.
db::Statements MissingDiagramProbes();
int SetDefaultDiagram(db::Connection& conn, const db::Rows& nullProbe, const db::Rows& emptyProbe);

// One layout's drawing (pic圖解(i) of the job window).
class DiagramPicture : public QWidget {
public:
    DiagramPicture(DiagramGrid g, QWidget* parent = nullptr);
    DiagramGrid grid() const { return grid_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DiagramGrid grid_;
};

} // namespace jobdesk
