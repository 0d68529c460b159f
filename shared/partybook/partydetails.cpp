/*
 * Describes the contact-person window of a customer or vendor, from the detail table it edits and
 * its typing limits to the grid's headings and widths. MakeContactWindow joins the rules and the
 * layout into one dialog, and the PartyNames passed in decides which party's table it works on.
 */
#include "partydetails.h"


namespace orvane {

DetailGridSpec ContactGridSpec(const PartyNames& n)
{
    DetailGridSpec s;
    s.table = n.detailTable;
    s.ownerColumn = n.keyColumn;
    s.sequenceColumn = QStringLiteral("序");
    s.columns = {QStringLiteral("聯絡人"), QStringLiteral("電話1"), QStringLiteral("電話2"), QStringLiteral("行動電話"),
                 QStringLiteral("呼叫器")};
    const QString phone = QStringLiteral("最多只可輸入18個字元!");
    s.rules = {
        {QStringLiteral("聯絡人"), 20, QStringLiteral("最多只可輸入20個字元!")},
        {QStringLiteral("電話１"), 18, phone},
        {QStringLiteral("電話２"), 18, phone},
        {QStringLiteral("行動電話"), 18, phone},
        {QStringLiteral("呼叫器"), 18, phone},
    };
    return s;
}

DetailDialogLayout ContactLayout(const PartyNames& n)
{
    DetailDialogLayout l;
    l.objectName = QStringLiteral("frm") + n.detailTable;
    l.caption = n.detailTable;
    l.size = {10800, 4800};
    l.columns = {{QStringLiteral("聯絡人"), 20.15},   {QStringLiteral("電話１"), 18.75}, {QStringLiteral("電話２"), 18.75},
                 {QStringLiteral("行動電話"), 18.5}, {QStringLiteral("呼叫器"), 18.15}, {QStringLiteral("單號"), 10, true},
                 {QStringLiteral("序"), 10, true}};
    return l;
}

std::unique_ptr<DetailGridDialog> MakeContactWindow(const PartyNames& n, const QString& code, QWidget* parent)
{
    // The code is copied into the callback, so the window keeps to the party it was opened for
    // even if the caller's string changes afterwards.
    return std::make_unique<DetailGridDialog>(ContactGridSpec(n), ContactLayout(n), [code] { return code; }, parent);
}

} // namespace orvane
