#pragma once
// Rendering of the page model: onto any painter, into a PDF file, onto a printer.
#include "document.h"

#include <QPageLayout>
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

// Where paintPage draws a text item's text, in twips of the sheet: aligned in its box, past
// its box when wider, narrowed to its fitWidth; null for an item without text.
QRectF textExtent(const Item& item);

// Writes every page into a PDF file. Throws report::Error when the file cannot be written.
void writePdf(const Document& doc, const QString& path);

// Gives the printer the document's sheet and title (before the printer dialog).
void preparePrinter(QPrinter& printer, const Document& doc);
// Prints onto a prepared printer, the page range chosen in the printer dialog included.
// Throws report::Error when the printer cannot be opened.
void printDocument(const Document& doc, QPrinter& printer);

} // namespace report
