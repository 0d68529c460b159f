#pragma once
// The few process-wide values that outlive one call between windows: the start-up's
// password flags and the list colours read at start. Everything a
// lookup, a small dialog or a window opened for one record takes or answers is passed as an
// argument or returned instead (shared/lookups/, Jobdesk's jobonscreen.h), and a print's
// request and the company card it is headed with travel from its window to its layout as
// values (printrequest.h, records/companycard.h); the sign-in
// context is in session/context.h.
// Each value says who writes it and who reads it.
#include <QString>

namespace orvane {

// Operation passwords: whether the job-save and pricing passwords are set. Written by
// LoadPasswordFlags at the start of Mainpanel and of the job window; read by the job
// window before a save of an edited job and before it opens the pricing.
inline bool SavePasswordSet = false;
inline bool PricingPasswordSet = false;

// The seven list colours, decimal colour numbers (red + 256 green + 65536 blue), written at
// the end of the start-up, read by every list (grid helpers and the lookup windows).
inline QString GridColorBackdrop;
inline QString GridColorCells;
inline QString GridColorHeaderBack;
inline QString GridColorHeaderText;
inline QString GridColorSelBack;
inline QString GridColorSelText;
inline QString GridColorAccent;

} // namespace orvane
