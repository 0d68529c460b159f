#pragma once
// What the two grids share inside.
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace grid {

// The view inside a grid widget: one cell or row at a time, nothing edited by the view
// itself, headers that do not select, filling the widget, which hands it the focus.
inline void setUpView(QWidget* owner, QTableView* v, QAbstractItemView::SelectionBehavior behaviour)
{
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(behaviour);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setTabKeyNavigation(false);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideNone);
    for (QHeaderView* h : {v->horizontalHeader(), v->verticalHeader()}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
    }
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->setCornerButtonEnabled(false);
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(v);
    owner->setFocusProxy(v);
}

// A key press that a widget does not take travels up to its parents. The grids hand keys
// between the widget, its inner view and the cell editor, and use this to deal with one
// press once on its way up.
class KeySeen {
public:
    bool matches(const QKeyEvent* e) const
    {
        return e == event_ && e->timestamp() == time_ && e->key() == key_;
    }
    void mark(const QKeyEvent* e)
    {
        event_ = e;
        time_ = e->timestamp();
        key_ = e->key();
    }
    void clear() { event_ = nullptr; }

private:
    const QEvent* event_ = nullptr;
    ulong time_ = 0;
    int key_ = 0;
};

} // namespace grid
