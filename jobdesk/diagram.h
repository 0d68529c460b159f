#pragma once
// The job's layout (圖解): how many ups share one printing sheet, as one of ten names,
// and the sheet drawing of each. The job window shows the drawing; the job ticket draws
// the same from the stored text.
#include <QString>
#include <QStringList>
#include <QWidget>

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

// A job without a stored layout (Null, empty) reads as "一模" wherever it is shown or
// printed, so that no opening has to write it into the old jobs; a job saved from the
// window stores what the window showed.
const QString& DefaultDiagram();
// The stored layout as it is read: the text, or DefaultDiagram() where it is empty.
QString StoredDiagram(const QString& stored);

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
