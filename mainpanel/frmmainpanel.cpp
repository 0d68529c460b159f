/*
 * Builds the main menu window and routes the choices made in it. Page buttons swap CurrentItems,
 * the list the item pictures are drawn from; picture clicks and area menu entries both end in run,
 * which checks rights and then starts a program or opens a window by name. CurrentPage,
 * CurrentItems and HoveredItem form one state and change together: an empty CurrentPage means the
 * start picture, and HoveredItem is an index into CurrentItems or -1. The session context must be
 * filled before construction, which reads the site kind and connection string; area rights are
 * applied at the first show.
 */
#include "frmmainpanel.h"

#include "frmsignin.h"
#include "hotlabel.h"
#include "menuwindows.h"
#include "pictures.h"

#include "platform/db/db.h"
#include "platform/ui/fonts.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/commandline.h"
#include "shared/core/session/dsn.h"
#include "shared/core/session/rights.h"
#include "shared/core/values/rocdate.h"
#include "shared/core/session/settings.h"
#include "shared/lookups/passwordprompt.h"
#include "shared/recordform/recorddescription.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSessionManager>
#include <QStatusBar>
#include <QToolButton>

using namespace orvane;

namespace mainpanel {

namespace {

constexpr QSize kPageButtonSize{100, 104};
constexpr int kPanelTop = 34;

// A menu action that failed: the suite's box, the engine's text behind its details.
void showActionFailure(const std::exception& e)
{
    showError(e, ui::Critical, QStringLiteral("錯誤"));
}

void refuse()
{
    ui::msgBox(QStringLiteral("你的權限無法使用該項功能!"), ui::Exclamation, QStringLiteral("訊息"));
}

} // namespace

// CurrentItems must point at a list before ShowPageItems runs near the end of this constructor. It
// is a borrowed pointer into the menu tables and is not freed here.
frmMainpanel::frmMainpanel(QWidget* parent) : QMainWindow(parent), CurrentItems(&StartItems())
{
    setObjectName(QStringLiteral("frmMainpanel"));
    setWindowTitle(QStringLiteral("Orvane"));
    setFont(ui::font(QStringLiteral("新細明體"), 11));

    // Menu bar: 離開 is an entry of its own; the three area menus; help.
    m離開 = menuBar()->addAction(QStringLiteral("離開"));
    m離開->setObjectName(QStringLiteral("m離開"));
    QObject::connect(m離開, &QAction::triggered, this, [this] { ExitProgram(); });
    const auto& menus = AreaMenus();
    for (size_t m = 0; m < menus.size(); ++m) {
        const AreaMenu& def = menus[m];
        QMenu* menu = menuBar()->addMenu(def.title);
        menu->setObjectName(def.name);
        areaMenus[m] = menu;
        // The submenu is made when the first entry of its inclusive range comes up, so it sits at
        // that entry's place. With submenuFirst 2 and submenuLast 4, entries 0 and 1 go into the
        // menu, 2 to 4 into the submenu, and 5 into the menu again.
        QMenu* sub = nullptr;
        for (int i = 0; i < int(def.entries.size()); ++i) {
            QMenu* into = menu;
            if (!def.submenu.isEmpty() && i >= def.submenuFirst && i <= def.submenuLast) {
                if (!sub) {
                    sub = menu->addMenu(def.submenu);
                    sub->setObjectName(def.name + QStringLiteral("_") + def.submenu);
                }
                into = sub;
            }
            QAction* a = into->addAction(def.entries[size_t(i)].caption);
            a->setObjectName(def.name + QStringLiteral("_") + def.entries[size_t(i)].caption);
            // The captured i is the index in def.entries, not the place in the visible menu, so
            // entries inside a submenu still resolve correctly in ChooseMenuEntry.
            QObject::connect(a, &QAction::triggered, this, [this, m, i] { ChooseMenuEntry(int(m), i); });
        }
    }
    // These names follow the order of AreaMenus; reordering that table would make them refer to
    // other menus.
    m薪資 = areaMenus[0];
    m發票 = areaMenus[1];
    m維護 = areaMenus[2];
    m說明 = menuBar()->addMenu(QStringLiteral("說明"));
    m說明->setObjectName(QStringLiteral("m說明"));
    QAction* about = m說明->addAction(QStringLiteral("關於系統"));
    about->setObjectName(QStringLiteral("m說明_關於系統"));
    QObject::connect(about, &QAction::triggered, this, [this] { ShowMenuForm(QStringLiteral("frm關於系統")); });

    // The frame, the page buttons on both sides and the item panel between them.
    pic畫面外框 = new HotLabel(this);
    pic畫面外框->setObjectName(QStringLiteral("pic畫面外框"));
    pic畫面外框->setAutoFillBackground(true);
    // The name selector keeps the gradient on the frame; a bare rule would spread to its child
    // widgets.
    pic畫面外框->setStyleSheet(QStringLiteral("#pic畫面外框 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                              "stop:0 #e8efe6, stop:1 #c9d8cc); }"));
    pic畫面外框->onHover = [this] { unhover(); };
    setCentralWidget(pic畫面外框);

    lbl版本 = new QLabel(pic畫面外框);
    lbl版本->setObjectName(QStringLiteral("lbl版本"));
    lbl版本->setGeometry(0, 6, 500, 22);
    lbl版本->setAlignment(Qt::AlignCenter);
    lbl版本->setFont(ui::font(QStringLiteral("Sans"), 11, true));

    const auto& pages = MenuPages();
    for (int p = 0; p < kPageCount; ++p) {
        auto* b = new QToolButton(pic畫面外框);
        b->setObjectName(pages[size_t(p)].button);
        b->setText(pages[size_t(p)].name);
        b->setFont(ui::font(QStringLiteral("標楷體"), 12, true));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIcon(QIcon(QPixmap::fromImage(DrawPageButton(pages[size_t(p)].name, QSize(64, 64)))));
        b->setIconSize(QSize(64, 64));
        b->setAutoRaise(true);
        // Buttons fill the left column first, four to a column. For p = 5 the column is 1 and the
        // row is 1, giving x = 390 and y = 34 + 112 = 146; the step of 112 leaves 8 pixels between
        // buttons 104 high.
        const int column = p / 4, row = p % 4;
        b->setGeometry(column == 0 ? 10 : 390, kPanelTop + row * 112, kPageButtonSize.width(), kPageButtonSize.height());
        QObject::connect(b, &QToolButton::clicked, this, [this, p] { ChoosePage(p); });
        pageButtons[size_t(p)] = b;
    }

    picMainpanel = new QWidget(pic畫面外框);
    picMainpanel->setObjectName(QStringLiteral("picMainpanel"));
    picMainpanel->setGeometry(120, kPanelTop, kStartPictureSize.width(), kStartPictureSize.height());
    picMainpanel->setAutoFillBackground(true);
    QPalette pal = picMainpanel->palette();
    pal.setColor(QPalette::Window, QColor(159, 207, 169));
    picMainpanel->setPalette(pal);

    // Created before the item labels because later siblings are stacked on top; made after them,
    // it would cover them on the start page.
    imgMainpanel = new HotLabel(picMainpanel);
    imgMainpanel->setObjectName(QStringLiteral("imgMainpanel"));
    imgMainpanel->setGeometry(0, 0, kStartPictureSize.width(), kStartPictureSize.height());
    imgMainpanel->setAlignment(Qt::AlignCenter);
    imgMainpanel->onHover = [this] { unhover(); };
    const int left = (kStartPictureSize.width() - kItemPictureSize.width()) / 2;
    for (int i = 0; i < kItemsPerPage; ++i) {
        auto* item = new HotLabel(picMainpanel);
        item->setObjectName(QStringLiteral("Img功能(%1)").arg(i));
        item->setGeometry(left, 8 + i * 48, kItemPictureSize.width(), kItemPictureSize.height());
        item->setScaledContents(true);
        item->setCursor(Qt::PointingHandCursor);
        item->onHover = [this, i] { hoverItem(i); };
        // ChooseItem counts positions from 1, while hoverItem takes the index from 0.
        item->onClick = [this, i] { ChooseItem(i + 1); };
        item->hide();
        Img功能[size_t(i)] = item;
    }

    lbl路徑 = new QLabel(QStringLiteral("◆  資料庫路徑："), pic畫面外框);
    lbl路徑->setObjectName(QStringLiteral("lbl路徑"));
    lbl路徑->setGeometry(10, kPanelTop + kStartPictureSize.height() + 10, 140, 22);
    lbl資料庫路徑 = new QLabel(pic畫面外框);
    lbl資料庫路徑->setObjectName(QStringLiteral("lbl資料庫路徑"));
    lbl資料庫路徑->setGeometry(150, kPanelTop + kStartPictureSize.height() + 10, 340, 22);
    lbl資料庫路徑->setTextFormat(Qt::PlainText);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);
    const QString texts[5] = {QStringLiteral("使用者名稱"), QString(), MainProgramVersionText(),
                              QStringLiteral("系統日期"), TodayRocSlashed()};
    for (int i = 0; i < 5; ++i) {
        panels[size_t(i)] = new QLabel(texts[i], StatusBar1);
        panels[size_t(i)]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels[size_t(i)]->setFrameShape(QFrame::StyledPanel);
        panels[size_t(i)]->setFrameShadow(QFrame::Sunken);
        panels[size_t(i)]->setContentsMargins(6, 0, 6, 0);
        // Only the second panel stretches, so it takes the spare width; its text stays empty until
        // showEvent fills in the user.
        StatusBar1->addWidget(panels[size_t(i)], i == 1 ? 1 : 0);
    }

    pic畫面外框->setFixedSize(500, kPanelTop + kStartPictureSize.height() + 40);
    // The window takes its size from the layout and cannot be resized, so the fixed size of the
    // frame above decides how large it is.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Loading the window.
    FirstActivation = true;
    HoveredItem = -1;
    CurrentPage.clear();
    ShowPageItems();
    if (ctx.SiteKind == QLatin1String("C")) {
        lbl版本->setText(QStringLiteral("Client Edition"));
    } else if (ctx.SiteKind == QLatin1String("S")) {
        lbl版本->setText(QStringLiteral("Server Edition"));
    } else {
        lbl版本->clear();
        lbl路徑->hide();
        lbl資料庫路徑->hide();
    }
    // A long path keeps its start and its file name; the whole path is in the tip. A server
    // database shows the server and the database name (never the password).
    const QString path = db::isFileDatabase(ctx.ConnectionString) ? ctx.DataFolder + QLatin1String(kDatabaseFileName)
                                                                  : db::describeDatabase(ctx.ConnectionString);
    // The label's width is already set by setGeometry, so the text can be shortened before the
    // window is shown.
    lbl資料庫路徑->setText(lbl資料庫路徑->fontMetrics().elidedText(path, Qt::ElideMiddle, lbl資料庫路徑->width()));
    lbl資料庫路徑->setToolTip(path);

    // A session that ends closes the window without the question.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::commitDataRequest, this,
                         [this](QSessionManager&) { closingWithoutQuestion_ = true; });
}

// The user name is refreshed at each show, the area rights are applied at the first one only.
void frmMainpanel::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    panels[1]->setText(ctx.CurrentUser);
    if (!FirstActivation)
        return;
    FirstActivation = false;
    setEnabled(false);
    ApplyAreaRights();
    // Enabling the window does not enable children that were disabled explicitly, so page buttons
    // switched off by ApplyAreaRights stay off. ShowMenuForm relies on the same rule.
    setEnabled(true);
}

// Coming back from another window refreshes the user name, in case the current user changed in the
// meantime.
void frmMainpanel::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        panels[1]->setText(ctx.CurrentUser);
}

// Opens or closes whole areas from the rights held at the time of the call. Single actions are
// still checked in run. An area number outside AreaRight makes at() throw.
void frmMainpanel::ApplyAreaRights()
{
    const auto& pages = MenuPages();
    for (int p = 0; p < kPageCount; ++p)
        pageButtons[size_t(p)]->setEnabled(AreaOpen(ctx.AreaRight.at(size_t(pages[size_t(p)].area))));
    const auto& menus = AreaMenus();
    for (size_t m = 0; m < menus.size(); ++m)
        // The menu's own state, which its entry on the bar follows; it stays disabled when
        // the window is enabled again.
        areaMenus[m]->setEnabled(AreaOpen(ctx.AreaRight.at(size_t(menus[m].area))));
    m離開->setEnabled(true);
    m說明->setEnabled(true);
}

// Redraws the panel from CurrentItems and CurrentPage, so callers set both first. The list must
// hold at least kItemsPerPage entries, as the index is not checked; an empty caption marks an
// unused place, whose label is hidden.
void frmMainpanel::ShowPageItems()
{
    const QString folder = ProgramFolder();
    imgMainpanel->clear();
    for (int i = 0; i < kItemsPerPage; ++i) {
        const MenuAction& a = (*CurrentItems)[size_t(i)];
        HotLabel* img = Img功能[size_t(i)];
        if (a.caption.isEmpty()) {
            img->clear();
            img->hide();
        } else {
            img->setPixmap(ItemPicture(folder, a.caption, ItemLook::Normal));
            img->setToolTip(a.caption);
            img->show();
        }
    }
    imgMainpanel->setVisible(CurrentPage.isEmpty());
    if (CurrentPage.isEmpty())
        imgMainpanel->setPixmap(StartPicture(folder));
    // Lets the new pictures appear at once. Waiting input may be handled here too, which is why
    // the page, the list and the hover index must already agree before this method is called.
    QCoreApplication::processEvents();
}

void frmMainpanel::ChoosePage(int page)
{
    const MenuPage& p = MenuPages().at(size_t(page));
    CurrentPage = p.name;
    // Keeps the address of the table's own list, so the table must outlive this window and not be
    // rebuilt while a page is open.
    CurrentItems = &p.items;
    // The old index belonged to the previous list; kept, it would make hoverItem or unhover redraw
    // a place by the wrong caption.
    HoveredItem = -1;
    ShowPageItems();
}

// Moves the highlight to one item. Going from item 2 to item 4 redraws 2 as normal, stores 4 and
// draws 4 highlighted. Repeated calls for the same item return early without loading pictures
// again, and a place without a caption leaves the present highlight alone.
void frmMainpanel::hoverItem(int index)
{
    if (index == HoveredItem)
        return;
    const MenuAction& a = (*CurrentItems)[size_t(index)];
    if (a.caption.isEmpty())
        return;
    const QString folder = ProgramFolder();
    if (HoveredItem >= 0)
        Img功能[size_t(HoveredItem)]->setPixmap(
            ItemPicture(folder, (*CurrentItems)[size_t(HoveredItem)].caption, ItemLook::Normal));
    HoveredItem = index;
    Img功能[size_t(index)]->setPixmap(ItemPicture(folder, a.caption, ItemLook::Hover));
}

void frmMainpanel::unhover()
{
    if (HoveredItem < 0)
        return;
    Img功能[size_t(HoveredItem)]->setPixmap(
        ItemPicture(ProgramFolder(), (*CurrentItems)[size_t(HoveredItem)].caption, ItemLook::Normal));
    HoveredItem = -1;
}

// Handles a click on a picture by its position from 1, so position 3 reads index 2. On the start
// page no choice is accepted.
void frmMainpanel::ChooseItem(int position)
{
    if (CurrentPage.isEmpty() || position < 1 || position > kItemsPerPage)
        return;
    const MenuAction& a = (*CurrentItems)[size_t(position - 1)];
    // Going back only resets the page state, so it bypasses run and its rights check.
    if (a.kind == ActionKind::Back) {
        CurrentPage.clear();
        CurrentItems = &StartItems();
        HoveredItem = -1;
        ShowPageItems();
        return;
    }
    // The item does not carry its area; that comes from the page whose name ChoosePage stored in
    // CurrentPage.
    for (const MenuPage& p : MenuPages())
        if (p.name == CurrentPage)
            return run(p.area, a);
}

void frmMainpanel::ChooseMenuEntry(int menu, int entry)
{
    const AreaMenu& m = AreaMenus().at(size_t(menu));
    run(m.area, m.entries.at(size_t(entry)));
}

// The common end of page items and menu entries. Empty actions are dropped before the rights
// check, so they do not bring up the refusal box.
void frmMainpanel::run(int area, const MenuAction& a)
{
    if (a.kind == ActionKind::None)
        return;
    if (!ActionAllowed(ctx, area, a))
        return refuse();
    // An action that fails leaves the menu as it was and says why; a program that cannot
    // be started is reported by RunProgram, a window's own reads by the window.
    try {
        switch (a.kind) {
        case ActionKind::Program:
            RunProgram(ProgramFileName(a));
            break;
        case ActionKind::Window:
            ShowMenuForm(a.target);
            break;
        case ActionKind::Password:
            // The password is asked for at each choice, after the rights check; a false answer
            // shows the message and opens nothing.
            if (AskOperationPassword(QStringLiteral("密碼設定"), this))
                ShowMenuForm(a.target);
            else
                ui::msgBox(QStringLiteral("密碼錯誤，請確認密碼後再行登入!!"), ui::Information, QStringLiteral("訊息"));
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        showActionFailure(e);
    }
}

void frmMainpanel::ShowMenuForm(const QString& windowName)
{
    // An unknown name is ignored silently, before the window is disabled.
    if (!IsMenuWindowKnown(windowName))
        return;
    // Every way in (a page item, a menu entry, 關於系統) comes here: a window that fails to
    // open is told, and the menu is enabled again before the box.
    try {
        setEnabled(false);
        // Locals are destroyed in reverse order, so the wait cursor goes first and the window is
        // enabled next, on a normal return as well as on an exception.
        const QScopeGuard enable([this] { setEnabled(true); });
        ui::WaitCursor wait;
        // Lets the disabled look and the wait cursor show before the possibly slow opening; clicks
        // still queued for this window meet it disabled and start nothing.
        QCoreApplication::processEvents();
        ShowNamedWindow(windowName);
    } catch (const std::exception& e) {
        showActionFailure(e);
    }
}

void frmMainpanel::ExitProgram()
{
    if (ui::msgBox(QStringLiteral("確定離開系統嗎？"), ui::YesNo | ui::Question, windowTitle()) != ui::Answer::Yes)
        return;
    // Set before close(), otherwise closeEvent would ask the same question a second time.
    closingWithoutQuestion_ = true;
    // The other visible windows are asked to close first, this one last. The return value of
    // close() is not looked at, so exit(0) ends the event loop even if one of them stays open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    close();
    QCoreApplication::exit(0);
}

// Reached by the window's own close button as well as by ExitProgram. With the flag set, by
// ExitProgram or by the end of the session, it accepts at once; otherwise any answer but yes
// ignores the event and the window stays open.
void frmMainpanel::closeEvent(QCloseEvent* e)
{
    if (closingWithoutQuestion_) {
        e->accept();
        return;
    }
    if (ui::msgBox(QStringLiteral("確定離開系統嗎？"), ui::YesNo | ui::Question, windowTitle()) == ui::Answer::Yes)
        e->accept();
    else
        e->ignore();
}

} // namespace mainpanel
