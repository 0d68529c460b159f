#pragma once
// The whole start of a business program around the shared start-up: the application
// object, the suite's fonts, the foundation's message and busy hooks bound to the window
// layer, then StartBusinessProgram (start-up, single instance, launch check, main window).
#include <QStringList>
#include <functional>

class QWidget;

namespace report {
class Layout;
}

namespace orvane {

// The self-check's further lay-out of a previewed layout: "# document <name>, rows repeated"
// and the faults of its rows repeated, every other copy with its codes, numbers and phones
// typed as letters and digits (report::repeatedRowFaults); a layout that cannot be laid out
// so gives one fault.
QStringList RepeatedRowFaults(report::Layout& layout);

// Binds the foundation's hooks to the window layer: messages through ui::msgBox, busy
// work under the hourglass with input held back, the report's modal windows through
// ui::execModal. A program calls it once (RunBusinessProgram does); tests may too.
void ConnectWindowLayer();

// main() of a business program: returns the process exit code. programName is the
// program's own, ORVANE_PROGRAM (which orvane_program defines as its target's name).
int RunBusinessProgram(int argc, char** argv, const char* programName, const std::function<QWidget*()>& makeWindow);

} // namespace orvane
