#pragma once
// The few process-wide values that outlive one call between windows: the start-up's
// password flags, the company card and the list colours read at start, and the print
// request a print panel hands its layout. Everything a lookup, a small dialog or a window
// opened for one record takes or answers is passed as an argument or returned instead
// (shared/lookups/, Jobdesk's jobonscreen.h); the sign-in context is in session/context.h.
// Each value says who writes it and who reads it.
#include <QString>

namespace orvane {

// Operation passwords: whether the job-save and pricing passwords are set. Written by
// LoadPasswordFlags at the start of Mainpanel and of the job window; read by the job
// window before a save of an edited job and before it opens the pricing.
inline bool SavePasswordSet = false;
inline bool PricingPasswordSet = false;

// The print request, written by a print panel (RecordForm's, the dispatch window's)
// right before it builds its layout, read by the layout when it is initialised. PrintCodeFrom "-8": only the key in PrintCodeTo; "-9": every row.
inline QString PrintCodeFrom;
inline QString PrintCodeTo;
// The kind of range the print panel chose, beside PrintCodeFrom / PrintCodeTo. Unset reads
// the two as they always were; with Range they are ordinary bounds, a typed "-8" or "-9"
// included.
enum class PrintRange { Unset, Single, All, Range };
inline PrintRange PrintRangeKind = PrintRange::Unset;
// The date and number bounds of the production detail print-out; the invoice registers
// put their invoice-date range here (PrintDateTo "9999999" when its box was empty).
inline QString PrintDateFrom;
inline QString PrintDateTo;
inline QString PrintNumberFrom;
inline QString PrintNumberTo;

// The company card (Companycard) as the print-outs head with it: written by LoadCompanyCard
// (and the print panels, which read the card before a print), read by the report layouts.
inline QString CompanyName;
inline QString CompanyAddress;
inline QString CompanyPhone;
inline QString CompanyFax;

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
