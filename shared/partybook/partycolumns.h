#pragma once
// The one list of a party's own columns (客戶資料 / 廠商資料), in the table's order, with what
// each program does with each: the box the customer and vendor windows give it, the item the
// detailed roster prints, and the record field of Sysmaint's import with the older program's
// dBase field it is read from. The schema stays the
// database's definition; a test holds this list to it.
#include <QString>
#include <optional>
#include <vector>

namespace orvane {

enum class PartyKind { Customer, Vendor };

// The party window's box: caption, typing limit in Big5 bytes, the row it sits on, the
// right-hand column or the left, and its width in twips. The boxes go in the window's row order.
struct PartyBox {
    QString caption;
    int limit = 0;
    int row = 0;
    bool right = false;
    int width = 0;
};

// The detailed roster's item: its caption and label and value places in twips.
struct PartyRosterItem {
    QString caption;
    int labelLeft = 0, labelWidth = 0, valueLeft = 0, valueWidth = 0, top = 0;
};

// The older program's dBase field a column is imported from, and how its text is placed.
struct PartyDbaseField {
    enum class Form { Text, Number, RocDate, Closing31 };
    QString name; // empty: no field of its own, the form gives the value (Closing31)
    Form form = Form::Text;
};

struct PartyColumn {
    QString name;
    int importWidth = 0;                   // the import's record field, in Big5 bytes
    std::optional<PartyBox> box;           // none: the program places a control of its own
    std::optional<PartyRosterItem> roster; // none: not on the detailed roster
    std::optional<PartyDbaseField> dbase;  // none: the dBase import leaves it empty
};

const std::vector<PartyColumn>& PartyColumns(PartyKind kind);

} // namespace orvane
