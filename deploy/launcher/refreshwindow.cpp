/*
 * Runs RefreshPrograms on the GUI thread behind a small dialog. The first show queues run(), whose
 * progress callback puts each file's name in the label and pumps events so that it is painted. The
 * outcome is kept for the caller, and its ok flag chooses accept or reject.
 */
#include "refreshwindow.h"

#include "shared/core/values/fields.h"
#include "shared/widgets/statuspanel.h"

#include "platform/ui/fonts.h"
#include "platform/ui/units.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace deploy {

frm更新軟體版本::frm更新軟體版本(QString dataFolder, QString localFolder, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(std::move(dataFolder)),
      local_(std::move(localFolder))
{
    setObjectName(QStringLiteral("frm更新軟體版本"));
    setWindowTitle(QStringLiteral("更新軟體版本"));
    setFont(ui::font(QStringLiteral("新細明體"), 9));
    setFixedSize(ui::twRect(0, 0, 4800, 1320).size());
    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setGeometry(ui::twRect(120, 240, 4560, 300));
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // Top 900 plus height 420 gives 1320, the window's height, so the bar sits flush with the
    // bottom edge.
    bar->setGeometry(ui::twRect(0, 900, 4800, 420));
    panel1 = orvane::AddStatusPanel(bar, QStringLiteral("Panel1"), QStringLiteral("更新軟體版本中...請稍待片刻..."), 4700, 1);
    orvane::CenterForm(this);
}

void frm更新軟體版本::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window hidden and shown again gets another show event, which must not start a second
    // refresh.
    if (!started_) {
        started_ = true;
        // After the window is painted.
        QTimer::singleShot(0, this, [this] { run(); });
    }
}

void frm更新軟體版本::run()
{
    panel1->setText(QStringLiteral("更新軟體版本中...請稍待片刻..."));
    QCoreApplication::processEvents();
    // Blocks until the refresh ends; events are handled only between files.
    outcome_ = RefreshPrograms(data_, local_, [this](const QString& name) {
        lblFile->setText(name);
        QCoreApplication::processEvents();
    });
    // Set before accept() or reject(), so that closeEvent no longer refuses.
    done_ = true;
    if (outcome_.ok)
        accept();
    else
        reject();
}

void frm更新軟體版本::closeEvent(QCloseEvent* e)
{
    // Only the refresh closes the window.
    if (!done_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void frm更新軟體版本::keyPressEvent(QKeyEvent* e)
{
    // QDialog's own handler would turn Escape into reject().
    if (e->key() == Qt::Key_Escape)
        return; // no way out while the files are copied
    QDialog::keyPressEvent(e);
}

} // namespace deploy
