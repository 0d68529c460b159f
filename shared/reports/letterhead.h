#pragma once
// The company's letterhead at the head of a document: the company's name in 標楷體 across
// the top, the address and telephone lines under it and the document's title block, each
// centred on one line; a name or line longer than its box prints smaller, whole on the sheet.
// A layout places the parts its paper has, in its own places, and
// sets their texts when it lays a document out (from the company card or from its rows).
#include "platform/report/layout.h"

#include <QRect>
#include <QString>

namespace orvane {

class Letterhead {
public:
    explicit Letterhead(report::Section& section) : section_(section) {}

    // The company's name, in 標楷體 of that size.
    report::Control& name(const char* control, const QRect& box, double size);
    // A line under the name (the address, the telephones), in the layout's face.
    report::Control& line(const char* control, const QRect& box);
    // The document's title, in 標楷體 of that size.
    report::Control& title(const char* control, const QString& text, const QRect& box, double size);

private:
    report::Section& section_;
};

// The telephone line of a letterhead: "TEL：phone　FAX：fax".
QString TelFaxLine(const QString& phone, const QString& fax);

} // namespace orvane
