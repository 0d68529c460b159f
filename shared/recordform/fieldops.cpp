#include "fieldops.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace orvane::fields {
namespace {

const char* const LockedProperty = "orvaneLocked";

// A combo box has no read-only state: while locked, this filter keeps the mouse, the
// wheel and the typing keys from changing it (Tab and the hot keys still pass).
class ComboLock : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo && watched->parent())
            combo = qobject_cast<QComboBox*>(watched->parent());
        if (!combo || !combo->property(LockedProperty).toBool())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (watched == combo) {
                combo->setFocus(Qt::MouseFocusReason);
                return true;
            }
            return false;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(e);
            switch (k->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Space:
            case Qt::Key_F4:
                return true;
            default:
                return !combo->isEditable() && !k->text().isEmpty() && k->text().at(0).isPrint();
            }
        }
        default:
            return false;
        }
    }
};

void installComboLock(QComboBox* combo)
{
    if (combo->property("orvaneComboLock").toBool())
        return;
    combo->setProperty("orvaneComboLock", true);
    combo->installEventFilter(new ComboLock(combo));
}

void setLocked(QWidget* w, bool on)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(on);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setReadOnly(on);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        installComboLock(c);
        c->setProperty(LockedProperty, on);
        if (QLineEdit* le = c->lineEdit())
            le->setReadOnly(on);
    }
}

void setTabStop(QWidget* w, bool on)
{
    // Out of the tab order, but still reached by the mouse.
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void setBack(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (QLineEdit* le = combo->lineEdit())
            le->setPalette(p);
    }
}

template <class F>
void eachField(QWidget* root, F f)
{
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (isField(w))
            f(w);
    }
}

} // namespace

bool isField(const QWidget* w)
{
    if (!w)
        return false;
    // A sheet grid's cell editor and lists are the grid's own.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (dynamic_cast<const grid::SheetGrid*>(p))
            return false;
    }
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w))
        return true;
    // The line edit inside a combo box belongs to the combo box.
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget());
    return false;
}

bool isTagged(const QWidget* w)
{
    return w->property("Tag").toString() == QLatin1String("-1");
}

void ClearForm(QWidget* root)
{
    eachField(root, [](QWidget* w) {
        if (isTagged(w))
            return;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->clear();
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->clear();
            // A typed text that is no item of the list outlives clear().
            c->clearEditText();
        }
    });
}

void LockAllFields(QWidget* root)
{
    eachField(root, [](QWidget* w) { setLocked(w, true); });
}

void UnlockAllFields(QWidget* root)
{
    eachField(root, [](QWidget* w) {
        if (!isTagged(w))
            setLocked(w, false);
    });
}

void LockControl(QWidget* field)
{
    setLocked(field, true);
    setTabStop(field, false);
}

void UnlockControl(QWidget* field)
{
    setLocked(field, false);
    setTabStop(field, true);
}

void LockField(QWidget* field)
{
    LockField(field, 0xC0C0C0);
}

// A locked field's text in a window disabled while a command runs (a window opened over
// it): as dark as in the enabled window, where the disabled grey would vanish into the
// locked grey behind it.
static void keepTextWhenDisabled(QWidget* field, bool keep)
{
    QPalette p = field->palette();
    const QPalette::ColorGroup from = keep ? QPalette::Active : QPalette::Disabled;
    p.setColor(QPalette::Disabled, QPalette::Text, QApplication::palette(field).color(from, QPalette::Text));
    field->setPalette(p);
}

void LockField(QWidget* field, quint32 vbColour)
{
    LockControl(field);
    setBack(field, ui::vbColor(vbColour));
    keepTextWhenDisabled(field, true);
}

void UnlockField(QWidget* field)
{
    UnlockControl(field);
    setBack(field, ui::vbColor(0x80000005));
    keepTextWhenDisabled(field, false);
}

void HighlightField(QWidget* field)
{
    setBack(field, ui::vbColor(0xC0FFFF));
}

bool isLocked(const QWidget* field)
{
    if (auto* e = qobject_cast<const QLineEdit*>(field))
        return e->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(field))
        return p->isReadOnly();
    return field->property(LockedProperty).toBool();
}

bool inTabOrder(const QWidget* field)
{
    return (field->focusPolicy() & Qt::TabFocus) != 0;
}

QString fieldText(const QWidget* field)
{
    if (auto* e = qobject_cast<const QLineEdit*>(field))
        return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(field))
        return p->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(field))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(field))
        return l->text();
    return {};
}

void setFieldText(QWidget* field, const QString& text)
{
    // A record's text is shown from its first character: setText leaves the cursor after
    // the last, which scrolls a long text to its end.
    if (auto* e = qobject_cast<QLineEdit*>(field)) {
        e->setText(text);
        e->setCursorPosition(0);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(field)) {
        p->setPlainText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(field)) {
        const int i = c->findText(text);
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(text);
        if (c->lineEdit())
            c->lineEdit()->setCursorPosition(0);
    } else if (auto* l = qobject_cast<QLabel*>(field)) {
        l->setText(text);
    }
}

void SelectAllText(QWidget* field)
{
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(field))
        p->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(field); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

namespace {

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // After the mouse press that brought the focus has placed the cursor.
            QPointer<QWidget> w(static_cast<QWidget*>(watched));
            QTimer::singleShot(0, w, [w] {
                if (w && w->hasFocus())
                    SelectAllText(w);
            });
            SelectAllText(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

} // namespace

void selectAllOnFocus(QWidget* field)
{
    auto* f = new SelectOnFocus(field);
    f->setObjectName(QStringLiteral("selectOnFocus"));
    field->installEventFilter(f);
}

void noSelectAllOnFocus(QWidget* field)
{
    for (QObject* f : field->findChildren<QObject*>(QStringLiteral("selectOnFocus"), Qt::FindDirectChildrenOnly))
        delete f;
}

} // namespace orvane::fields
