#include "fit.h"

#include "bytelimit.h"
#include "fonts.h"
#include "modal.h"
#include "msgbox.h"
#include "wholetext.h"
#include "wrap.h"

#include "platform/text/figures.h"


#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <memory>

namespace ui {
namespace {

// A caption as a button draws it: "&&" is one "&", a single "&" marks the shortcut.
QString drawnText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

QString nameOf(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget* p = w->parentWidget();
    while (p && p->objectName().isEmpty())
        p = p->parentWidget();
    return (p ? p->objectName() + u'.' : QString()) + QString::fromLatin1(w->metaObject()->className());
}

bool shownIn(const QWidget* w, const QWidget* window) { return w == window || w->isVisibleTo(window); }

// The width a one-line text needs in the font, the widest line of several.
int textWidth(const QFontMetrics& m, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, m.horizontalAdvance(line));
    return width;
}

// The box a label lays its text out in: its contents less its margin and, for a framed
// label without an indent of its own, the half "x" it indents its text by from the side
// it is aligned to (as QLabel draws it).
QRect labelBox(const QLabel* l)
{
    QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(u'x') / 2 - l->margin();
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (a & Qt::AlignLeft)
            box.setLeft(box.left() + indent);
        if (a & Qt::AlignRight)
            box.setRight(box.right() - indent);
        if (a & Qt::AlignTop)
            box.setTop(box.top() + indent);
        if (a & Qt::AlignBottom)
            box.setBottom(box.bottom() - indent);
    }
    return box;
}

// Where a label draws its text: its contents aligned as the label aligns them.
QRect labelTextRect(const QLabel* l)
{
    const QRect box = labelBox(l);
    const QString text = shownCaption(l);
    QRect r;
    if (l->wordWrap()) {
        r = l->fontMetrics().boundingRect(box, int(l->alignment()) | Qt::TextWordWrap, text);
    } else {
        r = l->fontMetrics().boundingRect(box, int(l->alignment()), text);
    }
    // A label clips its text to its box.
    return (r & box).translated(l->pos());
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// A widget the toolkit places inside another control (a scroll area's viewport, a combo
// box's line edit, a grid's editor): its own control is measured instead.
bool placedByToolkit(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// A box shows its text whole, whether it only shows a value or takes typing; once the
// clerk has left it, it shows the text from its first character. Where the box draws its
// first character is read from the place of its cursor as the box reports it to an input
// method (the box's own scrolling, as last painted), less the width of the text before the
// cursor.
void boxFaults(QWidget* window, QWidget* named, QLineEdit* e, QStringList& out)
{
    const QString text = e->displayText();
    if (text.isEmpty() || e->echoMode() != QLineEdit::Normal)
        return;
    const QRect line = boxTextRect(e);
    // The box scrolls once the text and its cursor are wider than its line.
    const int needed = boxTextWidth(e, text, e->font());
    const QString shown = QString(text).replace(u'\n', u' ');
    if (needed > line.width())
        out << QStringLiteral("%1/%2: \"%3\" cut (%4 px in %5)").arg(window->objectName(), nameOf(named), shown).arg(needed).arg(line.width());
    if (e->hasFocus())
        return;
    // The cursor's rectangle starts five pixels before the cursor (QWidgetLineControl).
    const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int start = cursor.x() + 5 - boxCursorX(e);
    // The box clips its text to its contents, two pixels wider on each side than its line
    // (a right-aligned text that just fits starts a pixel before the line).
    const int clip = line.left() - 2;
    if (start < clip)
        out << QStringLiteral("%1/%2: \"%3\" shown from past its first character (%4 px before the box)")
                   .arg(window->objectName(), nameOf(named), shown).arg(clip - start);
}

// A button's picture whole inside its frame.
void iconFaults(QWidget* window, QAbstractButton* b, QStringList& out)
{
    if (b->icon().isNull())
        return;
    auto* t = qobject_cast<QToolButton*>(b);
    if (!t && !qobject_cast<QPushButton*>(b))
        return;
    QSize icon = b->iconSize();
    const QList<QSize> sizes = b->icon().availableSizes();
    // An icon smaller than the size asked is drawn at its own size.
    if (!sizes.isEmpty()) {
        QSize largest;
        for (const QSize& s : sizes)
            if (s.width() * s.height() > largest.width() * largest.height())
                largest = s;
        icon = icon.boundedTo(largest);
    }
    const int frame = t && t->autoRaise() ? 1 : b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    const QSize has = b->size() - QSize(2 * frame, 2 * frame);
    if (icon.width() > has.width() || icon.height() > has.height())
        out << QStringLiteral("%1/%2: picture cut (%3 × %4 px in %5 × %6)")
                   .arg(window->objectName(), nameOf(b)).arg(icon.width()).arg(icon.height()).arg(has.width()).arg(has.height());
}

void textFaults(QWidget* window, QWidget* w, QStringList& out)
{
    const auto cut = [&](const QString& text, int needed, int has) {
        out << QStringLiteral("%1/%2: \"%3\" cut (%4 px in %5)")
                   .arg(window->objectName(), nameOf(w), QString(text).replace(u'\n', u' ')).arg(needed).arg(has);
    };
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QString text = shownCaption(l);
        if (text.isEmpty() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText)
            return;
        const QRect box = labelBox(l);
        if (l->wordWrap()) {
            const int needed = l->fontMetrics().boundingRect(QRect(0, 0, box.width(), 100000),
                                                              Qt::TextWordWrap, text).height();
            if (needed > box.height())
                cut(text, needed, box.height());
            return;
        }
        const int needed = textWidth(l->fontMetrics(), text);
        if (needed > box.width())
            cut(text, needed, box.width());
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        iconFaults(window, b, out);
        const QString text = drawnText(b->text());
        if (text.isEmpty())
            return;
        const QFontMetrics m = b->fontMetrics();
        int needed = textWidth(m, text);
        int has = b->width();
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            const bool check = qobject_cast<QCheckBox*>(b);
            needed += b->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, b)
                      + b->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
        } else if (auto* t = qobject_cast<QToolButton*>(b)) {
            const Qt::ToolButtonStyle s = t->toolButtonStyle();
            if (s == Qt::ToolButtonIconOnly && !t->icon().isNull())
                return;
            if (s == Qt::ToolButtonTextBesideIcon && !t->icon().isNull())
                needed += t->iconSize().width() + 4;
            has -= 4;
        } else {
            if (!b->icon().isNull())
                needed += b->iconSize().width() + 4;
            has -= 4;
            // A caption of several lines needs their height inside the button's frame.
            const int high = int(text.count(u'\n') + 1) * m.lineSpacing() + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            if (high > b->height() && needed <= has) {
                cut(text, high, b->height());
                return;
            }
        }
        if (needed > has)
            cut(text, needed, has);
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (!placedByToolkit(e))
            boxFaults(window, e, e, out);
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A combo box that takes typing shows its text in its line edit, which scrolls as
        // any box does.
        if (c->isEditable() && c->lineEdit()) {
            boxFaults(window, c, c->lineEdit(), out);
            return;
        }
        const QString text = c->currentText();
        if (text.isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        const int has = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 4;
        const int needed = textWidth(c->fontMetrics(), text);
        if (needed > has)
            cut(text, needed, has);
    }
}

// A window narrower than its title bar needs shows its title cut ("…").
void titleFaults(QWidget* window, QStringList& out)
{
    const QString title = window->windowTitle();
    if (title.isEmpty())
        return;
    const int needed = titleBarWidth(title);
    if (needed > window->width())
        out << QStringLiteral("%1: title \"%2\" cut (%3 px in %4)").arg(window->objectName(), title).arg(needed).arg(window->width());
}

const char* const kScrollsSideways = "orvaneScrollsSideways";

// Whether the widget and each parent up to the window lie inside their parents.
bool insideFrame(const QWidget* w, const QWidget* window)
{
    for (; w && w != window && w->parentWidget(); w = w->parentWidget())
        if (!w->parentWidget()->rect().contains(w->geometry()))
            return false;
    return true;
}

// A grid that wraps its cells shows a text wider than its column whole when the text's
// lines, each within the column, fit in the row's height.
bool wrapsWhole(const QTableView* v, const QFont& font, const QString& text, int columnWidth, int row)
{
    if (!v->wordWrap())
        return false;
    const int line = v->showGrid() ? 1 : 0;
    const int width = columnWidth - line - 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const QSize wrapped = wrappedTextSize(font, text, width);
    return wrapped.width() <= width && wrapped.height() <= v->rowHeight(row) - line;
}

void gridFaults(QWidget* window, QTableView* v, QStringList& out)
{
    const QString name = nameOf(v->objectName().isEmpty() && v->parentWidget() ? v->parentWidget() : v);
    QAbstractItemModel* model = v->model();
    if (!model)
        return;
    QHeaderView* header = v->horizontalHeader();
    const int excess = header->isVisible() || model->columnCount() > 0 ? header->length() - v->viewport()->width() : 0;
    const qsizetype before = out.size();
    const int margin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const int headerMargin = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The rows a clerk sees: those in the viewport.
    const int first = std::max(0, v->rowAt(0));
    int last = v->rowAt(v->viewport()->height() - 1);
    if (last < 0)
        last = model->rowCount() - 1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (v->isColumnHidden(c) || v->columnWidth(c) <= 0)
            continue;
        const int width = v->columnWidth(c);
        const QString heading = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (header->isVisible() && !heading.contains(u'\n') && !heading.trimmed().isEmpty()) {
            // The size the header asks for holds the text with its style's margins, padding
            // and borders (a list's style sheet pads its headings).
            const int needed = std::max(QFontMetrics(header->font()).horizontalAdvance(heading.trimmed()) + headerMargin,
                                        header->sectionSizeHint(c));
            if (needed > width)
                out << QStringLiteral("%1/%2: heading \"%3\" cut (%4 px in %5)")
                           .arg(window->objectName(), name, heading.trimmed()).arg(needed).arg(width);
        }
        for (int r = first; r <= last && r < model->rowCount(); ++r) {
            if (v->isRowHidden(r) || v->rowHeight(r) <= 0)
                continue;
            const QModelIndex i = model->index(r, c);
            const QString text = model->data(i, Qt::DisplayRole).toString();
            if (text.isEmpty() || text.contains(u'\n'))
                continue;
            const QVariant f = model->data(i, Qt::FontRole);
            const QFont font = f.isValid() ? f.value<QFont>() : v->font();
            const QFontMetrics m(font);
            int needed = m.horizontalAdvance(text) + margin;
            const bool icon = !model->data(i, Qt::DecorationRole).isNull();
            if (icon)
                needed += v->iconSize().isValid() ? v->iconSize().width() + 4 : 20;
            if (needed > width && (icon || !wrapsWhole(v, font, text, width, r))) {
                out << QStringLiteral("%1/%2: cell %3,\"%4\" \"%5\" cut (%6 px in %7)")
                           .arg(window->objectName(), name).arg(r + 1).arg(heading.trimmed(), text).arg(needed).arg(width);
                break; // one cell a column says it
            }
        }
    }
    // A list that scrolls sideways shows each column whole in turn.
    const bool sideways = v->property(kScrollsSideways).toBool() && out.size() == before && insideFrame(v, window);
    if (excess > 0 && !sideways)
        out << QStringLiteral("%1/%2: wider than its frame by %3 px").arg(window->objectName(), name).arg(excess);
}

// The numbers a window shows, read as figures: no box, label or cell shows a double's noise
// ("99999.9900000002"), and a list's column of amounts or quantities (every cell a figure
// with decimals or thousands separators) stands at the right of its cells, as figures line
// up.
void numberFaults(QWidget* window, QWidget* w, QStringList& out)
{
    const auto noise = [&](const QString& where, const QString& text) {
        if (text::showsFloatNoise(text))
            out << QStringLiteral("%1/%2: \"%3\" shows a double's noise").arg(window->objectName(), where, text);
        if (text::showsCutFigure(text))
            out << QStringLiteral("%1/%2: \"%3\" is a figure cut at its decimal point").arg(window->objectName(), where, text);
    };
    if (auto* e = qobject_cast<QLineEdit*>(w))
        noise(nameOf(e), e->text());
    else if (auto* l = qobject_cast<QLabel*>(w))
        noise(nameOf(l), l->text());
    auto* v = qobject_cast<QTableView*>(w);
    if (!v || !v->model())
        return;
    QAbstractItemModel* model = v->model();
    const QString name = nameOf(v->objectName().isEmpty() && v->parentWidget() ? v->parentWidget() : v);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (v->isColumnHidden(c) || v->columnWidth(c) <= 0)
            continue;
        int figures = 0;
        bool others = false;
        bool left = false;
        for (int r = 0; r < model->rowCount() && r < 200; ++r) {
            const QModelIndex i = model->index(r, c);
            const QString text = model->data(i, Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            noise(QStringLiteral("%1 cell %2,%3").arg(name).arg(r + 1).arg(c + 1), text);
            const std::optional<text::ShownFigure> f = text::shownFigure(text);
            if (!f || (!f->grouped && f->decimals == 0)) {
                others = true;
                continue;
            }
            ++figures;
            const QVariant a = model->data(i, Qt::TextAlignmentRole);
            const Qt::Alignment align = !a.isValid() ? Qt::Alignment(Qt::AlignLeft)
                                        : a.metaType() == QMetaType::fromType<Qt::Alignment>() ? a.value<Qt::Alignment>()
                                                                                                : Qt::Alignment(a.toInt());
            left = left || !(align & (Qt::AlignRight | Qt::AlignHCenter));
        }
        if (figures > 0 && !others && left)
            out << QStringLiteral("%1/%2: column \"%3\" of figures at the left of its cells")
                       .arg(window->objectName(), name, model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed());
    }
}

// What a control draws on its parent.
QRect drawnRect(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return labelTextRect(l);
    return w->geometry();
}

bool drawsNothing(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return shownCaption(l).trimmed().isEmpty() && l->pixmap().isNull();
    return false;
}

void placeFaults(QWidget* window, QWidget* parent, QStringList& out)
{
    QList<QWidget*> shown;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->objectName().isEmpty() || !w->isVisibleTo(window) || placedByToolkit(w))
            continue;
        const QRect g = w->geometry();
        if (!g.isEmpty() && !parent->rect().contains(g)) {
            const int left = -g.left(), top = -g.top();
            const int right = g.right() - parent->rect().right(), bottom = g.bottom() - parent->rect().bottom();
            const int by = std::max({left, top, right, bottom});
            out << QStringLiteral("%1/%2: outside its parent %3 by %4 px")
                       .arg(window->objectName(), w->objectName(), nameOf(parent)).arg(by);
        }
        if (isControl(w) && !drawsNothing(w))
            shown << w;
    }
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect both = drawnRect(shown[i]) & drawnRect(shown[j]);
            if (both.width() > 1 && both.height() > 1)
                out << QStringLiteral("%1/%2: overlaps %3").arg(window->objectName(), shown[i]->objectName(), shown[j]->objectName());
        }
}

// What a control draws, for measuring it against its neighbours: a label with a frame or a
// background of its own its whole box, a check box or option its mark and caption, any
// other control its box.
QRect drawnPart(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->frameShape() != QFrame::NoFrame || l->autoFillBackground())
            return l->geometry();
        return labelTextRect(l);
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))) {
        const bool check = qobject_cast<const QCheckBox*>(w);
        QStyle* st = b->style();
        int width = st->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, b);
        const QString text = drawnText(b->text());
        if (!text.isEmpty())
            width += st->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, b)
                     + textWidth(b->fontMetrics(), text);
        QRect r = b->geometry();
        if (b->layoutDirection() == Qt::RightToLeft)
            r.setLeft(r.right() - width + 1);
        else
            r.setWidth(std::min(width, r.width()));
        return r;
    }
    return w->geometry();
}

// The part a control draws in the window's coordinates, each parent clipping it.
QRect drawnInWindow(const QWidget* w, const QWidget* window)
{
    QRect r = drawnPart(w);
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= p->rect();
        if (p == window || p->isWindow())
            break;
        r.translate(p->pos());
    }
    return r;
}

bool draws(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !drawsNothing(w) || l->frameShape() != QFrame::NoFrame || l->autoFillBackground();
    return true;
}

// A button that shows a picture and no caption (or dots only).
bool pictureOnly(const QWidget* w)
{
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b)
        return false;
    // A lookup button's "…" is its picture.
    const QString text = drawnText(b->text()).trimmed();
    if (!text.isEmpty())
        return text.count(u'…') + text.count(u'.') == text.size();
    return !b->icon().isNull();
}

// A label that draws a text on the window's ground (no frame or ground of its own).
bool isCaptionText(const QWidget* w)
{
    auto* l = qobject_cast<const QLabel*>(w);
    return l && l->frameShape() == QFrame::NoFrame && !l->autoFillBackground();
}

// Two texts against each other: the drawn parts of two shown controls of the window, on one
// line, closer than a small gap, and those of two controls of different parents that
// overlap (two of one parent are said by placeFaults).
constexpr int kNeighbourGap = 2;
void neighbourFaults(QWidget* window, const QList<QWidget*>& all, QStringList& out)
{
    struct Drawn {
        QWidget* w;
        QRect r;
    };
    std::vector<Drawn> shown;
    for (QWidget* w : all) {
        if (w == window || w->isWindow() || w->objectName().isEmpty() || !shownIn(w, window) || placedByToolkit(w)
            || !isControl(w) || !draws(w))
            continue;
        // A control of another window placed inside this one (a dialog's) is measured there.
        if (w->window() != window)
            continue;
        const QRect r = drawnInWindow(w, window);
        if (!r.isEmpty())
            shown.push_back({w, r});
    }
    const auto related = [](const QWidget* a, const QWidget* b) { return a->isAncestorOf(b) || b->isAncestorOf(a); };
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Drawn& a = shown[i];
            const Drawn& b = shown[j];
            if (related(a.w, b.w))
                continue;
            const QRect both = a.r & b.r;
            if (both.width() > 1 && both.height() > 1) {
                if (a.w->parentWidget() != b.w->parentWidget())
                    out << QStringLiteral("%1/%2: overlaps %3").arg(window->objectName(), a.w->objectName(), b.w->objectName());
                continue;
            }
            // A picture button beside a box or a name is part of it, as a drop-down's arrow is.
            if ((pictureOnly(a.w) && !isCaptionText(b.w)) || (pictureOnly(b.w) && !isCaptionText(a.w)))
                continue;
            // On one line: their heights share more than a couple of pixels.
            const int shared = std::min(a.r.bottom(), b.r.bottom()) - std::max(a.r.top(), b.r.top()) + 1;
            if (shared <= 2)
                continue;
            const int gap = std::max(b.r.left() - a.r.right(), a.r.left() - b.r.right()) - 1;
            if (gap < kNeighbourGap) {
                const bool aFirst = a.r.left() <= b.r.left();
                out << QStringLiteral("%1/%2: touches %3 (%4 px apart)")
                           .arg(window->objectName(), (aFirst ? a : b).w->objectName(), (aFirst ? b : a).w->objectName())
                           .arg(std::max(gap, 0));
            }
        }
}

const char* const kOpensWindow = "orvaneOpensWindow";

// The main window's triggers and those of the windows they open are pressed; what these
// open in turn is measured only.
constexpr int kPressDepth = 2;
int& pressDepth()
{
    static int depth = 0;
    return depth;
}

QList<QWidget*> shownWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            out << w;
    return out;
}

// Whether the clerk could press the trigger in the window: enabled, and shown there (a
// toolbar's button, a menu of the window, a button).
bool pressable(QObject* trigger, QWidget* window)
{
    if (auto* b = qobject_cast<QAbstractButton*>(trigger))
        return b->window() == window && b->isEnabled() && b->isVisibleTo(window);
    auto* a = qobject_cast<QAction*>(trigger);
    if (!a || !a->isEnabled() || !a->isVisible())
        return false;
    for (QObject* o : a->associatedObjects()) {
        if (auto* m = qobject_cast<QMenu*>(o)) {
            if (m->parentWidget() && m->parentWidget()->window() == window)
                return true;
        } else if (auto* bar = qobject_cast<QToolBar*>(o)) {
            QWidget* button = bar->widgetForAction(a);
            if (bar->window() == window && button && button->isEnabled() && button->isVisibleTo(window))
                return true;
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            if (w->window() == window && w->isEnabled() && w->isVisibleTo(window))
                return true;
        }
    }
    return false;
}

QString triggerName(const QObject* trigger)
{
    if (!trigger->objectName().isEmpty())
        return trigger->objectName();
    if (auto* a = qobject_cast<const QAction*>(trigger))
        return a->text().trimmed();
    if (auto* b = qobject_cast<const QAbstractButton*>(trigger))
        return b->text().trimmed();
    return QString();
}

// A box shown while a trigger is pressed: noted, shown and measured as the clerk would
// meet it, and answered so that nothing goes ahead.
Answer declineBox(const MsgBoxRequest& r)
{
    reportFaults({QStringLiteral("# box %1").arg(r.text)});
    {
        const std::unique_ptr<QMessageBox> box = makeMsgBox(r, QApplication::activeWindow());
        box->setObjectName(QStringLiteral("msgBox"));
        box->show();
        QApplication::processEvents();
        reportFaults(fitFaults(box.get()));
    }
    const QList<Answer> answers = r.answers();
    for (Answer a : {Answer::Cancel, Answer::No})
        if (answers.contains(a))
            return a;
    return r.defaultAnswer();
}

const char* const kCellOpens = "orvaneCellOpensWindow";

// Opens a grid cell as the clerk does: entering it (from another cell of its row, so that
// the move is seen even when it was current), a key pressed in it, or a double click.
void openCell(QAbstractItemView* v, const QModelIndex& at, const CellOpener& how)
{
    v->setFocus(Qt::OtherFocusReason);
    if (how.kind == CellOpener::Entering && v->currentIndex() == at) {
        // Off the cell unseen by the window, to come back to it.
        const QModelIndex off = at.siblingAtColumn(at.column() == 0 ? 1 : 0);
        QItemSelectionModel* s = v->selectionModel();
        const QSignalBlocker quiet(s);
        s->setCurrentIndex(off.isValid() ? off : QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if (how.kind != CellOpener::DoubleClick)
        v->setCurrentIndex(at);
    if (how.kind == CellOpener::Key) {
        QKeyEvent down(QEvent::KeyPress, how.key, how.modifiers);
        QCoreApplication::sendEvent(v, &down);
        QKeyEvent up(QEvent::KeyRelease, how.key, how.modifiers);
        QCoreApplication::sendEvent(v, &up);
    } else if (how.kind == CellOpener::DoubleClick) {
        v->scrollTo(at);
        const QPointF p = v->visualRect(at).center();
        const QPointF global = v->viewport()->mapToGlobal(p);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                               QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, p, global, Qt::LeftButton, t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(v->viewport(), &e);
        }
    }
}

// The picture of a measured window, kept in the folder ORVANE_FITCHECK_GRAB names as
// "<program>-<window>.png" ("-2", "-3" … for a window measured again).
void grabShown(QWidget* window)
{
    const QPixmap shot = window->grab();
    const QString folder = qEnvironmentVariable("ORVANE_FITCHECK_GRAB");
    if (folder.isEmpty() || !window->isWindow())
        return;
    QDir().mkpath(folder);
    const QString base = QCoreApplication::applicationName() + u'-'
                         + (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName());
    QString file = QDir(folder).filePath(base + QStringLiteral(".png"));
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(base).arg(n));
    shot.save(file, "PNG");
}

} // namespace

void markOpensWindow(QObject* trigger, bool opens)
{
    trigger->setProperty(kOpensWindow, opens);
}

void markScrollsSideways(QAbstractItemView* list)
{
    list->setProperty(kScrollsSideways, true);
}

bool opensWindow(const QObject* trigger)
{
    return trigger && trigger->property(kOpensWindow).toBool();
}

void markCellOpensWindow(QAbstractItemView* grid, int column, CellOpener how)
{
    QVariantList marks = grid->property(kCellOpens).toList();
    const QVariant mark(QVariantList{column, int(how.kind), how.key, int(how.modifiers)});
    if (marks.contains(mark))
        return;
    marks << mark;
    grid->setProperty(kCellOpens, marks);
}

int pressWindowOpeners(QWidget* window)
{
    if (pressDepth() >= kPressDepth)
        return 0;
    QList<QPointer<QObject>> triggers;
    QList<QPointer<QAbstractItemView>> grids;
    for (QObject* o : window->findChildren<QObject*>()) {
        if (opensWindow(o))
            triggers << o;
        if (auto* v = qobject_cast<QAbstractItemView*>(o); v && v->property(kCellOpens).isValid())
            grids << v;
    }
    if (triggers.isEmpty() && grids.isEmpty())
        return 0;
    ++pressDepth();
    const MsgBoxHandler previous = setMsgBoxHandler(declineBox);
    int pressed = 0;
    // Measures and closes what the press opened beside the windows shown before it.
    auto measureOpened = [](const QList<QWidget*>& before) {
        QApplication::processEvents();
        for (QWidget* w : shownWindows()) {
            if (before.contains(w))
                continue;
            reportFaults(measureWindow(w));
            pressWindowOpeners(w);
            w->close();
        }
    };
    for (const QPointer<QObject>& t : triggers) {
        if (!t || !window->isVisible() || !pressable(t, window))
            continue;
        reportFaults({QStringLiteral("# pressed %1/%2").arg(window->objectName(), triggerName(t))});
        const QList<QWidget*> before = shownWindows();
        if (auto* a = qobject_cast<QAction*>(t.data()))
            a->trigger();
        else if (auto* b = qobject_cast<QAbstractButton*>(t.data()))
            b->click();
        measureOpened(before);
        ++pressed;
    }
    for (const QPointer<QAbstractItemView>& v : grids) {
        const QVariantList marks = v ? v->property(kCellOpens).toList() : QVariantList{};
        for (const QVariant& m : marks) {
            if (!v || !window->isVisible() || v->window() != window || !v->isEnabled() || !v->isVisibleTo(window) ||
                !v->model())
                break;
            const QVariantList f = m.toList();
            const QModelIndex at = v->model()->index(0, f.value(0).toInt());
            auto* table = qobject_cast<QTableView*>(v.data());
            if (!at.isValid() || (table && table->isColumnHidden(at.column())))
                continue;
            reportFaults({QStringLiteral("# pressed %1/%2[%3]").arg(window->objectName(), nameOf(v)).arg(at.column())});
            const QList<QWidget*> before = shownWindows();
            openCell(v, at, CellOpener{CellOpener::Kind(f.value(1).toInt()), f.value(2).toInt(),
                                       Qt::KeyboardModifiers(f.value(3).toInt())});
            measureOpened(before);
            ++pressed;
        }
    }
    setMsgBoxHandler(previous);
    --pressDepth();
    return pressed;
}

void fillLongest(QWidget* window)
{
    // The windows as their data shows them, nothing typed.
    if (qEnvironmentVariable("ORVANE_FITCHECK_FILL") == u"0")
        return;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        const int limit = byteLimit(e);
        if (limit <= 0 || e->isReadOnly() || !e->isEnabled() || !e->isVisibleTo(window) || e->echoMode() != QLineEdit::Normal)
            continue;
        const QSignalBlocker quiet(e);
        // Where typing leaves it: the cursor after the last character.
        e->setText(QString(limit / 2, QChar(0x570B)) + (limit % 2 ? QStringLiteral("8") : QString()));
    }
}

QStringList fitFaults(QWidget* window)
{
    // Painted as it shows, which brings each box's scrolling up to date; the picture is kept
    // when asked for.
    grabShown(window);
    QStringList out;
    // The screen the suite targets; a larger window shows only in part. Its size as the
    // program gives it: the frame is the platform's.
    constexpr QSize screen(1024, 768);
    if (window->isWindow()) {
        const QSize size = window->size();
        if (size.width() > screen.width() || size.height() > screen.height())
            out << QStringLiteral("%1: larger than the %2 × %3 screen (%4 × %5 px)")
                       .arg(window->objectName()).arg(screen.width()).arg(screen.height()).arg(size.width()).arg(size.height());
        titleFaults(window, out);
    }
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
        if (!shownIn(w, window))
            continue;
        if (w != window && w->isWindow())
            continue;
        textFaults(window, w, out);
        if (auto* v = qobject_cast<QTableView*>(w))
            gridFaults(window, v, out);
        numberFaults(window, w, out);
        if (!w->children().isEmpty() && !placedByToolkit(w) && !qobject_cast<QAbstractScrollArea*>(w))
            placeFaults(window, w, out);
    }
    neighbourFaults(window, all, out);
    return out;
}

QString fitCheckFile() { return qEnvironmentVariable("ORVANE_FITCHECK"); }

void reportFaults(const QStringList& faults)
{
    QFile f(fitCheckFile());
    if (faults.isEmpty() || !f.open(QIODevice::Append | QIODevice::Text))
        return;
    f.write((faults.join(u'\n') + u'\n').toUtf8());
}

QStringList measureWindow(QWidget* window)
{
    fillLongest(window);
    QApplication::processEvents();
    return QStringList{QStringLiteral("# window %1").arg(window->objectName())} + fitFaults(window);
}

namespace {
std::vector<std::pair<QPointer<QWidget>, std::function<void()>>>& fitCheckRuns()
{
    static std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> runs;
    return runs;
}
} // namespace

void addFitCheckRun(QWidget* window, std::function<void()> run)
{
    if (!fitCheckFile().isEmpty())
        fitCheckRuns().emplace_back(window, std::move(run));
}

namespace {
// Runs then once the event loop has gone round turns times.
void afterLoopTurns(QObject* context, int turns, const std::function<void()>& then)
{
    if (turns <= 0) {
        then();
        return;
    }
    QTimer::singleShot(0, context, [context, turns, then] { afterLoopTurns(context, turns - 1, then); });
}
} // namespace

void announceShown(QWidget* window)
{
    const QString file = qEnvironmentVariable("ORVANE_SHOWN");
    if (file.isEmpty())
        return;
    afterLoopTurns(window, 20, [file, name = window->objectName()] {
        QFile f(file);
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((QStringLiteral("shown %1\n").arg(name)).toUtf8());
    });
}

bool startFitCheck(QWidget* window, const std::function<void()>& further)
{
    if (fitCheckFile().isEmpty())
        return false;
    // A window a button opens modally is measured as it shows, then closed unanswered.
    setModalHook([](QDialog& d) {
        QApplication::processEvents();
        reportFaults(measureWindow(&d));
        pressWindowOpeners(&d);
    });
    // After the window's own deferred work has run: what a window leaves for later (a list
    // read once it shows) it queues for the event loop's next turn, and what that work
    // queues in turn comes a turn after; a few turns see it all done, with no waiting.
    afterLoopTurns(window, 20, [further] {
        QStringList lines;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
                continue;
            fillLongest(w);
        }
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
                continue;
            lines << QStringLiteral("# window %1").arg(w->objectName()) << fitFaults(w);
        }
        reportFaults(lines);
        for (QWidget* w : shownWindows())
            pressWindowOpeners(w);
        for (const auto& [w, run] : fitCheckRuns())
            if (w && w->isVisible()) {
                const MsgBoxHandler previous = setMsgBoxHandler(declineBox);
                run();
                setMsgBoxHandler(previous);
            }
        if (further)
            further();
        std::fflush(nullptr);
        // The check ends the program as it stands: no closing question, no clean-up.
        std::_Exit(0);
    });
    return true;
}

} // namespace ui
