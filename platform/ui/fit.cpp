#include "fit.h"

#include "bytelimit.h"
#include "fonts.h"
#include "modal.h"
#include "msgbox.h"
#include "wrap.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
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
        // A box the clerk types into scrolls its text; one that only shows a value must
        // show it whole.
        if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal || placedByToolkit(e)
            || (e->isEnabled() && !e->isReadOnly()))
            return;
        const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        const QMargins m = e->textMargins();
        const int has = e->width() - 2 * frame - 4 - m.left() - m.right();
        const int needed = textWidth(e->fontMetrics(), e->text());
        if (needed > has)
            cut(e->text(), needed, has);
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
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
        keepPicture(box.get());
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
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        const int limit = byteLimit(e);
        if (limit <= 0 || e->isReadOnly() || !e->isEnabled() || !e->isVisibleTo(window) || e->echoMode() != QLineEdit::Normal)
            continue;
        const QSignalBlocker quiet(e);
        e->setText(QString(limit / 2, QChar(0x570B)) + (limit % 2 ? QStringLiteral("8") : QString()));
        e->setCursorPosition(0);
    }
}

QStringList fitFaults(QWidget* window)
{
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
        if (!w->children().isEmpty() && !placedByToolkit(w) && !qobject_cast<QAbstractScrollArea*>(w))
            placeFaults(window, w, out);
    }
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

void keepPicture(QWidget* window)
{
    const QString folder = qEnvironmentVariable("ORVANE_FITGRAB");
    if (folder.isEmpty())
        return;
    static int n = 0;
    const QString name = QStringLiteral("%1/%2-%3-%4.png")
                             .arg(folder, QCoreApplication::applicationName())
                             .arg(++n, 3, 10, QChar(u'0'))
                             .arg(window->objectName());
    window->grab().save(name);
}

QStringList measureWindow(QWidget* window)
{
    fillLongest(window);
    QApplication::processEvents();
    keepPicture(window);
    return QStringList{QStringLiteral("# window %1").arg(window->objectName())} + fitFaults(window);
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
    // After the window's own deferred work (a list read once it shows) has run.
    QTimer::singleShot(700, window, [further] {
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
            keepPicture(w);
            lines << QStringLiteral("# window %1").arg(w->objectName()) << fitFaults(w);
        }
        reportFaults(lines);
        for (QWidget* w : shownWindows())
            pressWindowOpeners(w);
        if (further)
            further();
        std::fflush(nullptr);
        // The check ends the program as it stands: no closing question, no clean-up.
        std::_Exit(0);
    });
    return true;
}

} // namespace ui
