/*
 * Maps the process steps between number, name and column group, and converts durations between
 * minutes, text and hours. Steps count from 1 outside and from 0 in the arrays, so each lookup
 * checks the range or loops within it before subtracting one.
 */
#include "shared/core/records/steps.h"

#include "platform/db/val.h"
#include "shared/core/values/numbers.h"

#include <array>

namespace orvane {

namespace {

// The position is the step number less one, so the order here decides which column group a name
// leads to.
const std::array<QString, kStepCount> kNames = {
    QStringLiteral("設計"), QStringLiteral("分色"), QStringLiteral("電拼"), QStringLiteral("電腦"), QStringLiteral("拼版"),
    QStringLiteral("打樣"), QStringLiteral("校正"), QStringLiteral("晒版"), QStringLiteral("外送")};

std::array<StepColumns, kStepCount> makeColumns()
{
    std::array<StepColumns, kStepCount> all;
    for (int n = 1; n <= kStepCount; ++n) {
        // The quotes enclose stem and number together: step 3 with the stem 流程 gives "流程3" as one
        // quoted identifier.
        auto q = [n](const char16_t* stem) { return QStringLiteral("\"%1%2\"").arg(QString::fromUtf16(stem)).arg(n); };
        // The values fill StepColumns by position, so this order must follow the order of its
        // fields.
        all[size_t(n - 1)] = {q(u"流程"), q(u"內容"), q(u"製作代號"), q(u"製作"),
                              q(u"耗時"), q(u"耗時分"), q(u"完工"), q(u"完成")};
    }
    return all;
}

} // namespace

QString StepName(int step)
{
    return step >= 1 && step <= kStepCount ? kNames[size_t(step - 1)] : QString();
}

int StepNumber(const QString& name)
{
    for (int n = 1; n <= kStepCount; ++n)
        if (kNames[size_t(n - 1)] == name)
            return n;
    return 0;
}

const StepColumns* StepColumnsOf(int step)
{
    // Built once and kept for the life of the process, so callers may hold the returned pointer.
    static const std::array<StepColumns, kStepCount> columns = makeColumns();
    return step >= 1 && step <= kStepCount ? &columns[size_t(step - 1)] : nullptr;
}

QString CompletionStamp(const QDateTime& at)
{
    // Capital MM is the month and small mm the minutes; the year is not kept.
    return at.toString(QStringLiteral("MM/dd-HH:mm"));
}

QString DurationText(qint64 minutes)
{
    return QStringLiteral("%1時%2分").arg(minutes / 60).arg(minutes % 60);
}

double MinutesFromDurationText(const QString& text)
{
    const qsizetype h = text.indexOf(u'時');
    if (h < 0)
        return db::val(text).toDouble();
    // The signs of both parts count, so "-1時-30分" gives -60 - 30 = -90, the value DurationText
    // wrote.
    return db::val(text.left(h)).toDouble() * 60.0 + db::val(text.mid(h + 1)).toDouble();
}

double HoursFromMinutes(double minutes)
{
    return RoundHalfAwayFromZero(minutes / 60.0, 2);
}

} // namespace orvane
