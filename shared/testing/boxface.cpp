/*
 * Opens a real message box, captures its pixels and palette, and judges whether its text can be
 * read. grabRealBox starts a polling timer before the modal call blocks; the timer's handler fills
 * the BoxFace and closes the box, which lets the call return. unreadableText then checks that
 * result from missing image to stray white pixels, counting with pixelsNear.
 */
#include "shared/testing/boxface.h"

#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace testing {

BoxFace grabRealBox(const QString& text, const QString& name)
{
    BoxFace face;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before qWait, which runs the event loop: a further timeout there would enter
        // this handler again for the same box.
        poll.stop();
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QTest::qWait(20); // let it paint once
        face.box = box->grab().toImage();
        if (label) {
            face.text = label->grab().toImage();
            face.labelText = label->palette().color(label->foregroundRole());
        }
        face.windowText = box->palette().color(QPalette::WindowText);
        face.window = box->palette().color(QPalette::Window);
        const QString dir = qEnvironmentVariable("ORVANE_GRAB_DIR");
        if (!dir.isEmpty() && !name.isEmpty())
            face.box.save(QDir(dir).filePath(name + QStringLiteral(".png")));
        box->done(0);
    });
    poll.start();
    ui::MsgBoxRequest r;
    r.text = text;
    r.title = QStringLiteral("訊息");
    r.style = ui::Information;
    ui::showMsgBox(r);
    return face;
}

QString unreadableText(const BoxFace& face)
{
    if (face.text.isNull())
        return QStringLiteral("no box was shown");
    if (face.labelText != face.windowText)
        return QStringLiteral("text colour %1, the palette's window text %2")
            .arg(face.labelText.name(), face.windowText.name());
    if (face.windowText == QColor(Qt::white) || face.windowText == face.window)
        return QStringLiteral("window text %1 on %2").arg(face.windowText.name(), face.window.name());
    // The wide tolerance of 60 also counts the blended edge pixels of smoothed text; fewer than 10
    // matches means nothing legible was drawn.
    if (pixelsNear(face.text, face.windowText, 60) < 10)
        return QStringLiteral("no text drawn in %1").arg(face.windowText.name());
    if (const int white = pixelsNear(face.text, Qt::white, 8); white > 0 && face.window != QColor(Qt::white))
        return QStringLiteral("%1 white pixels on the face %2").arg(white).arg(face.window.name());
    return QString();
}

int pixelsNear(const QImage& image, const QColor& colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // All three channels must match, limits included: with tolerance 8, white accepts 247
            // to 255 in each.
            if (qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance &&
                qAbs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

} // namespace testing
