#pragma once
// The sheet grid's row numbers. Inside the grid only.
#include <QEvent>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>
#include <QStyle>

namespace grid {

// The row numbers. The view measures the numbers of up to 200 rows whenever the rows change
// (a document window's grid grows and shrinks with every record shown), and each measure lays
// out its text: the size of a number is kept for the font and the style it was measured in.
class RowHeadings : public QHeaderView {
public:
    explicit RowHeadings(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (font() != measuredFont_ || style() != measuredStyle_) {
            sizes_.clear();
            measuredFont_ = font();
            measuredStyle_ = style();
        }
        const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        auto it = sizes_.constFind(text);
        if (it == sizes_.cend())
            it = sizes_.insert(text, QHeaderView::sectionSizeFromContents(logicalIndex));
        return *it;
    }
    bool event(QEvent* e) override
    {
        // A style sheet's rules can change the sizes without another font or style.
        if (e->type() == QEvent::StyleChange)
            sizes_.clear();
        return QHeaderView::event(e);
    }

private:
    mutable QHash<QString, QSize> sizes_;
    mutable QFont measuredFont_;
    mutable const QStyle* measuredStyle_ = nullptr;
};

} // namespace grid
