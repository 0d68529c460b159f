/*
 * Supplies the program's pictures, from disk where a file loads and painted with QPainter
 * otherwise. The loading functions try the picture folder and fall back to the matching drawing
 * function; WriteMissingPictures saves those same drawings as files, so both ways show the same
 * design. The drawings share two helpers, one for shaded buttons and one that shrinks text to its
 * box. Pictures meant for files are opaque, while the sign-in and page buttons keep transparent
 * corners.
 */
#include "pictures.h"

#include "platform/ui/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace mainpanel {

namespace {

const QString kKai = QStringLiteral("標楷體");

// Gives a null pixmap both for a missing file and for one that does not load; the callers take
// null as the sign to draw the picture themselves.
QPixmap fromFile(const QString& path)
{
    QPixmap p;
    if (QFileInfo(path).isFile())
        p.load(path);
    return p;
}

QImage canvas(QSize size)
{
    // No alpha channel here: these pictures are saved as JPEG, which cannot hold transparency.
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Tries the bold font at maxPoints and goes down in half points until the text fits the width of
// the box: a caption too wide at 14 is tried at 13.5, then 13. Only the width is measured, so the
// box must be high enough for maxPoints. The text takes the painter's current pen, and the font
// stays set afterwards.
void fitText(QPainter& p, const QRectF& box, const QString& text, double maxPoints, int flags = Qt::AlignCenter)
{
    QFont f = ui::font(kKai, maxPoints, true);
    while (f.pointSizeF() > 6) {
        p.setFont(f);
        if (p.fontMetrics().horizontalAdvance(text) <= box.width())
            break;
        f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    p.drawText(box, flags, text);
}

void roundedButton(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, const QColor& edge)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 8, 8);
    // A soft highlight across the upper half.
    QRectF shine = r.adjusted(3, 2, -3, -r.height() / 2);
    // The highlight fades to fully transparent at its lower edge, so no line shows across the
    // middle. On an item button 37 high it is 37 - 2 - 18.5 = 16.5 high.
    QLinearGradient s(shine.topLeft(), shine.bottomLeft());
    s.setColorAt(0, QColor(255, 255, 255, 110));
    s.setColorAt(1, QColor(255, 255, 255, 0));
    // The painter leaves this function without a pen, so a caller must set one before it draws
    // text.
    p.setPen(Qt::NoPen);
    p.setBrush(s);
    p.drawRoundedRect(shine, 6, 6);
}

} // namespace

QString PictureFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/pic/");
}

QString ItemPictureFile(const QString& item, ItemLook look)
{
    // The enum's number is part of the file name: "Jobdesk" under the mouse gives "Jobdesk2.jpg".
    // Changing the values of ItemLook would miss the files already on disk.
    return item + QString::number(int(look)) + QStringLiteral(".jpg");
}

QImage DrawItemPicture(const QString& item, ItemLook look)
{
    QImage img = canvas(kItemPictureSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // This green stays visible in the corners outside the rounded button.
    p.fillRect(img.rect(), QColor(159, 207, 169));
    // The inset keeps the 1.5 wide edge line inside the picture and leaves 217 by 37 of the 220 by
    // 40. The mark is then a circle of 27 starting at x 7.5, and the caption runs from x 42.5 to
    // 210.5.
    const QRectF r = QRectF(img.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool hover = look == ItemLook::Hover;
    if (hover)
        roundedButton(p, r, QColor(255, 214, 120), QColor(235, 140, 40), QColor(150, 80, 10));
    else
        roundedButton(p, r, QColor(70, 140, 120), QColor(30, 90, 80), QColor(20, 60, 55));
    // A round mark at the left, the first character of the caption in it.
    const QRectF mark(r.left() + 6, r.top() + 5, r.height() - 10, r.height() - 10);
    p.setPen(QPen(hover ? QColor(150, 80, 10) : QColor(230, 245, 235), 1.2));
    p.setBrush(hover ? QColor(255, 245, 220) : QColor(40, 110, 95));
    p.drawEllipse(mark);
    p.setPen(hover ? QColor(150, 80, 10) : QColor(255, 255, 255));
    fitText(p, mark, item.left(1), 11);
    p.setPen(hover ? QColor(90, 40, 0) : QColor(255, 255, 255));
    fitText(p, r.adjusted(mark.width() + 14, 0, -8, 0), item, 14, Qt::AlignVCenter | Qt::AlignLeft);
    return img;
}

QImage DrawStartPicture()
{
    QImage img = canvas(kStartPictureSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(200, 232, 208));
    g.setColorAt(1, QColor(120, 180, 140));
    p.fillRect(img.rect(), g);
    // Printing plates fanned out: the trade of the shop.
    const QPointF centre(img.width() / 2.0, 190);
    const QColor plates[] = {QColor(60, 60, 60), QColor(0, 160, 220), QColor(230, 0, 126), QColor(250, 220, 0)};
    for (int i = 0; i < 4; ++i) {
        // Saving and restoring around each plate keeps the shifts and turns from adding up. The
        // four plates stand at -24, -8, 8 and 24 degrees around the same point.
        p.save();
        p.translate(centre);
        p.rotate(-24 + i * 16);
        QRectF plate(-50, -70, 100, 130);
        p.setPen(QPen(QColor(255, 255, 255), 2));
        QColor c = plates[i];
        // Partly transparent, so that the plates beneath show through where they overlap.
        c.setAlpha(200);
        p.setBrush(c);
        p.drawRoundedRect(plate, 6, 6);
        p.restore();
    }
    p.setPen(QColor(20, 70, 50));
    p.setFont(ui::font(QStringLiteral("Serif"), 28, true));
    p.drawText(QRectF(0, 40, img.width(), 50), Qt::AlignCenter, QStringLiteral("Orvane"));
    p.setPen(QColor(30, 60, 45));
    fitText(p, QRectF(10, 310, img.width() - 20, 40), QStringLiteral("製版業務管理系統"), 18);
    p.setFont(ui::font(kKai, 11));
    p.drawText(QRectF(10, 360, img.width() - 20, 60), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("請由左右兩側選擇作業項目"));
    return img;
}

QImage DrawSignInPicture()
{
    QImage img = canvas(kSignInPictureSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, img.width(), img.height());
    g.setColorAt(0, QColor(24, 52, 104));
    g.setColorAt(1, QColor(38, 122, 136));
    p.fillRect(img.rect(), g);
    // The glow reaches alpha 0 at its radius of 260 and stays so beyond it, so filling the whole
    // picture changes only the area around the upper right.
    QRadialGradient glow(QPointF(440, 40), 260);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), glow);

    p.setPen(QColor(255, 255, 255));
    p.setFont(ui::font(QStringLiteral("Serif"), 26, true));
    p.drawText(QRectF(28, 16, 300, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvane"));
    p.setPen(QColor(210, 230, 240));
    p.setFont(ui::font(kKai, 13));
    p.drawText(QRectF(30, 62, 300, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("製版業務管理系統"));

    // The panel behind the name and password boxes and the two buttons.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // The panel spans y 104 to 250 and so encloses both button areas, which end at y 240; the band
    // below starts at 254. Moving kSignInOkArea or kSignInCancelArea means checking these numbers
    // too.
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(110, 104, 340, 146), 10, 10);
    // The band of the workstation lines.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(QRectF(0, 254, img.width(), img.height() - 254));

    // An image takes only one active painter at a time, so this one ends before the next begins.
    p.end();
    QPainter b(&img);
    // The buttons are painted in their normal look at the very rectangles and sizes of the two
    // area constants, so a hover picture of the same size covers them exactly.
    b.drawImage(kSignInOkArea.topLeft(), DrawSignInButton(QStringLiteral("確定"), false, kSignInOkArea.size()));
    b.drawImage(kSignInCancelArea.topLeft(), DrawSignInButton(QStringLiteral("取消"), false, kSignInCancelArea.size()));
    return img;
}

QImage DrawSignInButton(const QString& caption, bool hover, QSize size)
{
    // Transparent corners let the background show around the rounded button.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(img.rect()).adjusted(1, 1, -1, -1);
    if (hover)
        roundedButton(p, r, QColor(255, 220, 130), QColor(236, 150, 40), QColor(255, 255, 255));
    else
        roundedButton(p, r, QColor(90, 150, 200), QColor(40, 90, 150), QColor(200, 220, 240));
    p.setPen(hover ? QColor(80, 40, 0) : QColor(255, 255, 255));
    fitText(p, r, caption, 13);
    return img;
}

QImage DrawPageButton(const QString& page, QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Each page its own hue, from its name, so the buttons tell apart at a glance.
    const int hue = int(qHash(page) % 360);
    const QRectF r = QRectF(img.rect()).adjusted(2, 2, -2, -2);
    roundedButton(p, r, QColor::fromHsv(hue, 90, 250), QColor::fromHsv(hue, 170, 190), QColor::fromHsv(hue, 200, 110));
    p.setPen(QColor::fromHsv(hue, 220, 70));
    // The size follows the button: at a height of 64, r is 60 high and the two characters start at
    // 16.8 points.
    fitText(p, r, page.left(2), r.height() * 0.28);
    return img;
}

QPixmap ItemPicture(const QString& programFolder, const QString& item, ItemLook look)
{
    // A file that exists but does not load is drawn here on each call, since WriteMissingPictures
    // tests only for existence and does not replace it.
    QPixmap p = fromFile(PictureFolder(programFolder) + ItemPictureFile(item, look));
    return p.isNull() ? QPixmap::fromImage(DrawItemPicture(item, look)) : p;
}

QPixmap StartPicture(const QString& programFolder)
{
    QPixmap p = fromFile(PictureFolder(programFolder) + kStartPictureFile);
    return p.isNull() ? QPixmap::fromImage(DrawStartPicture()) : p;
}

QPixmap SignInPicture(const QString& programFolder)
{
    QPixmap p = fromFile(PictureFolder(programFolder) + kSignInPictureFile);
    return p.isNull() ? QPixmap::fromImage(DrawSignInPicture()) : p;
}

QStringList WriteMissingPictures(const QString& programFolder, const QStringList& items)
{
    QStringList written;
    const QString folder = PictureFolder(programFolder);
    // mkpath also succeeds when the folder is already there; on failure the empty list is the only
    // sign.
    if (!QDir().mkpath(folder))
        return written;
    // Takes the drawing as a function, so that a picture is painted only when its file is missing.
    auto write = [&](const QString& name, const auto& draw) {
        const QString path = folder + name;
        if (QFileInfo::exists(path))
            return;
        // A failed save just leaves the path out of the result, and the remaining pictures are
        // still tried.
        if (draw().save(path, "JPG", 92))
            written << path;
    };
    write(kSignInPictureFile, DrawSignInPicture);
    write(kStartPictureFile, DrawStartPicture);
    // Five items make up to 12 files with the two above. An item listed twice finds its files
    // already written and is skipped.
    for (const QString& item : items)
        for (ItemLook look : {ItemLook::Normal, ItemLook::Hover})
            write(ItemPictureFile(item, look), [&] { return DrawItemPicture(item, look); });
    return written;
}

} // namespace mainpanel
