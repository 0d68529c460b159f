#pragma once
// The one list of a job's own columns (製版資料) that the job window holds, in the window's
// order, with what each part of Jobdesk does with each: the box the window gives it (caption,
// page and place, the keys it takes), the field of the job ticket that prints it, and the
// save, which writes every column of the list. The typing limit is the schema's note of the
// column (schema::columnNotes), whichever file or migration made it. A new job field is a
// line here and the migration that adds its column.
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace jobdesk {

// Where the window puts a box: the header strip above the pages, or a page of the tabs
// (page 0 holds the plate lines).
enum JobPage { kStrip = -1, kCountsPage = 1, kDetailsPage = 2, kLayoutPage = 3, kRemarksPage = 4 };

enum class JobControl {
    Text,   // a text box with its caption
    Combo,  // an editable list of phrases with its caption, kept when a record is cleared
    Hidden, // a box nobody sees (the plate total)
    Own,    // a control the window makes itself, at the caption and place given here
};

enum class JobKeys { Any, Digits, Decimals, Upper };

// The window's box: its object name, caption ("" none) and places in twips on the strip or
// its page.
struct JobBox {
    JobControl control = JobControl::Text;
    QString name;
    QString caption;
    int page = kStrip;
    QRect captionAt, boxAt;
    JobKeys keys = JobKeys::Any;
};

// A place on the job ticket for a field its own design does not place: a caption and the
// field, in the page header or the closing block of the detail.
struct TicketPlace {
    QString caption;
    QRect captionAt, at;
    bool header = false;
};

struct JobColumn {
    QString name;
    int limit = 0;            // Big5 bytes, from the schema; 0: no limit
    JobBox box;
    QString ticketField;      // the ticket's field printing the value as stored; "" none
    std::optional<TicketPlace> ticketPlace;
};

const std::vector<JobColumn>& JobColumns();
// The column of that name; nullptr when the list has none.
const JobColumn* FindJobColumn(const QString& name);

} // namespace jobdesk
