/*
 * Builds a fixed-size window that edits one table row through seven labelled text boxes. The
 * constructor hands the table's description to SingleRowForm, which supplies loading and saving,
 * then lays out the boxes from a local list that keeps name, limit and width together. Key presses
 * reach keyDown, which adds the copy into the billing name before the base class handles the key.
 */
#include "frmcompanycard.h"

#include "platform/ui/keys.h"
#include "shared/core/values/fields.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>

using namespace orvane;

namespace companycard {

namespace {

// The columns stand in the order in which the constructor adds the boxes, and the tests expect the
// first box to hold the first column and so on, so reorder both together.
const SingleRowTable kCompanycard{QStringLiteral("Companycard"),
                                  {QStringLiteral("公司名稱"), QStringLiteral("請款名稱"), QStringLiteral("公司地址"),
                                   QStringLiteral("電話"), QStringLiteral("傳真"), QStringLiteral("統一編號"),
                                   QStringLiteral("稅籍編號")}};

// Counted in bytes, so 15 double-byte characters. It equals the limit given to txt請款名稱 in the
// constructor; change the two together.
constexpr int kBillingNameLimit = 30;

} // namespace

frmCompanycard::frmCompanycard(QWidget* parent)
    : SingleRowForm(QStringLiteral("frmCompanycard"), QStringLiteral("Companycard"), kCompanycard,
                    QStringLiteral("取得Companycard錯誤"), parent)
{
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    exitAction->setText(QStringLiteral("   離開   "));

    auto* panel = new QFrame(centralWidget());
    panel->setObjectName(QStringLiteral("pic基本資料"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(8, 8, 744, 300);
    pic基本資料 = panel;

    struct Row {
        const char16_t* label;
        const char16_t* box;
        int limit;
        int width;   // wide enough for the limit in double-byte characters
    };
    const Row rows[] = {
        {u"公司名稱:", u"txt公司名稱", 36, 300}, {u"請款名稱:", u"txt請款名稱", 30, 260},
        {u"公司地址:", u"txt公司地址", 80, 610}, {u"電　　話:", u"txt電話", 19, 180},
        {u"傳　　真:", u"txt傳真", 19, 180},     {u"統一編號:", u"txt統一編號", 14, 140},
        {u"稅籍編號:", u"txt稅籍編號", 14, 140},
    };
    QLineEdit* boxes[std::size(rows)];
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The rows are 38 apart: the seventh starts at 20 + 6 * 38 = 248 and ends at 274, inside
        // the panel's height of 300.
        const int y = 20 + int(i) * 38;
        auto* l = new QLabel(QString::fromUtf16(rows[i].label), panel);
        l->setGeometry(24, y, 84, 26);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes[i] = addField(QString::fromUtf16(rows[i].box), QRect(116, y, rows[i].width, 26), rows[i].limit, panel);
        if (i > 0)
            setTabOrder(boxes[i - 1], boxes[i]);
    }
    // The indexes follow the order of rows, so an entry inserted there shifts the assignments
    // after it.
    txt公司名稱 = boxes[0];
    txt請款名稱 = boxes[1];
    txt公司地址 = boxes[2];
    txt電話 = boxes[3];
    txt傳真 = boxes[4];
    txt統一編號 = boxes[5];
    txt稅籍編號 = boxes[6];

    // The panel with a margin of 8 on each side needs 744 + 16 = 760 by 300 + 16 = 316; the
    // heights of the two bars come on top.
    setFixedSize(760, 316 + Toolbar1->sizeHint().height() + StatusBar1->sizeHint().height());
}

void frmCompanycard::keyDown(ui::KeyDown& k)
{
    // Entering the company name names the bills too; Tab and the mouse copy nothing.
    if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && QApplication::focusWidget() == txt公司名稱)
        txt請款名稱->setText(TruncateToBytes(txt公司名稱->text(), kBillingNameLimit));
    // The copy is done before this call, so that after Enter the billing name box is entered with
    // the new text already in it and selected.
    SingleRowForm::keyDown(k);
}

} // namespace companycard
