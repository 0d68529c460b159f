#pragma once
// The nine process steps of a job and the texts that go with them: the step's name and
// number, the columns of its group in 製版流程, the completion stamp and the duration text.
// The progress confirmation and the job windows both post into the same step groups, so
// the names and forms live here once.
#include <QDateTime>
#include <QString>

namespace orvane {

constexpr int kStepCount = 9;

// 設計 1, 分色 2, 電拼 3, 電腦 4, 拼版 5, 打樣 6, 校正 7, 晒版 8, 外送 9; "" outside 1-9.
QString StepName(int step);
// The step of a name (exact, untrimmed); 0 when it names none.
int StepNumber(const QString& name);

// The columns of step N's group in 製版流程, already quoted for a statement. They come
// from a fixed table, never from text the user typed.
struct StepColumns {
    QString 流程, 內容, 製作代號, 製作, 耗時, 耗時分, 完工, 完成;
};
// nullptr outside 1-9.
const StepColumns* StepColumnsOf(int step);

// The completion stamp of a step: "MM/DD-hh:nn" (05/21-14:30).
QString CompletionStamp(const QDateTime& at);

// A duration in minutes as the suite writes it: whole hours toward zero, "時", the
// remaining minutes with the sign of the whole, "分" (105 → 1時45分, -90 → -1時-30分).
QString DurationText(qint64 minutes);

// The minutes of a duration text as DurationText writes it: the number before "時" is the
// hours, the number after it (up to "分") the minutes, each read as db::val reads a number
// (nothing readable is 0); a text without "時" is minutes alone ("45" → 45, "2時5分" → 125,
// "" → 0).
double MinutesFromDurationText(const QString& text);

// Minutes as hours rounded half away from zero to two decimals (100 → 1.67).
double HoursFromMinutes(double minutes);

} // namespace orvane
