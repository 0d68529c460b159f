/*
 * Sets up the shared detail-grid dialog for one vendor's rows of 咬口資料, adding no behaviour of its
 * own. description() supplies the table, its key columns and the entry rules; the constructor
 * hands these to the base class with the captions and widths, then adjusts the inherited widgets.
 */
#include "frmgripper.h"

#include "platform/grid/sheetgrid.h"

#include "shared/core/session/context.h"

#include <QFrame>
#include <QPushButton>

namespace vendorbook {

// Static because the constructor calls it to build the base class's argument, before this object's
// own part exists.
orvane::DetailGridSpec frm咬口資料::description()
{
    orvane::DetailGridSpec s;
    s.table = QStringLiteral("咬口資料");
    s.ownerColumn = QStringLiteral("廠商代號");
    s.sequenceColumn = QStringLiteral("序");
    s.columns = {QStringLiteral("規格"), QStringLiteral("咬口"), QStringLiteral("備註")};
    s.dropF2 = false;
    const QString message = QStringLiteral("最多只可輸入50個字!");
    for (const char* h : {"規格", "咬口", "備註"})
        s.rules.push_back({QString::fromUtf8(h), 50, message, true});
    s.loadErrorTitle = QStringLiteral("錯誤");
    return s;
}

frm咬口資料::frm咬口資料(const QString& vendor, QWidget* parent)
    : DetailGridDialog(description(),
                       {QStringLiteral("frm咬口資料"), QStringLiteral("咬口資料"), {9600, 4800},
                        {{QStringLiteral("規格"), 29}, {QStringLiteral("咬口"), 20}, {QStringLiteral("備註"), 22},
                         {QString(), 8, true}, {QString(), 4, true}}},
                       [vendor] { return orvane::TrimBlanks(vendor); }, parent)
{
    fml明細->setColumnAlignment(2, Qt::AlignRight); // 咬口's figures line up
    // The base constructor has run by now, so its widgets can be reworded and renamed.
    scmd確定->setText(QStringLiteral(" 儲 存 "));
    scmd取消->setText(QStringLiteral("回前畫面"));
    scmd取消->setObjectName(QStringLiteral("ssc回前畫面"));
    SSFrame1->setObjectName(QStringLiteral("Frame1"));
}

} // namespace vendorbook
