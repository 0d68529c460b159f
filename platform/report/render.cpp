#include "render.h"

#include "error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>
#include <deque>
#include <optional>

namespace report {
namespace {

// One point is 20 twips. Fonts are sized in twips and the painter scales them with
// everything else, so a page wraps its texts the same way at every zoom and on paper.
QFont qtFont(const Font& f)
{
    QFont q(f.family);
    q.setPixelSize(std::max(1, int(std::lround(f.size * 20))));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeout);
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

// The faces of a layout and what was measured in them. A layout uses a handful of fonts and
// measures the same texts again and again (a band's fit pass, the fit check, growing and
// shrinking fields): each font is resolved once, and each text's layout in a box of a given
// size once. Qt places a text's bounding box by the box's size alone and adds the box's
// corner last, so a layout measured at the origin moves exactly to any other box.
struct FontEntry {
    Font font;
    QFont qfont;
    QFontMetricsF metrics;
    mutable int lineHeight = -1; // lineHeightOf, once measured
};

struct BoxKey {
    const FontEntry* font;
    int flags;
    double width, height;
    QString text;
    bool operator==(const BoxKey&) const = default;
};
size_t qHash(const BoxKey& k, size_t seed = 0)
{
    return qHashMulti(seed, quintptr(k.font), k.flags, k.width, k.height, k.text);
}
struct TextKey {
    const FontEntry* font;
    QString text;
    bool operator==(const TextKey&) const = default;
};
size_t qHash(const TextKey& k, size_t seed = 0) { return qHashMulti(seed, quintptr(k.font), k.text); }

struct Advance {
    double width;
    std::optional<QRectF> tight;
};

// Enough for the texts of several pages; dropped whole when full, a list's texts seldom repeat
// beyond its page.
constexpr qsizetype measuredKept = 20000;

struct Measured {
    std::deque<FontEntry> fonts; // stable addresses: the keys point at them
    QHash<BoxKey, QRectF> boxes;
    QHash<TextKey, Advance> advances;
};

Measured& measured()
{
    thread_local Measured m;
    return m;
}

// Fonts outlive neither the application nor its font database: the faces and what was
// measured in them are let go when the application ends.
void forgetMeasured()
{
    Measured& m = measured();
    m.boxes.clear();
    m.advances.clear();
    m.fonts.clear();
}

const FontEntry& fontEntryOf(const Font& f)
{
    static const bool substituted [[maybe_unused]] = (registerFontSubstitutes(), true);
    std::deque<FontEntry>& fonts = measured().fonts;
    for (const FontEntry& e : fonts)
        if (e.font == f)
            return e;
    if (fonts.empty())
        qAddPostRoutine(forgetMeasured);
    const QFont q = qtFont(f);
    fonts.push_back(FontEntry{f, q, QFontMetricsF(q)});
    return fonts.back();
}

// QFontMetricsF::boundingRect(box, flags, text), each text laid out once per box size.
QRectF boundingRectOf(const FontEntry& font, const QRectF& box, int flags, const QString& text)
{
    // A text with length variants is laid out by where its box stands: never kept.
    if (text.contains(QChar(0x9C)))
        return font.metrics.boundingRect(box, flags, text);
    QHash<BoxKey, QRectF>& boxes = measured().boxes;
    BoxKey key{&font, flags, box.width(), box.height(), text};
    auto it = boxes.constFind(key);
    if (it == boxes.constEnd()) {
        if (boxes.size() >= measuredKept)
            boxes.clear();
        it = boxes.insert(std::move(key), font.metrics.boundingRect(QRectF(0, 0, box.width(), box.height()), flags, text));
    }
    return QRectF(box.x() + it->x(), box.y() + it->y(), it->width(), it->height());
}

// A one-line text's advance, and the tight box of its glyphs when asked, measured once per font.
Advance& advanceEntryOf(const FontEntry& font, const QString& text)
{
    QHash<TextKey, Advance>& advances = measured().advances;
    TextKey key{&font, text};
    auto it = advances.find(key);
    if (it == advances.end()) {
        if (advances.size() >= measuredKept)
            advances.clear();
        it = advances.insert(std::move(key), Advance{font.metrics.horizontalAdvance(text), std::nullopt});
    }
    return *it;
}
double advanceOf(const FontEntry& font, const QString& text) { return advanceEntryOf(font, text).width; }
QRectF tightOf(const FontEntry& font, const QString& text)
{
    Advance& a = advanceEntryOf(font, text);
    if (!a.tight)
        a.tight = font.metrics.tightBoundingRect(text);
    return *a.tight;
}

// `scale` is device pixels per twip: a rule thinner than a pixel on the screen is drawn one
// pixel wide, so that it does not fade away when the preview is zoomed out.
QPen penFor(const Item& it, double scale)
{
    if (it.weight <= 0 || it.penStyle == Qt::NoPen)
        return Qt::NoPen;
    const double width = it.weight * twipsPerWeight;
    QPen pen(it.color, width * scale < 1.0 ? 0.0 : width, it.penStyle, Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

void drawSides(QPainter& p, const QRect& r, int sides)
{
    const QPointF tl = r.topLeft(), tr = QPointF(r.left() + r.width(), r.top());
    const QPointF bl = QPointF(r.left(), r.top() + r.height());
    const QPointF br = QPointF(r.left() + r.width(), r.top() + r.height());
    if (sides & TopSide)
        p.drawLine(tl, tr);
    if (sides & BottomSide)
        p.drawLine(bl, br);
    if (sides & LeftSide)
        p.drawLine(tl, bl);
    if (sides & RightSide)
        p.drawLine(tr, br);
}

QRectF fullRect(const QRect& r) { return QRectF(r.left(), r.top(), r.width(), r.height()); }

// What a quick look at a text needs of its font, measured once per font: the widest advance
// of a printable ASCII character, the em, and the tallest line of ASCII and CJK samples (the
// font's own engine and the fallback its CJK glyphs come from).
struct QuickMetrics {
    Font font;
    double widestAscii = 0, em = 0, tallestLine = 0;
    double ascii[0x7F - 0x20] = {}; // each printable ASCII character's own advance
};

const QuickMetrics& quickMetricsOf(const Font& f)
{
    // A layout uses a handful of fonts: a short list searched in order.
    static std::deque<QuickMetrics> known;
    for (const QuickMetrics& q : known)
        if (q.font == f)
            return q;
    const FontEntry& entry = fontEntryOf(f);
    const QFont& font = entry.qfont;
    const QFontMetricsF& m = entry.metrics;
    QuickMetrics q;
    q.font = f;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        q.ascii[c - 0x20] = m.horizontalAdvance(QChar(c));
        q.widestAscii = std::max(q.widestAscii, q.ascii[c - 0x20]);
    }
    q.em = font.pixelSize();
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    for (const QString& sample : {QStringLiteral("Xgjy|_"), QStringLiteral("國字，　（ｇ）"), QStringLiteral("Xg國（ｇ）")})
        q.tallestLine = std::max(q.tallestLine, m.boundingRect(QRectF(0, 0, 1e6, 1e9), flags, sample).height());
    q.tallestLine = std::ceil(q.tallestLine);
    known.push_back(q);
    return known.back();
}

// Characters whose advance the quick look bounds: printable ASCII, and the CJK ideographs,
// symbols and full-width forms, one em each in the faces that draw them.
bool cjkSquare(char16_t c)
{
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF5E);
}

// An upper bound of a one-line text's advance: its characters' own advances summed, with a
// little room for kerning and rounding; -1 for a text with a character the bound does not
// cover (a line break among them).
double widthBound(const QuickMetrics& q, const QString& text)
{
    double bound = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x20 && c < 0x7F)
            bound += q.ascii[c - 0x20];
        else if (cjkSquare(c))
            bound += q.em;
        else
            return -1;
    }
    return bound * 1.05 + 1;
}
// Where a text item's text is laid out: its box less the blank kept on either side.
QRectF textArea(const Item& it) { return fullRect(it.rect).adjusted(it.padLeft, 0, -it.padRight, 0); }

// The factor a text item's text is narrowed by, 1 when it is not: a one-line text wider than
// its fitWidth, or a text shrunk to fit at its floor. Measuring and painting both use it.
double narrowingOf(const Item& it)
{
    if (it.narrow > 0 && it.narrow < 1)
        return it.narrow;
    if (it.fitWidth > 0 && !it.wrap) {
        // Most texts are surely narrower than their width: no need to measure those.
        if (const double bound = widthBound(quickMetricsOf(it.font), it.text); bound >= 0 && bound <= it.fitWidth)
            return 1;
        const double width = advanceOf(fontEntryOf(it.font), it.text);
        if (width > it.fitWidth)
            return it.fitWidth / width;
    }
    return 1;
}

// Cuts a line to a rectangle (Liang-Barsky); false when nothing of it is inside. Lines and
// frames are cut by geometry rather than a clip of the painter, which some PDF readers
// apply wrongly to strokes.
bool clipLine(QPointF& a, QPointF& b, const QRectF& r)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx * t0, dy * t0);
    b = start + QPointF(dx * t1, dy * t1);
    return true;
}

void drawPicture(QPainter& p, const Item& it)
{
    if (!it.image)
        return;
    const QImage& image = *it.image;
    const QRectF box = fullRect(it.rect);
    switch (it.sizing) {
    case PictureSizing::Stretch:
        p.drawImage(box, image);
        break;
    case PictureSizing::Zoom: {
        QSizeF s = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.left() + (box.width() - s.width()) / 2,
                            box.top() + (box.height() - s.height()) / 2, s.width(), s.height());
        p.drawImage(target, image);
        break;
    }
    case PictureSizing::Clip: {
        // The picture at its own size: its resolution gives its size in twips.
        const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780;
        const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780;
        const QSizeF s(image.width() * 1440.0 / (dpmX * 0.0254),
                       image.height() * 1440.0 / (dpmY * 0.0254));
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        p.drawImage(QRectF(box.topLeft(), s), image);
        p.restore();
        break;
    }
    }
}

QPageSize::PageSizeId pageSizeIdOf(int code)
{
    switch (code) {
    case paper::Letter: return QPageSize::Letter;
    case 5: return QPageSize::Legal;
    case 8: return QPageSize::A3;
    case paper::A4: return QPageSize::A4;
    case 11: return QPageSize::A5;
    case paper::EnvelopeDL: return QPageSize::EnvelopeDL;
    case paper::EnvelopeChou3: return QPageSize::EnvelopeChou3;
    default: return QPageSize::Custom;
    }
}

} // namespace

void registerFontSubstitutes()
{
    const QStringList ming = {QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Sans CJK TC")};
    const QStringList kai = {QStringLiteral("AR PL UKai TW"), QStringLiteral("AR PL UMing TW"),
                             QStringLiteral("Noto Sans CJK TC")};
    const QStringList sans = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Noto Sans")};
    for (const char* face : {"新細明體", "細明體", "PMingLiU", "MingLiU"})
        QFont::insertSubstitutions(QString::fromUtf8(face), ming);
    for (const char* face : {"標楷體", "DFKai-SB"})
        QFont::insertSubstitutions(QString::fromUtf8(face), kai);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
}

int textHeight(const Font& font, int width, const QString& text, bool wrap)
{
    if (text.isEmpty())
        return 0;
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
    const QRectF r = boundingRectOf(fontEntryOf(font), QRectF(0, 0, std::max(1, width), 1e9), flags, text);
    return int(std::ceil(r.height()));
}

bool staysOneLine(const Font& font, int width, int height, const QString& text, bool wrap)
{
    if (text.isEmpty())
        return true;
    const QuickMetrics& q = quickMetricsOf(font);
    if (q.tallestLine > height)
        return false;
    const double bound = widthBound(q, text);
    return bound >= 0 && (!wrap || bound <= width);
}

int textWidth(const Font& font, const QString& text)
{
    return int(std::ceil(advanceOf(fontEntryOf(font), text)));
}

QRectF textExtent(const Item& it)
{
    if (it.kind != Item::Text || it.text.isEmpty())
        return {};
    const FontEntry& font = fontEntryOf(it.font);
    const int flags = int(it.align) | (it.wrap ? Qt::TextWordWrap : 0);
    const QRectF box = textArea(it);
    if (const double k = narrowingOf(it); k < 1) {
        // As paintPage narrows it: laid out in a box widened by the factor, then scaled.
        const QRectF r = boundingRectOf(font, QRectF(0, box.top(), box.width() / k, box.height()), flags, it.text);
        return QRectF(box.left() + r.left() * k, r.top(), r.width() * k, r.height());
    }
    return boundingRectOf(font, box, flags, it.text);
}

QRectF textReach(const Item& it)
{
    if (it.kind != Item::Text || it.text.isEmpty() || (it.narrow > 0 && it.narrow < 1))
        return {};
    const QuickMetrics& q = quickMetricsOf(it.font);
    const QRectF box = textArea(it);
    if (q.tallestLine > box.height())
        return {};
    const double bound = widthBound(q, it.text);
    // A text no wider than its fitWidth is not narrowed.
    if (bound < 0 || bound > box.width() || (it.fitWidth > 0 && !it.wrap && bound > it.fitWidth))
        return {};
    const Qt::Alignment h = it.align & Qt::AlignHorizontal_Mask;
    const double left = (h & Qt::AlignRight) ? box.right() - bound
                        : (h & Qt::AlignHCenter) ? box.center().x() - bound / 2
                                                 : box.left();
    return QRectF(left, box.top(), bound, box.height());
}

QRectF textInk(const Item& it)
{
    QRectF e = textExtent(it);
    if (e.isNull() || it.text.contains(u'\n'))
        return e;
    const FontEntry& font = fontEntryOf(it.font);
    const QFontMetricsF& m = font.metrics;
    if (e.height() > m.lineSpacing() * 1.5)
        return e; // wrapped onto several lines
    const QRectF ink = tightOf(font, it.text);
    const double baseline = e.top() + m.ascent();
    return QRectF(e.left(), baseline + ink.top(), e.width(), ink.height());
}

QRectF textGlyphs(const Item& it)
{
    const QRectF e = textExtent(it);
    if (e.isNull() || it.text.contains(u'\n'))
        return e;
    const FontEntry& font = fontEntryOf(it.font);
    const QFontMetricsF& m = font.metrics;
    if (e.height() > m.lineSpacing() * 1.5)
        return e;
    const double advance = advanceOf(font, it.text);
    const QRectF ink = tightOf(font, it.text);
    if (advance <= 0 || ink.isEmpty())
        return e;
    const double k = e.width() / advance; // narrowed as it is drawn
    const double baseline = e.top() + m.ascent();
    return QRectF(e.left() + ink.left() * k, baseline + ink.top(), ink.width() * k, ink.height());
}

bool textFits(const Item& it)
{
    if (it.kind != Item::Text || it.text.isEmpty())
        return true;
    const QRectF e = textExtent(it);
    const QRectF box = fullRect(it.rect);
    return e.left() >= box.left() - 1 && e.right() <= box.right() + 1 && e.height() <= box.height() + 1;
}

int lineHeightOf(const Font& font)
{
    const FontEntry& e = fontEntryOf(font);
    if (e.lineHeight < 0)
        e.lineHeight = textHeight(font, 100000, QStringLiteral("X"), false);
    return e.lineHeight;
}

int linesHeld(const Item& it)
{
    const double line = lineHeightOf(it.font);
    return line > 0 ? std::max(1, int(std::floor((it.rect.height() + line * 0.3) / line))) : 1;
}

int linesTaken(const Item& it)
{
    const double line = lineHeightOf(it.font);
    return line > 0 && !it.text.isEmpty() ? int(std::lround(textExtent(it).height() / line)) : 0;
}

bool wholeInBox(const Item& it)
{
    // A text whose width bound leaves it on one line inside its box, a line no taller than
    // one line of the font takes, is whole without laying it out.
    if (const QRectF reach = textReach(it); !reach.isNull() && it.padLeft >= 0 && it.padRight >= 0
                                             && quickMetricsOf(it.font).tallestLine < lineHeightOf(it.font) * 1.45)
        return true;
    const QRectF e = textExtent(it);
    return e.left() >= it.rect.left() - 1 && e.right() <= it.rect.left() + it.rect.width() + 1
           && (!it.wrap || linesTaken(it) <= linesHeld(it));
}

void shrinkToFit(Item& it, double floorPoints)
{
    if (!it.isText() || it.text.isEmpty() || wholeInBox(it))
        return;
    // Further lines only where they stay inside the box, clear of the row below it.
    const auto fits = [](const Item& t) { return wholeInBox(t) && (linesTaken(t) <= 1 || textFits(t)); };
    Item trial = it;
    trial.wrap = true; // a smaller face may take the further lines the box's height holds
    trial.fitWidth = 0;
    trial.narrow = 1;
    const double from = it.font.size;
    for (double size = from - 0.5; size >= floorPoints - 1e-9; size -= 0.5) {
        trial.font.size = size;
        if (fits(trial)) {
            it = trial;
            return;
        }
    }
    // At the floor: narrowed as little as makes it whole (to a thousandth).
    trial.font.size = std::min(from, floorPoints);
    double whole = 0.05, cut = 1;
    for (int i = 0; i < 12; ++i) {
        trial.narrow = (whole + cut) / 2;
        (fits(trial) ? whole : cut) = trial.narrow;
    }
    trial.narrow = whole;
    it = trial;
}

void paintPage(QPainter& p, const Page& page)
{
    // The painter keeps its font from one text to the next: set again only when it changes
    // (setting it anew makes the painter resolve it anew), and after a restore.
    const FontEntry* painterFont = nullptr;
    const double scale = std::abs(p.transform().m11()) > 0 ? std::abs(p.transform().m11()) : 1.0;
    const auto penOf = [scale](const Item& it) { return penFor(it, scale); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Item& it : page.items) {
        const QRectF area = fullRect(it.clip);
        const bool clipped = !it.clip.isNull();
        const bool painterClip = clipped && (it.kind == Item::Text || it.kind == Item::Picture
                                             || (it.kind == Item::Box && it.shape != Shape::Rectangle));
        if (painterClip) {
            p.save();
            p.setClipRect(area, Qt::IntersectClip);
        }
        switch (it.kind) {
        case Item::Text: {
            const QRectF box = fullRect(it.rect);
            if (it.back.isValid())
                p.fillRect(box, it.back);
            if (!it.text.isEmpty()) {
                if (const FontEntry& f = fontEntryOf(it.font); &f != painterFont) {
                    p.setFont(f.qfont);
                    painterFont = &f;
                }
                p.setPen(it.color);
                int flags = int(it.align);
                if (it.wrap)
                    flags |= Qt::TextWordWrap;
                const QRectF area = textArea(it);
                if (const double k = narrowingOf(it); k < 1) {
                    // Narrowed about the area's left edge: the glyphs keep their height.
                    p.save();
                    p.translate(area.left(), 0);
                    p.scale(k, 1);
                    p.drawText(QRectF(0, area.top(), area.width() / k, area.height()), flags, it.text);
                    p.restore();
                } else {
                    p.drawText(area, flags, it.text);
                }
            }
            if (it.sides != NoSides) {
                p.setPen(penOf(it));
                drawSides(p, it.rect, it.sides);
            }
            break;
        }
        case Item::Line: {
            QPointF a = it.p1, b = it.p2;
            if (clipped && !clipLine(a, b, area))
                break;
            p.setPen(penOf(it));
            p.drawLine(a, b);
            break;
        }
        case Item::Box: {
            if (clipped && it.shape == Shape::Rectangle) {
                // The part inside the band: the frame's cut side is not drawn.
                const QRect inside = it.rect & it.clip;
                int sides = it.sides;
                if (inside.bottom() < it.rect.bottom())
                    sides &= ~BottomSide;
                if (it.back.isValid())
                    p.fillRect(fullRect(inside), it.back);
                p.setPen(penOf(it));
                drawSides(p, inside, sides);
                break;
            }
            const QRectF box = fullRect(it.rect);
            p.setPen(penOf(it));
            p.setBrush(it.back.isValid() ? QBrush(it.back) : QBrush(Qt::NoBrush));
            if (it.shape == Shape::Ellipse) {
                p.drawEllipse(box);
            } else if (it.shape == Shape::RoundRect) {
                p.drawRoundedRect(box, it.radius, it.radius);
            } else if (it.sides == AllSides) {
                p.drawRect(box);
            } else {
                if (it.back.isValid())
                    p.fillRect(box, it.back);
                drawSides(p, it.rect, it.sides);
            }
            p.setBrush(Qt::NoBrush);
            break;
        }
        case Item::Picture:
            drawPicture(p, it);
            break;
        }
        if (painterClip) {
            p.restore();
            painterFont = nullptr;
        }
    }
    p.restore();
}

QPageLayout pageLayoutOf(const Document& doc)
{
    const QMarginsF none(0, 0, 0, 0);
    const QPageSize::PageSizeId id = pageSizeIdOf(doc.page.paperSize);
    QPageLayout layout;
    if (!doc.page.hasUserSize() && id != QPageSize::Custom) {
        layout = QPageLayout(QPageSize(id),
                             doc.page.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait,
                             none);
    } else {
        // A user size stands as given; a sheet wider than high lies landscape.
        const QSize s = doc.paper;
        const bool wide = s.width() > s.height();
        const QSizeF portrait = wide ? QSizeF(s.height(), s.width()) : QSizeF(s);
        layout = QPageLayout(QPageSize(portrait / 20.0, QPageSize::Point, QString(), QPageSize::ExactMatch),
                             wide ? QPageLayout::Landscape : QPageLayout::Portrait, none);
    }
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void writePdf(const Document& doc, const QString& path)
{
    registerFontSubstitutes();
    {
        QPdfWriter writer(path);
        writer.setResolution(1440); // a device unit is a twip
        writer.setTitle(doc.name);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageLayout(pageLayoutOf(doc));
        QPainter p;
        if (!p.begin(&writer))
            throw Error(QStringLiteral("cannot write %1").arg(path));
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0 && !writer.newPage())
                throw Error(QStringLiteral("cannot write %1").arg(path));
            paintPage(p, doc.pages[size_t(i)]);
        }
        if (!p.end())
            throw Error(QStringLiteral("cannot write %1").arg(path));
    }
    const QFileInfo written(path);
    if (!written.exists() || written.size() == 0)
        throw Error(QStringLiteral("cannot write %1").arg(path));
}

void preparePrinter(QPrinter& printer, const Document& doc)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
    printer.setDocName(doc.name);
    printer.setFromTo(1, std::max(1, doc.pageCount()));
}

void printDocument(const Document& doc, QPrinter& printer)
{
    registerFontSubstitutes();
    int first = 1, last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    QPainter p;
    if (!p.begin(&printer))
        throw Error(QStringLiteral("the printer %1 cannot be opened").arg(printer.printerName()));
    const double scale = printer.resolution() / 1440.0;
    for (int n = first; n <= last; ++n) {
        if (n > first && !printer.newPage())
            throw Error(QStringLiteral("the printer %1 stopped").arg(printer.printerName()));
        p.save();
        p.scale(scale, scale);
        paintPage(p, doc.pages[size_t(n - 1)]);
        p.restore();
    }
    p.end();
}

} // namespace report
