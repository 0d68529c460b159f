#pragma once
// The process-wide exchange values through which windows, dialogs and report layouts hand
// each other their inputs and results. Each window sets what the next one reads right
// before it opens it.
#include <QString>
#include <array>

namespace orvane {

constexpr int kLookupResultSize = 31;
using LookupRow = std::array<QString, kLookupResultSize>;

// Lookups: the search key a caller hands over, and the chosen row (all empty = nothing).
inline QString LookupKey;
inline LookupRow LookupResult;
// The job row chosen in a job-and-plate lookup (the plate line comes back in LookupResult).
inline LookupRow LookupJobRow;
inline QString CurrentCustomerCode;   // whose own prices the list-price lookup shows

// Small dialogs.
inline QString CallerMode;            // a column of 密碼檔 for the password prompt, "批價" …
inline bool DialogConfirmed = false;
inline QString CopyKind;              // "工單", "報價", "錯誤記錄"
inline QString CopyNewNumber;
inline QString CopyNewDate;
inline bool CopyConfirmed = false;

// Operation passwords: whether the job-save and pricing passwords are set.
inline bool SavePasswordSet = false;
inline bool PricingPasswordSet = false;

// Print requests. PrintCodeFrom "-8": only the key in PrintCodeTo; "-9": every row.
inline QString PrintCodeFrom;
inline QString PrintCodeTo;
// The kind of range the print panel chose, beside PrintCodeFrom / PrintCodeTo. Unset reads
// the two as they always were; with Range they are ordinary bounds, a typed "-8" or "-9"
// included.
enum class PrintRange { Unset, Single, All, Range };
inline PrintRange PrintRangeKind = PrintRange::Unset;
inline QString PrintDateFrom;
inline QString PrintDateTo;
inline QString PrintNumberFrom;
inline QString PrintNumberTo;
inline QString CompanyName;
inline QString CompanyAddress;
inline QString CompanyPhone;
inline QString CompanyFax;

// Document windows.
inline double TaxRate = 0;            // percent, as 發票稅率 stores it (5 = 5 %)
inline QString GridContext;           // which detail grid the in-cell lists serve
inline QString CurrentJobNumber;      // the job a secondary window works on
inline QString DetailOwnerCode;       // customer or vendor of a side window
inline QString GripperVendorCode;     // vendor of the gripper-margin window
inline QString TimeSheetTotal;        // total duration handed back by a time sheet

// The seven list colours, decimal colour numbers (red + 256 green + 65536 blue), set at
// the end of the start-up.
inline QString GridColorBackdrop;
inline QString GridColorCells;
inline QString GridColorHeaderBack;
inline QString GridColorHeaderText;
inline QString GridColorSelBack;
inline QString GridColorSelText;
inline QString GridColorAccent;

// Empties every element.
inline void ClearLookupRow(LookupRow& r) { r.fill(QString()); }

} // namespace orvane
