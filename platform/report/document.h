#pragma once
// The page model: what a layout run produces and what tests read. Pages of positioned
// items, every position in twips from the sheet's top left corner.
#include "paper.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace report {

struct Font {
    QString family;
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const Font&) const = default;
};

// Sides of a frame.
enum Side { NoSides = 0, LeftSide = 1, TopSide = 2, RightSide = 4, BottomSide = 8, AllSides = 15 };

enum class Shape : quint8 { Rectangle, Ellipse, RoundRect };
enum class PictureSizing : quint8 { Clip, Stretch, Zoom };

struct Item {
    enum Kind : quint8 { Text, Line, Box, Picture };
    QString name;    // the control's name
    QString section; // the section it came from ("Detail", "GroupHeader1" …)

    QRect rect;      // text, box, picture
    QPoint p1, p2;   // line
    QRect clip;      // the band's area when the item reaches past the band's bottom; else null

    QString text;
    // A field given a number (a bound column, setValue, a summary) says which and the mask
    // it prints through, so that its text can be read against them; invalid for a text
    // printed as it stands.
    QVariant value;
    QString mask;
    Font font;
    QColor color = Qt::black;
    QColor back;     // invalid: transparent
    std::shared_ptr<const QImage> image; // pictures only; shared, so that items stay small

    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    Qt::PenStyle penStyle = Qt::SolidLine;
    int weight = 1;  // line weight of lines, boxes and text frames (1 = 15 twips)
    int sides = NoSides; // frame of a text item; the sides drawn of a box
    int radius = 0;
    Kind kind = Text;
    Shape shape = Shape::Rectangle;
    PictureSizing sizing = PictureSizing::Zoom;
    bool wrap = true;
    int fitWidth = 0; // > 0: a text that does not wrap is narrowed to this width when wider
    double narrow = 1; // < 1: the text is laid out in a box this much wider, then narrowed to it
    int band = 0;      // the band it was laid out in: its place on the page, from 1 as laid out
    // Blank kept inside the box on either side, in twips: the text is laid out (and wraps) in
    // the box less these, which keeps it clear of a neighbour without moving the box.
    int padLeft = 0, padRight = 0;

    bool isText() const { return kind == Text; }
};

struct Page {
    int number = 0; // from 1
    std::vector<Item> items;

    // The non-empty texts of the page in the order they were laid out.
    QStringList texts() const;
    // Items of a control, in order; the n-th one, or nullptr.
    std::vector<const Item*> itemsNamed(const QString& name) const;
    const Item* item(const QString& name, int n = 0) const;
    // Text of the n-th item of a control ("" when there is none).
    QString text(const QString& name, int n = 0) const;
    bool contains(const QString& text) const;
};

struct Document {
    QString name;      // the layout's name, used as the print job's title
    QString title;     // what the reader calls it: the caption and the keys printed ("採購單 P001")
    PageSetup page;    // the set-up as the run ended
    QSize paper;       // the sheet in twips, as it lies
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
};

// The file name proposed for a document saved as PDF: its title, else its layout's name
// without the "rpt" prefix, with the characters a file name cannot hold replaced.
QString proposedFileName(const Document& doc, const QString& suffix);

// Line weight 1 is one pixel of the screen the layouts were drawn on: 15 twips.
constexpr int twipsPerWeight = 15;

} // namespace report
