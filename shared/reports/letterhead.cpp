/*
 * Adds centred, single-line heading controls to whichever report section the caller passed in, and
 * joins a telephone line from two texts.
 */
#include "shared/reports/letterhead.h"

namespace orvane {

namespace {

const QString kLetterheadFace = QStringLiteral("標楷體");

} // namespace

report::Control& Letterhead::name(const char* control, const QRect& box, double size)
{
    return section_.field(control, box).wrap(false).font(kLetterheadFace, size).center().shrinkToFit();
}

report::Control& Letterhead::line(const char* control, const QRect& box)
{
    return section_.field(control, box).wrap(false).center().shrinkToFit();
}

report::Control& Letterhead::title(const char* control, const QString& text, const QRect& box, double size)
{
    // No shrinkToFit here, unlike name and line: the title keeps its size, so the box must be wide
    // enough for the text.
    return section_.label(control, text, box).wrap(false).font(kLetterheadFace, size).center();
}

QString TelFaxLine(const QString& phone, const QString& fax)
{
    return QStringLiteral("TEL：") + phone + QStringLiteral("　FAX：") + fax;
}

} // namespace orvane
