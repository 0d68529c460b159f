/*
 * Builds the installation menu and acts on what is chosen there. The constructor lays six labels
 * on a grey panel and filters the mouse events of both; eventFilter turns them into hover colours
 * through colourItems, or into clickItem on a left release. The item's index ties everything
 * together: it picks the caption, the position, the label and, through setupOf, the setup that
 * clickItem starts detached.
 */
#include "frminstall.h"

#include "platform/process/process.h"
#include "platform/ui/fonts.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>

namespace deploy {

namespace {

// The order carries meaning: clickItem treats 0 to 2 as setups in the order of kSetups, 3 and 4 as
// items with only a notice, and 5 as the way out.
const char* const kItems[6] = {"單 機 版 本（Single Edition）", "伺服器版本（Server Edition）",
                               "工作站版本（Client Edition）",  "MDAC  ◤第一次安裝才需要安裝◢",
                               "DCOM  ◤Win95 系統才需要安裝◢",  "離開（Exit）"};
const int kTops[6] = {1140, 1800, 2460, 3120, 3780, 4380};
// The editions' setups, relative to the medium's root.
const char* const kSetups[3] = {"single/setup", "server/setup", "client/setup"};

// Red sits in the lowest byte here, so 0x0000FF is red and the 0xFF0000 given to the heading is
// blue.
const quint32 kBlack = 0x000000, kPurple = 0xC000C0, kRed = 0x0000FF;

// Works on a copy of the label's own palette, so that only the text colour changes and the other
// roles stay as they were.
void setColour(QLabel* l, quint32 vb)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(vb));
    l->setPalette(p);
}

} // namespace

frmInstall::frmInstall(QString mediumFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      medium_(std::move(mediumFolder))
{
    setObjectName(QStringLiteral("frmInstall"));
    setWindowTitle(QStringLiteral("安裝"));
    setFont(ui::font(QStringLiteral("新細明體"), 12));
    const QSize size = ui::twRect(0, 0, 6795, 5565).size();
    setFixedSize(size);

    // A black widget fills the whole window and the grey panel lies on it, inset by 60 on each
    // side; what stays uncovered shows as a black frame.
    auto* picture2 = new QWidget(this);
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->setAutoFillBackground(true);
    QPalette black = picture2->palette();
    black.setColor(QPalette::Window, ui::vbColor(0x000000));
    picture2->setPalette(black);
    picture2->setGeometry(0, 0, size.width(), size.height());

    Picture1 = new QWidget(picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, ui::vbColor(0xC0C0C0));
    Picture1->setPalette(grey);
    const QRect inner = ui::twRect(60, 60, 6795 - 120, 5565 - 120);
    Picture1->setGeometry(inner);
    // Without tracking, Qt reports moves only while a button is held, and leaving an item for the
    // bare panel would not turn it black again.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);

    // Positions within the window, placed on the panel.
    auto place = [&](QWidget* w, int left, int top, int width, int height) {
        // The panel itself starts at 60, 60, so that much is taken off: item 0, given as 1380,
        // 1140, lands at 1320, 1080 within the panel.
        w->setGeometry(ui::twRect(left - 60, top - 60, width, height));
    };
    auto* title = new QLabel(QStringLiteral("◆  請選擇欲安裝的項目："), Picture1);
    title->setObjectName(QStringLiteral("Label1(0)"));
    setColour(title, 0xFF0000);
    place(title, 300, 360, 2700, 300);
    auto* name = new QLabel(QStringLiteral("（Orvane）"), Picture1);
    name->setObjectName(QStringLiteral("Label1(2)"));
    setColour(name, kBlack);
    place(name, 3000, 360, 2000, 300);
    // The captions are as wide as their text at the suite's font; the name follows the
    // heading where the heading needs more than its place.
    title->resize(std::max(title->width(), title->sizeHint().width()), title->height());
    if (title->geometry().right() >= name->x())
        name->move(title->geometry().right() + 1, name->y());

    for (int i = 0; i < 6; ++i) {
        auto* icon = new QLabel(QStringLiteral("◎"), Picture1);
        icon->setObjectName(QStringLiteral("Image1(%1)").arg(i));
        place(icon, 900, kTops[i], 255, 300);
        auto* item = new QLabel(QString::fromUtf8(kItems[i]), Picture1);
        item->setObjectName(QStringLiteral("lbl項目(%1)").arg(i));
        item->setCursor(Qt::PointingHandCursor);
        // Tracking is not inherited from the panel, so each label needs its own.
        item->setMouseTracking(true);
        item->installEventFilter(this);
        setColour(item, kBlack);
        place(item, 1380, kTops[i], 4140, 300);
        lbl項目[size_t(i)] = item;
    }

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // height() leaves out the title bar, so an allowance for it is subtracted before centring
        // vertically.
        const int caption = ui::twRect(0, 0, 0, 420).height();
        move(a.left() + (a.width() - width()) / 2, a.top() + (a.height() - height() - caption) / 2);
    }
}

QString frmInstall::setupOf(int n) const
{
    // Only 0 to 2 have an entry in kSetups. The path is put together without a check that the file
    // exists.
    if (n < 0 || n > 2)
        return {};
    return QDir(medium_).filePath(QString::fromLatin1(kSetups[n]));
}

void frmInstall::colourItems(int hovered)
{
    // All six are repainted each time, so the item hovered before needs no remembering; -1 matches
    // none and turns every item black.
    for (int i = 0; i < 6; ++i)
        setColour(lbl項目[size_t(i)], i == hovered ? kPurple : kBlack);
}

bool frmInstall::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
        if (watched == Picture1)
            colourItems(-1);
        for (int i = 0; i < 6; ++i)
            if (watched == lbl項目[size_t(i)]) {
                colourItems(i);
                // A label leaves a move to its parent, which would turn every item black.
                return e->type() == QEvent::MouseMove;
            }
    } else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (int i = 0; i < 6; ++i)
            if (watched == lbl項目[size_t(i)]) {
                clickItem(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, e);
}

// n indexes the label array unchecked and must be 0 to 5. The item stays red afterwards until the
// next hover recolours the list.
void frmInstall::clickItem(int n)
{
    setEnabled(false);
    setColour(lbl項目[size_t(n)], kRed);
    // A short pause in which the red item is painted.
    QElapsedTimer t;
    t.start();
    // Events are run here because the red would otherwise wait for the return to the main loop.
    // User input is left out, so no click can enter this method again during the pause.
    while (t.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    setEnabled(true);
    // Must come before the test for n > 2, which 5 would also meet.
    if (n == 5) {
        close();
        return;
    }
    if (n > 2) {
        // The database components and the DCOM update belong to another platform.
        ui::msgBox(QStringLiteral("本平台不需要安裝此項目。"), ui::Information, QStringLiteral("訊息"));
        return;
    }
    // A setup asks its questions in a terminal it opens (the ones it looks for): without
    // one it could only end unseen.
    if (QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator")).isEmpty()
        && QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty()) {
        ui::msgBox(QStringLiteral("找不到終端機程式，無法開始安裝（安裝程式要在終端機中詢問）。\r\n"
                                  "請安裝 xterm（以 root 執行 apt-get install xterm）後再選一次，"
                                  "或在終端機中執行：\r\nbash %1")
                       .arg(setupOf(n)),
                   ui::Exclamation, QStringLiteral("錯誤"));
        return;
    }
    // Started detached, the setup does not depend on the menu, which stays open for another
    // choice.
    const proc::Started s = proc::startDetached(setupOf(n), {});
    if (!s.ok)
        ui::msgBox(s.error, ui::Exclamation, QStringLiteral("錯誤"), s.detail);
}

} // namespace deploy
