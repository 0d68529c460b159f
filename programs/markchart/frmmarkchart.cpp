#include "frmmarkchart.h"

#include "shared/detailgrid/detaildialog.h"

#include "platform/grid/sheetgrid.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "shared/core/fields.h"
#include "shared/core/rocdate.h"
#include "shared/recordform/fieldops.h"
#include "shared/widgets/statuspanel.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kWidth = 9000;  // client area, twips
constexpr int kHeight = 6600;

} // namespace

orvane::DetailGridSpec frmMarkchart::description()
{
    orvane::DetailGridSpec s;
    s.table = QStringLiteral("Markchart");
    s.columns = {QStringLiteral("開數"), QStringLiteral("公分"), QStringLiteral("備註")};
    s.loadOrder = QStringLiteral(R"("開數", "公分")");
    // A cut text stands as the entry: the table has no line that a cancelled edit would keep.
    s.rules = {
        {QStringLiteral("規格"), 50, QStringLiteral("最多只可輸入50個字!"), true},
        {QStringLiteral("公分"), 50, QStringLiteral("最多只可輸入50個字!"), true},
        {QStringLiteral("備註"), 100, QStringLiteral("最多只可輸入100個字!"), true},
    };
    s.dropF2 = false;
    // Two blank rows would collide on the key 開數 + 公分: blank rows are not saved.
    s.skipBlankRows = true;
    s.loadErrorTitle = QStringLiteral("錯誤");
    s.saveErrorTitle = QStringLiteral("更新錯誤");
    s.duplicateMessage = QStringLiteral("「規格」、「公分」重複!");
    return s;
}

frmMarkchart::frmMarkchart(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMarkchart"));
    setWindowTitle(QStringLiteral("Markchart"));
    setFont(ui::font(QStringLiteral("新細明體"), 9));

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        const char* key;
        const char* caption;
        const char* tip;
    } buttons[] = {{"exit", "   離開   ", "離開(ESC)"}, {"save", "儲存", "儲存(F8)"}};
    for (const auto& b : buttons) {
        QAction* a = Toolbar1->addAction(QString::fromUtf8(b.caption));
        const QString key = QString::fromUtf8(b.key);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(b.tip));
        connect(a, &QAction::triggered, this, [this, key] { DispatchToolbarButton(key); });
    }

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    body->setFixedSize(ui::twSize(kWidth, kHeight));
    setCentralWidget(body);

    fml明細 = new grid::SheetGrid(body);
    fml明細->setObjectName(QStringLiteral("fml明細"));
    fml明細->setGeometry(ui::twRect(120, 120, kWidth - 240, kHeight - 900));
    orvane::SetUpGridColumns(fml明細, {{QStringLiteral("規格"), 18}, {QStringLiteral("公分"), 14}, {QStringLiteral("備註"), 30}});

    cmd刪除 = new QPushButton(QStringLiteral("明細刪除"), body);
    cmd刪除->setObjectName(QStringLiteral("cmd刪除"));
    cmd刪除->setGeometry(ui::twRect(120, kHeight - 660, 1200, 495));

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    orvane::AddStatusPanel(bar, QStringLiteral("Panel1"), QStringLiteral("筆數"), 1100);
    countPanel = orvane::AddStatusPanel(bar, QStringLiteral("Panel2"), QStringLiteral("0"), 1100);
    orvane::AddStatusPanel(bar, QStringLiteral("Panel3"), QStringLiteral("系統日期"), 1100);
    orvane::AddStatusPanel(bar, QStringLiteral("Panel4"), orvane::TodayRocSlashed(), 1300);
    bar->addPermanentWidget(new QLabel(bar), 1);

    grid_ = std::make_unique<orvane::DetailGrid>(description(), fml明細, cmd刪除);
    grid_->rowCountShown = [this](int n) { countPanel->setText(QString::number(n)); };
    connect(cmd刪除, &QPushButton::clicked, this, [this] { grid_->deleteCurrentRow(); });

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        if (k.key == Qt::Key_F8) {
            k.consumed = true;
            SaveMarks();
        } else if (k.key == Qt::Key_Escape) {
            k.consumed = true;
            close();
        }
    };
    keys_->onKeyPress = [this](ui::KeyChar& k) { grid_->previewKeyPress(k); };

    // Loading: centred, and it stays there; the grid empty with 400-twip rows.
    adjustSize();
    orvane::CenterForm(this);
    orvane::fields::ClearForm(this);
    grid_->prepare();
}

frmMarkchart::~frmMarkchart() = default;

bool frmMarkchart::event(QEvent* e)
{
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) {
        setEnabled(false);
        if (firstActivation_) {
            firstActivation_ = false;
            grid_->load();
        }
        setEnabled(true);
        fml明細->setFocus();
    }
    return r;
}

void frmMarkchart::DispatchToolbarButton(const QString& key)
{
    Toolbar1->setEnabled(false);
    if (key == QLatin1String("save"))
        SaveMarks();
    else if (key == QLatin1String("exit"))
        close();
    Toolbar1->setEnabled(true);
}

void frmMarkchart::SaveMarks()
{
    // The grid stays as typed: the next start shows the rows sorted.
    if (grid_->save())
        ui::msgBox(QStringLiteral("資料儲存完畢!"), ui::Information, QStringLiteral("資料儲存"));
}
