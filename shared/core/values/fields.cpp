/*
 * Filters typed keys by field type, cuts text to a byte length and places windows. FilterKey
 * settles the pass-through types and the control keys first and leaves the rest to a character
 * list per type.
 */
#include "shared/core/values/fields.h"

#include "platform/text/big5.h"
#include "platform/ui/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace orvane {
namespace {

bool isDigit(int k) { return k >= '0' && k <= '9'; }

bool passes(int key, int type)
{
    switch (type) {
    case 1: return isDigit(key);
    case 2: return key >= 'A' && key <= 'Z';
    case 3: return isDigit(key) || key == '.';
    case 4: return isDigit(key) || key == '.' || key == '*';
    case 5: return isDigit(key) || key == '.' || key == '+' || key == '-';
    case 6: return isDigit(key) || key == '-';
    case 7: return key == 'Y' || key == 'N' || key == '.' || key == '*';
    case 8: return key == '1' || key == '2';
    default: return true;
    }
}

} // namespace

int FilterKey(int key, int type)
{
    if (type < 1 || type > 8)
        return key;
    // Upper-casing comes before the check, so "a" arrives there as "A" and is accepted.
    if (type == 2)
        key = UpperCaseKey(key);
    // No list contains these two keys, so without this exit a filtered field would swallow
    // Backspace and Enter.
    if (key == kKeyBackspace || key == kKeyEnter)
        return key;
    return passes(key, type) ? key : 0;
}

int UpperCaseKey(int key)
{
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

QString TruncateToBytes(const QString& text, int limit)
{
    return text::truncateToBytes(text, limit);
}

void CenterForm(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    // The frame size may not yet include the window's decorations, so the larger of the two sizes
    // counts in each direction.
    const QSize w = window->frameGeometry().size().expandedTo(window->size());
    // The screen's own left and top are added because a second screen need not start at 0,0.
    window->move(s.left() + (s.width() - w.width()) / 2, s.top() + (s.height() - w.height() - ui::tw(420)) / 2);
}

} // namespace orvane
