#include "wholetext.h"

#include "fonts.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <cmath>

namespace ui {
namespace {

const char* const kOwnFont = "orvaneOwnFont";       // the font the box was given
const char* const kFittedFont = "orvaneFittedFont"; // the font fitting gave it last

// The narrowest a face is condensed to before it is made smaller.
constexpr int kNarrowest = 50;

// The box's own font: the one it has, unless that is the one fitting gave it.
QFont ownFont(QWidget* box)
{
    const QVariant fitted = box->property(kFittedFont);
    if (fitted.isValid() && fitted.value<QFont>() == box->font() && box->property(kOwnFont).isValid())
        return box->property(kOwnFont).value<QFont>();
    box->setProperty(kOwnFont, box->font());
    box->setProperty(kFittedFont, QVariant());
    return box->font();
}

// The font in which needs(font) fits in room: own while it does, else condensed, then smaller.
template <typename Needs>
QFont fittingFont(const QFont& own, int room, Needs needs)
{
    const int needed = needs(own);
    if (needed <= room || room <= 0)
        return own;
    QFont f = own;
    const int stretch = own.stretch() > 0 ? own.stretch() : 100;
    f.setStretch(std::max(kNarrowest, int(std::floor(stretch * double(room) / needed))));
    while (needs(f) > room && f.stretch() > kNarrowest)
        f.setStretch(f.stretch() - 1);
    // Condensed as far as it goes: smaller, keeping every character.
    while (needs(f) > room) {
        if (f.pixelSize() > 0) {
            if (f.pixelSize() <= 4)
                break;
            f.setPixelSize(f.pixelSize() - 1);
        } else {
            if (f.pointSizeF() <= 3)
                break;
            f.setPointSizeF(f.pointSizeF() - 0.25);
        }
    }
    return f;
}

} // namespace

QFont textFittingFont(const QFont& own, const QString& text, int room)
{
    return fittingFont(own, room, [&](const QFont& f) { return text.isEmpty() ? 0 : QFontMetrics(f).horizontalAdvance(text); });
}

namespace {

void give(QWidget* box, const QFont& own, const QFont& f)
{
    if (f == box->font())
        return;
    box->setProperty(kFittedFont, QVariant());
    box->setFont(f);
    if (f != own)
        box->setProperty(kFittedFont, f);
}

void fitLine(QLineEdit* e, QWidget* owner)
{
    const QFont own = ownFont(owner);
    const QString text = e->displayText();
    const int room = boxTextRect(e).width();
    give(owner, own, fittingFont(own, room, [&](const QFont& f) { return text.isEmpty() ? 0 : boxTextWidth(e, text, f); }));
}

void fitCombo(QComboBox* c)
{
    if (c->lineEdit()) {
        fitLine(c->lineEdit(), c);
        return;
    }
    const QFont own = ownFont(c);
    const QString text = c->currentText();
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 4;
    give(c, own, fittingFont(own, room, [&](const QFont& f) { return text.isEmpty() ? 0 : QFontMetrics(f).horizontalAdvance(text); }));
}

// The pixels a caption's text keeps from the controls beside it.
constexpr int kCaptionGap = 3;

bool isCaption(const QLabel* l)
{
    return l->frameShape() == QFrame::NoFrame && !l->autoFillBackground() && !l->wordWrap() && l->pixmap().isNull()
           && l->textFormat() != Qt::RichText && !l->text().isEmpty() && !l->text().contains(u'\n');
}

void fitLabel(QLabel* l);

// A caption's text ends a few pixels before the control it names and starts a few after the
// one before it: the caption keeps margins on the sides where a control stands against its
// text, and where the text then has no room it is condensed (fittingFont) rather than cut.
void keepCaptionApart(QLabel* l)
{
    QWidget* parent = l->parentWidget();
    if (!parent)
        return;
    const QRect box = l->geometry();
    const int middle = box.center().x();
    int left = box.left(), right = box.right();
    for (QObject* o : parent->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        if (!s || s == l || s->isWindow() || s->isHidden())
            continue;
        const bool control = qobject_cast<QLabel*>(s) || qobject_cast<QAbstractButton*>(s) || qobject_cast<QLineEdit*>(s)
                             || qobject_cast<QComboBox*>(s) || qobject_cast<QAbstractSpinBox*>(s)
                             || qobject_cast<QAbstractItemView*>(s);
        if (!control)
            continue;
        const QRect r = s->geometry();
        const int shared = std::min(r.bottom(), box.bottom()) - std::max(r.top(), box.top()) + 1;
        if (shared <= 2)
            continue;
        if (r.right() < middle && r.right() + kCaptionGap >= box.left())
            left = std::max(left, r.right() + kCaptionGap + 1);
        else if (r.left() > middle && r.left() - kCaptionGap <= box.right())
            right = std::min(right, r.left() - kCaptionGap - 1);
    }
    const QMargins margins(left - box.left(), 0, box.right() - right, 0);
    if (l->contentsMargins() != margins)
        l->setContentsMargins(margins);
    fitLabel(l);
}

// A label that shows a value (a framed or grounded label, a caption whose neighbours leave it
// room) draws a text wider than its box condensed, then smaller, until it is whole.
void fitLabel(QLabel* l)
{
    if (l->wordWrap() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText || l->text().contains(u'\n'))
        return;
    const QFont own = ownFont(l);
    const QString text = shownCaption(l);
    // The room QLabel lays its text out in: its contents less its margin and indent (a
    // framed label without one indents by half an "x").
    const auto room = [l](const QFont& f) {
        int indent = l->indent();
        if (indent < 0)
            indent = l->frameWidth() > 0 ? QFontMetrics(f).horizontalAdvance(u'x') / 2 - l->margin() : 0;
        return l->contentsRect().width() - 2 * l->margin() - std::max(0, indent);
    };
    QFont f = fittingFont(own, room(own), [&](const QFont& g) { return text.isEmpty() ? 0 : QFontMetrics(g).horizontalAdvance(text); });
    give(l, own, f);
}

class Fitter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            if (auto* c = qobject_cast<QComboBox*>(o))
                fitCombo(c);
            else if (auto* l = qobject_cast<QLabel*>(o)) {
                if (isCaption(l))
                    keepCaptionApart(l);
                else
                    fitLabel(l);
            }
            else if (auto* l = qobject_cast<QLineEdit*>(o)) {
                auto* c = qobject_cast<QComboBox*>(l->parentWidget());
                if (c && c->lineEdit() == l)
                    fitCombo(c);
                else
                    fitLine(l, l);
            }
        }
        return false;
    }
};

} // namespace

QRect boxTextRect(const QLineEdit* e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->contentsRect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    constexpr int margin = 2;
    return r.adjusted(margin, 0, -margin, 0);
}

namespace {

// The text laid out on one line as a line edit lays it out.
template <typename Use>
auto onOneLine(const QLineEdit* e, const QString& text, const QFont& font, Use use)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(e->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return use(line);
}

} // namespace

int boxTextWidth(const QLineEdit* e, const QString& text, const QFont& font)
{
    return onOneLine(e, text, font, [](const QTextLine& line) { return line.isValid() ? qRound(line.naturalTextWidth()) + 1 : 0; });
}

int boxCursorX(const QLineEdit* e)
{
    return onOneLine(e, e->displayText(), e->font(),
                     [e](const QTextLine& line) { return line.isValid() ? qRound(line.cursorToX(e->cursorPosition())) : 0; });
}

void fitBoxText(QWidget* box)
{
    if (auto* c = qobject_cast<QComboBox*>(box))
        fitCombo(c);
    else if (auto* l = qobject_cast<QLineEdit*>(box))
        fitLine(l, l);
}

void keepBoxTextsWhole()
{
    static bool kept = false;
    if (kept || !qApp)
        return;
    kept = true;
    qApp->installEventFilter(new Fitter(qApp));
}

} // namespace ui
