#pragma once
// The stored side of a job's process steps (製版流程) as the flow and step windows see it:
// the row read as it stands, the proof-round lines, the flow window's save, which writes
// only what differs from what it read, and the step window's finished state and stamp.
// A job whose 製版流程 row is missing gets one (the schema's defaults, as a new job's) at
// the first save that writes something; a job whose 製版資料 row is gone gets nothing.
#include "shared/core/records/steps.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace db {
class Connection;
}

namespace jobdesk::flow {

// One step's texts as stored (untrimmed; null as "").
struct StepTexts {
    QString 流程, 內容, 製作代號, 製作, 完成, 完工;
};

struct FlowRow {
    bool exists = false;
    std::array<StepTexts, orvane::kStepCount> steps;   // step N at N - 1
    std::array<QString, 4> 校正;               // "1" = round held
};
// The job's row; a missing one reads as a new job's row would hold (流程 "0", 完工 "N").
// Throws db::Error.
FlowRow LoadFlowRow(db::Connection& conn, const QString& job);

// The four proof-round lines: "一校：" … with " 開始 " / " 結束 " texts where 製版校正 has
// them; empty for a round not held. endWord is the word before the end text (" 結束 ").
std::array<QString, 4> ProofRoundLines(db::Connection& conn, const QString& job, const FlowRow& row,
                                       const QString& endWord = QStringLiteral(" 結束 "));

// What the flow window holds of one step when it saves, and what it hands a step's detail
// window (or the proof window) and takes back.
struct StepEdit {
    bool needed = false;
    QString 內容, 製作代號, 製作, 完成;
};

enum class StoreOutcome { Saved, JobGone };

// The flow window's OK: 流程N, 製作代號N, 製作N, 完成N and (N ≠ 7) 內容N, trimmed, each
// written only when it differs from the text loaded, so what others wrote meanwhile into
// the columns the user left alone stays. One transaction; throws db::Error.
StoreOutcome SaveFlow(db::Connection& conn, const QString& job, const FlowRow& loaded,
                      const std::array<StepEdit, orvane::kStepCount>& edits);

// The step window's OK for step N: 完工N := state; "Y" stamps 完成N anew, "H" stamps it
// only when empty, anything else clears it. Throws db::Error.
StoreOutcome SaveStepCompletion(db::Connection& conn, const QString& job, int step, const QString& state,
                                const QDateTime& now);

// Minutes (耗時分N, trimmed) and finished state (完工N) of a step; ok false without a row.
struct StepTime {
    bool exists = false;
    QString minutes, state;
};
StepTime ReadStepTime(db::Connection& conn, const QString& job, int step);

// The job's 製版流程 row, made with the schema's defaults when it is missing, inside the
// caller's transaction. False when the job itself (製版資料) is gone.
bool EnsureFlowRow(db::Connection& conn, const QString& job);

} // namespace jobdesk::flow
