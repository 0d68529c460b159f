#pragma once
// What one print asks for: the window that prints builds it from its boxes and hands it to
// the layout or the selection it makes for that print, which keeps its own copy.
#include <QString>

namespace orvane {

// The kind of the key range: the one key of the record on screen, every row, or the keys
// between two bounds (whatever the bounds hold).
enum class PrintRange { Single, All, Range };

struct PrintRequest {
    // The key range. Single: the key in both codeFrom and codeTo; All: both empty (which a
    // reader of plain bounds also takes as every row); Range: the two bounds, an upper bound
    // that is empty or a run of "z" being open.
    PrintRange codeKind = PrintRange::Range;
    QString codeFrom;
    QString codeTo;
    // The date bounds (the invoice registers' invoice dates, "9999999" for an empty upper
    // box) and the number bounds (job numbers and the like).
    QString dateFrom;
    QString dateTo;
    QString numberFrom;
    QString numberTo;
    // A free text the print narrows to (an employee's name), trimmed; empty: any.
    QString text;

    static PrintRequest single(const QString& key)
    {
        PrintRequest r;
        r.codeKind = PrintRange::Single;
        r.codeFrom = key;
        r.codeTo = key;
        return r;
    }
    static PrintRequest all()
    {
        PrintRequest r;
        r.codeKind = PrintRange::All;
        return r;
    }
    static PrintRequest codes(const QString& from, const QString& to)
    {
        PrintRequest r;
        r.codeFrom = from;
        r.codeTo = to;
        return r;
    }
    bool isSingle() const { return codeKind == PrintRange::Single; }
    bool isAll() const { return codeKind == PrintRange::All; }
};

// Two bounds as a document's title names them: "from～to", one value once, an open end blank.
inline QString AskedRange(const QString& from, const QString& to)
{
    return from == to ? from : from + QStringLiteral("～") + to;
}

// A document's title: its caption and the codes a request asked for (none for every row).
inline QString TitleWithCodes(const QString& caption, const PrintRequest& request)
{
    const QString asked = request.isAll() ? QString() : AskedRange(request.codeFrom, request.codeTo);
    return asked.isEmpty() ? caption : caption + u' ' + asked;
}

} // namespace orvane
