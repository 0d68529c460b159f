// The job window's entry details: the stock and gripper panels under the plate lines,
// the layout drawings of the page "圖解", and the phrase and register-mark pickers of
// the page "說明".
#include "frmjobdesk.h"

#include "diagram.h"
#include "platestock.h"

#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/lookups/lookupwindow.h"
#include "shared/recordform/entryparts.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/widgets/errorbox.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using orvane::TrimBlanks;

namespace jobdesk {

namespace {

// The rectangle carries twips, not pixels, and is converted here, so these numbers can stand
// beside those given to MakeNameLabel. The text is right-aligned so that its colon ends next to
// the value.
void caption(QWidget* parent, const QString& text, QRect twips)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(ui::twRect(twips.x(), twips.y(), twips.width(), twips.height()));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The button is placed once from the box's current geometry, so the box must already have its
// final place and be a child of the same page. QRect::right() is left + width - 1: for a box at
// 100 that is 50 wide it gives 149, the button starts at 152, and two pixels stay free.
QToolButton* pickerButton(QWidget* page, const QString& name, const QLineEdit* beside)
{
    auto* b = new QToolButton(page);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    // Without a focus policy the button takes no focus on a click and is no Tab stop, so typing
    // order runs from box to box.
    b->setFocusPolicy(Qt::NoFocus);
    const QRect r = beside->geometry();
    b->setGeometry(r.right() + 3, r.top(), r.height(), r.height());
    b->show();
    return b;
}

} // namespace

void frmJobdesk::buildEntryDetails()
{
    const int h = 360;
    // Page "明細": the two panels share the strip beside the line message.
    QWidget* lines = tab工單明細->widget(0);
    pic版材數 = new QFrame(lines);
    pic版材數->setObjectName(QStringLiteral("pic版材數"));
    pic版材數->setGeometry(ui::twRect(5000, 4200, 6600, 420));
    caption(pic版材數, QStringLiteral("規格:"), {0, 30, 600, h});
    lbl規格 = orvane::MakeNameLabel(pic版材數, QStringLiteral("lbl規格"), {640, 30, 1900, h});
    caption(pic版材數, QStringLiteral("目前庫存:"), {2600, 30, 1150, h});
    lbl目前庫存 = orvane::MakeNameLabel(pic版材數, QStringLiteral("lbl目前庫存"), {3780, 30, 800, h});
    caption(pic版材數, QStringLiteral("安全存量:"), {4650, 30, 1150, h});
    lbl安全存量 = orvane::MakeNameLabel(pic版材數, QStringLiteral("lbl安全存量"), {5830, 30, 750, h});
    // Both panels lie on the same rectangle and start hidden. ShowPlateStock shows this one and
    // does not touch the gripper panel.
    pic版材數->hide();

    pic咬口規格 = new QFrame(lines);
    pic咬口規格->setObjectName(QStringLiteral("pic咬口規格"));
    pic咬口規格->setGeometry(ui::twRect(5000, 4200, 6600, 420));
    caption(pic咬口規格, QStringLiteral("規格:"), {0, 30, 600, h});
    lbl咬口規格 = orvane::MakeNameLabel(pic咬口規格, QStringLiteral("lbl咬口規格"), {640, 30, 5000, h});
    pic咬口規格->hide();

    // Page "說明": a phrase button beside each box filled from a phrase category.
    QWidget* details = tab工單明細->widget(2);
    struct Picker {
        const char* box;
        const char* category;
        const char* next;
    };
    // Each entry names a box, the phrase category it is filled from and the box that gets the
    // focus after a choice. The names must match the control names after "txt", which is why it
    // says 裝釘方式 here although the column is 裝訂方式. 格式 names itself, so the focus stays there.
    const Picker pickers[] = {
        {"校對方式", "M-校對方式", "取件方式"},   {"取件方式", "N-取件方式", "打樣種類"},
        {"打樣種類", "P-打樣種類", "校對方式2"},  {"校對方式2", "M-校對方式", "取件方式2"},
        {"取件方式2", "N-取件方式", "打樣種類2"}, {"打樣種類2", "P-打樣種類", "印刷紙大"},
        {"印刷紙大", "E-印刷紙大", "裝釘方式"},   {"裝釘方式", "F-裝釘方式", "網片類別"},
        {"網片類別", "G-網片類別", "十字線"},     {"線數", "H-線數", "儲位"},
        {"格式", "T-格式", "格式"},
    };
    for (const Picker& p : pickers) {
        QLineEdit* box = text(QStringLiteral("txt") + QString::fromUtf8(p.box));
        QLineEdit* next = text(QStringLiteral("txt") + QString::fromUtf8(p.next));
        const QString category = QString::fromUtf8(p.category);
        QToolButton* b = pickerButton(details, QStringLiteral("scmd") + QString::fromUtf8(p.box), box);
        // The lambda copies the pointers and the category because the table is local and gone by
        // the time of a click.
        connect(b, &QToolButton::clicked, this, [this, box, category, next] { PickPhrase(box, category, next); });
    }
    // 十字線 stands apart from the table because its lookup is of another kind and starts from the
    // text already in the box.
    QToolButton* mark = pickerButton(details, QStringLiteral("scmd十字線"), text(QStringLiteral("txt十字線")));
    connect(mark, &QToolButton::clicked, this, [this] { PickRegisterMark(); });

    // Page "圖解": one drawing per layout, in one place, between the two paper-size boxes.
    QWidget* diagramPage = tab工單明細->widget(3);
    const QRect drawing = ui::twRect(6200, 300, 3600, 2700);
    // The position in DiagramLayouts is also the position in pic圖解, and ShowDiagram relies on
    // DiagramIndex using the same numbering.
    for (int i = 0; i < 10; ++i) {
        auto* pic = new jobdesk::DiagramPicture(*jobdesk::DiagramLayout(jobdesk::DiagramLayouts()[i]), diagramPage);
        pic->setObjectName(QStringLiteral("pic圖解%1").arg(i));
        pic->setGeometry(drawing);
        pic->hide();
        pic圖解[i] = pic;
    }
    // editTextChanged is emitted only by an editable combo box. activated also covers choosing the
    // entry that is already there, when the text does not change.
    cbo圖解->setEditable(true);
    connect(cbo圖解, &QComboBox::editTextChanged, this, [this] { ShowDiagram(); });
    connect(cbo圖解, &QComboBox::activated, this, [this] { ShowDiagram(); });
}

// Hiding the whole set first means that at most one drawing is visible, and that text matching no
// layout (a negative index) leaves the place empty.
void frmJobdesk::ShowDiagram()
{
    for (QWidget* p : pic圖解)
        p->hide();
    const int i = jobdesk::DiagramIndex(cbo圖解->currentText());
    if (i >= 0)
        pic圖解[i]->show();
}

// Both texts go back to "0" before the query, so after a failed read the panel shows zeros and not
// the figures of the plate read before. The call inside needs its jobdesk:: prefix, since the
// plain name finds this method.
void frmJobdesk::ReadPlateStock(const QString& code)
{
    plateStockText_ = QStringLiteral("0");
    plateSafetyText_ = QStringLiteral("0");
    ui::WaitCursor wait;
    try {
        db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
        const jobdesk::PlateStock s = jobdesk::ReadPlateStock(conn, code);
        plateStockText_ = s.stock;
        plateSafetyText_ = s.safety;
    } catch (const db::Error& e) {
        // The normal pointer must be back before the error box opens and waits for the user.
        wait.restore();
        orvane::showError(e, ui::Critical, QStringLiteral("依版材規格取得目前庫存與安全存量錯誤"));
    }
}

// The figures are read first because the labels are filled from the members that ReadPlateStock
// sets. The sheet's cell columns lie one above the k constants, hence the + 1.
void frmJobdesk::ShowPlateStock(int row)
{
    ReadPlateStock(TrimBlanks(fml明細->cellText(row, jobdesk::kPlateCode + 1)));
    lbl規格->setText(TrimBlanks(fml明細->cellText(row, jobdesk::kPlate + 1)));
    lbl目前庫存->setText(plateStockText_);
    lbl安全存量->setText(plateSafetyText_);
    pic版材數->show();
}

// A closed lookup becomes an empty row, so its blank phrase leaves both the box and the focus as
// they were. The limit of 20 counts bytes, so a phrase in Chinese characters is cut well before
// its twentieth character.
void frmJobdesk::PickPhrase(QLineEdit* box, const QString& category, QWidget* next)
{
    const QString phrase = TrimBlanks(
        orvane::OpenLookup<LookupOf<orvane::lookups::片語>>(category, this).value_or(orvane::LookupRow{})[1]);
    if (phrase.isEmpty())
        return;
    box->setText(orvane::TruncateToBytes(phrase, 20));
    next->setFocus(Qt::OtherFocusReason);
}

void frmJobdesk::PickRegisterMark()
{
    QLineEdit* box = text(QStringLiteral("txt十字線"));
    const orvane::LookupRow mark =
        orvane::OpenLookup<LookupOf<orvane::lookups::十字線>>(TrimBlanks(box->text()), this).value_or(orvane::LookupRow{});
    // The test is on column 0 while the box takes column 1, so a chosen mark whose second column
    // is blank empties the box.
    if (TrimBlanks(mark[0]).isEmpty())
        return;
    box->setText(TrimBlanks(mark[1]));
    text(QStringLiteral("txt線數"))->setFocus(Qt::OtherFocusReason);
}

} // namespace jobdesk
