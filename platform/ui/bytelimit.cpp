/*
 * Holds text fields to a number of Big5 bytes by means of an event filter object that is a child
 * of its field. The filter either shortens the incoming text to the bytes left, or lets the event
 * through and compares the text before and after it. It reads and edits the field through three
 * virtual methods, which one subclass supplies for QLineEdit and one for QPlainTextEdit. Text the
 * program sets itself raises none of the filtered events and is not cut.
 */
#include "platform/ui/bytelimit.h"

#include "platform/text/big5.h"
#include "platform/ui/keys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace ui {
namespace {

// ByteLimit has no Q_OBJECT, so findChild cannot tell it from another QObject by type. The name
// alone identifies it and must stay unlike that of any other child of a field.
const char* const HelperName = "orvane-byte-limit";

// Where text came in between two states of a field, and how much of it fits.
struct Insertion {
    int start = 0;
    int keep = 0; // code units of the insertion that fit
    int drop = 0; // code units after them to take out again
};

// Finds the insertion as what lies between the common start and the common end of both texts. With
// a limit of 5, "abX" turned into "ab中文X" shares "ab" and "X"; these take 3 bytes, 2 are left, and
// the result is start 2, keep 1, drop 1.
Insertion fitInsertion(const QString& before, const QString& after, int limit)
{
    int p = 0;
    const int common = int(qMin(before.size(), after.size()));
    while (p < common && before[p] == after[p])
        ++p;
    int s = 0;
    // Bounded by what the common start left over, so that the two ends never claim the same
    // character twice.
    while (s < common - p && before[before.size() - 1 - s] == after[after.size() - 1 - s])
        ++s;
    // Two different emoji can share their first surrogate. Stepping back puts the whole pair into
    // the insertion, so a cut cannot split it; the suffix gets the same care below.
    if (p > 0 && after[p - 1].isHighSurrogate())
        --p;
    if (s > 0 && after[after.size() - s].isLowSurrogate())
        --s;
    const QString inserted = after.mid(p, after.size() - p - s);
    const QString rest = after.left(p) + after.right(s);
    const int budget = limit - text::big5Length(rest);
    const QString kept = budget > 0 ? text::truncateToBytes(inserted, budget) : QString();
    return {p, int(kept.size()), int(inserted.size() - kept.size())};
}

// The limit on one field. Typed characters and input-method text are cut before they
// reach the field; pastes, drops and middle-button pastes are let in and the part beyond
// the limit taken out again at once.
class ByteLimit : public QObject {
public:
    ByteLimit(QWidget* field, QWidget* mouseTarget) : QObject(field)
    {
        setObjectName(QLatin1String(HelperName));
        field->installEventFilter(this);
        if (mouseTarget && mouseTarget != field)
            mouseTarget->installEventFilter(this);
    }
    // A negative limit switches the filter off.
    int limit = -1;

protected:
    virtual QString text() const = 0;
    // Start and end of the selection (equal without one).
    virtual void selection(int& start, int& end) const = 0;
    virtual void removeRange(int start, int length) = 0;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Events the filter sends on itself come through here again; without passing_,
        // deliverAndFit would call itself without end.
        if (limit < 0 || passing_)
            return QObject::eventFilter(watched, e);
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->matches(QKeySequence::Paste))
                return deliverAndFit(watched, e);
            return typed(watched, ke);
        }
        case QEvent::InputMethod:
            return composed(static_cast<QInputMethodEvent*>(e));
        case QEvent::Drop:
        case QEvent::ContextMenu:
            return deliverAndFit(watched, e);
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton)
                return deliverAndFit(watched, e);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // Bytes left for text that replaces the selection (and, for an input method, the range
    // it replaces).
    int budget(int extraStart = 0, int extraLength = 0) const
    {
        int a = 0, b = 0;
        selection(a, b);
        QString rest = text();
        // Selected text is about to be replaced, so its bytes are free: with a limit of 6 and the
        // last character of "ab中文" selected, 2 bytes are left.
        if (b > a) {
            rest.remove(a, b - a);
        } else if (extraLength > 0) {
            // The range is relative to the cursor and may begin before it, so extraStart can be
            // negative.
            rest.remove(qMax(0, a + extraStart), extraLength);
        }
        return limit - text::big5Length(rest);
    }

    bool typed(QObject* watched, QKeyEvent* ke)
    {
        QString chars;
        for (char32_t c : keyChars(*ke)) {
            if (c >= 0x20)
                chars.append(QString::fromUcs4(&c, 1));
        }
        // Control characters were left out above, so a key such as Enter or Backspace goes to the
        // field untouched.
        if (chars.isEmpty())
            return false;
        const int left = budget();
        const QString fits = left > 0 ? text::truncateToBytes(chars, left) : QString();
        if (fits == chars)
            return false;
        // One key event can carry several characters; those that fit are sent on under passing_
        // and are not measured again.
        if (!fits.isEmpty()) {
            passing_ = true;
            resendKey(watched, *ke, fits);
            passing_ = false;
        }
        // Returning true keeps the uncut key from the field, and accepting it keeps it from
        // travelling on to the parent widget.
        ke->accept();
        return true;
    }

    bool composed(QInputMethodEvent* e)
    {
        const QString commit = e->commitString();
        if (commit.isEmpty())
            return false;
        const int left = budget(e->replacementStart(), e->replacementLength());
        const QString fits = left > 0 ? text::truncateToBytes(commit, left) : QString();
        if (fits == commit)
            return false;
        // The event is shortened, not swallowed, so the field still gets its preedit text and
        // replacement range.
        e->setCommitString(fits, e->replacementStart(), e->replacementLength());
        return false;
    }

    bool deliverAndFit(QObject* watched, QEvent* e)
    {
        const QString before = text();
        passing_ = true;
        QCoreApplication::sendEvent(watched, e);
        passing_ = false;
        const QString after = text();
        // A field that was over the limit already is left alone when the event changed nothing.
        if (after != before && text::big5Length(after) > limit) {
            const Insertion ins = fitInsertion(before, after, limit);
            if (ins.drop > 0)
                removeRange(ins.start + ins.keep, ins.drop);
        }
        // The field has had this event already; true keeps it from being delivered a second time.
        e->accept();
        return true;
    }

    bool passing_ = false;
};

class LineEditLimit : public ByteLimit {
public:
    // An editable combo box hands its keys to its line edit itself, so it is watched too.
    LineEditLimit(QLineEdit* e, QWidget* owner) : ByteLimit(e, owner), edit_(e) {}

protected:
    QString text() const override { return edit_->text(); }
    void selection(int& start, int& end) const override
    {
        if (edit_->hasSelectedText()) {
            start = edit_->selectionStart();
            end = start + int(edit_->selectedText().size());
        } else {
            start = end = edit_->cursorPosition();
        }
    }
    void removeRange(int start, int length) override
    {
        QString t = edit_->text();
        t.remove(start, length);
        edit_->setText(t);
        // setText moves the cursor to the end, so it is put back to where the kept text stops.
        edit_->setCursorPosition(start);
    }

private:
    QLineEdit* edit_;
};

class PlainTextLimit : public ByteLimit {
public:
    // Mouse and drop events reach a scroll area through its viewport and keys reach the edit
    // itself, so both are watched.
    explicit PlainTextLimit(QPlainTextEdit* e) : ByteLimit(e, e->viewport()), edit_(e) {}

protected:
    QString text() const override { return edit_->toPlainText(); }
    void selection(int& start, int& end) const override
    {
        const QTextCursor c = edit_->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
    void removeRange(int start, int length) override
    {
        // Offsets in toPlainText serve as document positions, since a block end counts as one
        // character in both.
        QTextCursor c(edit_->document());
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        edit_->setTextCursor(c);
    }

private:
    QPlainTextEdit* edit_;
};

ByteLimit* helperOf(const QWidget* field)
{
    // Direct children only, so that the helper of a nested field is not taken for that of the
    // outer one.
    return field ? field->findChild<ByteLimit*>(QLatin1String(HelperName), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

void limitLineEdit(QLineEdit* edit, QWidget* owner, int maxBytes)
{
    if (!edit)
        return;
    // A further call reuses the helper and only changes the number, so the field never carries two
    // filters.
    ByteLimit* h = helperOf(edit);
    if (!h)
        h = new LineEditLimit(edit, owner);
    h->limit = maxBytes;
}

} // namespace

void limitBytes(QLineEdit* edit, int maxBytes)
{
    limitLineEdit(edit, edit, maxBytes);
}

void limitBytes(QPlainTextEdit* edit, int maxBytes)
{
    if (!edit)
        return;
    ByteLimit* h = helperOf(edit);
    if (!h)
        h = new PlainTextLimit(edit);
    h->limit = maxBytes;
}

void limitBytes(QComboBox* combo, int maxBytes)
{
    // The helper belongs to the line edit, so the combo box must be editable before the call, and
    // a line edit set later needs a call of its own.
    if (combo && combo->lineEdit())
        limitLineEdit(combo->lineEdit(), combo, maxBytes);
}

int byteLimit(const QWidget* field)
{
    // A combo box that is not editable gives null here, which helperOf turns into "no limit", -1.
    if (auto* combo = qobject_cast<const QComboBox*>(field))
        field = combo->lineEdit();
    const ByteLimit* h = helperOf(field);
    return h ? h->limit : -1;
}

} // namespace ui
