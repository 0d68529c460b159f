/*
 * Lets the user pick one of three tables and a file name, then has ExportTextFile write that table
 * to the file. The index of the checked radio button ties it together: option() returns it,
 * kExportChoices gives the texts for it and ExportTable the table. ExportClicked() runs the whole
 * sequence and turns the exceptions of the export into one message.
 */
#include "frmexport.h"

#include "maintenance.h"

#include "platform/db/db.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/fonts.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/widgets/buttons.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace sysmaint {

namespace {

struct ExportChoice {
    const char16_t* caption;
    const char16_t* title;
    const char16_t* fileName;
};
// The position in this array is the radio button's index and also the argument of ExportTable, so
// all three must keep the same order. Index 1, for example, captions the second button and
// proposes 廠商.TXT.
const ExportChoice kExportChoices[] = {
    {u"客戶資料", u"匯出「客戶資料」至", u"客戶.TXT"},
    {u"廠商資料", u"匯出「廠商資料」至", u"廠商.TXT"},
    {u"員工資料", u"匯出「員工資料」至", u"員工.TXT"},
};

} // namespace

frm資料匯出::frm資料匯出(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm資料匯出"));
    setWindowTitle(QStringLiteral("資料匯出"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(ui::font(QStringLiteral("新細明體"), 12));
    setFixedSize(ui::twSize(5400, 3600));

    auto* Frame1 = new QGroupBox(QStringLiteral("選擇一項欲匯出的資料"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(ui::twRect(240, 180, 4920, 2280));
    QFont bold = Frame1->font();
    bold.setBold(true);
    // Child widgets inherit the group box's font, so the bold meant for its title reaches the
    // buttons too; the loop takes it off again for each.
    Frame1->setFont(bold);
    for (int i = 0; i < 3; ++i) {
        opt匯出資料[i] = new QRadioButton(QString::fromUtf16(kExportChoices[i].caption), Frame1);
        opt匯出資料[i]->setObjectName(QStringLiteral("opt匯出資料(%1)").arg(i));
        QFont normal = opt匯出資料[i]->font();
        normal.setBold(false);
        opt匯出資料[i]->setFont(normal);
        // The tops are 480, 1020 and 1560; the last button ends at 1980, inside the frame's 2280.
        opt匯出資料[i]->setGeometry(ui::twRect(720, 480 + i * 540, 3600, 420));
    }
    opt匯出資料[0]->setChecked(true);
    scmd確定 = orvane::MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("開始匯出"), QRect(480, 2700, 2040, 600));
    scmd離開 = orvane::MakeButton(this, QStringLiteral("scmd離開"), QStringLiteral("回前畫面"), QRect(2880, 2700, 2040, 600));
    connect(scmd確定, &QPushButton::clicked, this, [this] { ExportClicked(); });
    connect(scmd離開, &QPushButton::clicked, this, [this] { close(); });
    orvane::CenterForm(this);
}

int frm資料匯出::option() const
{
    for (int i = 0; i < 3; ++i)
        if (opt匯出資料[i]->isChecked())
            return i;
    // With nothing checked the first table is taken, which keeps the result a valid index.
    return 0;
}

QString frm資料匯出::ChooseExportFile()
{
    const ExportChoice& c = kExportChoices[option()];
    ui::FileRequest r;
    r.save = true;
    r.title = QString::fromUtf16(c.title);
    r.fileName = QString::fromUtf16(c.fileName);
    r.filter = QStringLiteral("Export Files 匯出檔案(*.txt)|*.txt");
    return ui::chooseFile(this, r);
}

void frm資料匯出::ExportClicked()
{
    // Both buttons stay off until the last two lines, so an early return added in between would
    // have to enable them again.
    scmd確定->setEnabled(false);
    scmd離開->setEnabled(false);
    // Lets the disabled buttons be drawn before the file dialog opens; user input stays queued
    // meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString path = ChooseExportFile();
    if (!path.isEmpty()) {
        ui::WaitCursor wait;
        // Empty means success further down; a handler reports its error by filling it.
        QString failure;
        try {
            ExportTextFile(orvane::ctx.ConnectionString, ExportTable(option()), path);
        } catch (const db::Error& e) {
            // The provider's codes: an unreadable database, a table that is not there.
            failure = e.kind() == db::Error::Kind::NotFound && e.message().startsWith(QStringLiteral("找不到資料表"))
                          ? QStringLiteral("業務檔路徑錯誤!")
                      : e.kind() == db::Error::Kind::NotFound || e.kind() == db::Error::Kind::AccessFile
                          ? QStringLiteral("資料庫路徑錯誤!")
                          : e.message();
        } catch (const ExportFileError& e) {
            failure = e.message;
        }
        wait.restore();
        if (failure.isEmpty())
            ui::msgBox(QStringLiteral("資料匯出至檔案完畢!"), ui::Information, QStringLiteral("訊息"));
        else
            ui::msgBox(failure, ui::Critical, QStringLiteral("匯出資料錯誤"));
    }
    scmd確定->setEnabled(true);
    scmd離開->setEnabled(true);
}

} // namespace sysmaint
