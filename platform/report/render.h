#pragma once
// Rendering of the page model: onto any painter, into a PDF file, onto a printer.
#include "document.h"

#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPainter;
class QPrinter;

namespace report {

// Maps the faces the layouts name to installed ones: 新細明體 → AR PL UMing TW,
// 標楷體 → AR PL UKai TW, Arial → a Latin sans face. Idempotent; the renderers call it.
void registerFontSubstitutes();

// Paints one page. The painter's coordinates must be twips of the sheet (origin at the
// sheet's top left corner); the page's background is left to the caller.
void paintPage(QPainter& painter, const Page& page);

// The sheet of a document for a printer or a PDF: the paper by its code where it has one
// (so that the printer feeds the right paper), else the user size; no margins of its own.
QPageLayout pageLayoutOf(const Document& doc);

// The height in twips a text needs in a box of that width, wrapped (or only at its line
// breaks) as paintPage draws it.
int textHeight(const Font& font, int width, const QString& text, bool wrap);
// A quick look that spares measuring most short texts: true when the text surely stands on
// one line (wrapped in a box of that width, or unwrapped without a line break) no taller than
// height. False says nothing: measure it with textHeight.
bool staysOneLine(const Font& font, int width, int height, const QString& text, bool wrap);
// The width in twips of a text on one line, as paintPage draws it.
int textWidth(const Font& font, const QString& text);
// Where a text item's text lies on the sheet as paintPage draws it (unclipped), in twips.
QRectF textExtent(const Item& item);
// The same narrowed in height to the glyphs' ink where the text stands on one line.
QRectF textInk(const Item& item);
// The glyphs' own ink of a one-line text both ways (a figure's side bearings and a colon's
// blank half left out), as drawn with its alignment and narrowing; a text of several lines
// gives its extent.
QRectF textGlyphs(const Item& item);
// Where a one-line text's glyphs surely lie, found without laying it out: a bound of its
// advance placed by its alignment in its box, the box's height. A null rectangle when that is
// not known cheaply (a text that may wrap, is narrowed, or may reach past its box).
QRectF textReach(const Item& item);
// Whether a text item shows its whole text inside its box: on one line no wider than the box
// (or than the width it is narrowed to), wrapped no taller than the box.
bool textFits(const Item& item);
// The height of one line of a font, in twips.
int lineHeightOf(const Font& font);
// The lines of its font a text item's box holds (the last one may reach below the box by
// 30 % of a line), and the lines its text takes as paintPage draws it.
int linesHeld(const Item& item);
int linesTaken(const Item& item);
// Whether a text item's text lies whole inside its box as the fit check sees it: within
// its left and right edges, and when it wraps on no more lines than the box holds.
bool wholeInBox(const Item& item);
// Makes a text item that does not fit its box fit it: the largest size in half-point steps
// down to floorPoints at which its text, wrapped, fits; at floorPoints narrowed as well
// (Item::narrow). A text that fits is left as it is.
void shrinkToFit(Item& item, double floorPoints);

// Writes every page into a PDF file. Throws report::Error when the file cannot be written.
void writePdf(const Document& doc, const QString& path);

// Gives the printer the document's sheet and title (before the printer dialog).
void preparePrinter(QPrinter& printer, const Document& doc);
// Prints onto a prepared printer, the page range chosen in the printer dialog included.
// Throws report::Error when the printer cannot be opened.
void printDocument(const Document& doc, QPrinter& printer);

} // namespace report
