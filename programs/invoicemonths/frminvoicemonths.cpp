#include "frminvoicemonths.h"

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

namespace {

constexpr int kWidth = 6600;  // client area, twips
constexpr int kHeight = 6600;

// "990102" → "0990102": the period as seven digits; an empty entry stays empty.
QString periodFormat(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return text;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    return ok ? QStringLiteral("%1").arg(v, 7, 10, QLatin1Char('0')) : text;
}

} // namespace

orvane::DetailGridSpec frmInvoicemonths::description()
{
    orvane::DetailGridSpec s;
    s.table = QStringLiteral("Invoicemonths");
    s.columns = {QStringLiteral("發票月份"), QStringLiteral("發票號碼")};
    s.loadOrder = QStringLiteral(R"("發票月份", "發票號碼")");
    // A cut entry stands and counts: the edit is not cancelled.
    s.rules = {
        {QStringLiteral("發票月份"), 7, QStringLiteral("最多只可輸入7個字!"), true,
         [](int ch) { return orvane::FilterKey(ch, 1); }, {}, periodFormat},
        {QStringLiteral("發票號碼"), 10, QStringLiteral("最多只可輸入10個字!"), true,
         [](int ch) { return orvane::UpperCaseKey(ch); }},
    };
    s.dropF2 = false;
    // Rows emptied after they were filled are not written as blank rolls.
    s.skipBlankRows = true;
    s.loadErrorTitle = QStringLiteral("錯誤");
    s.saveErrorTitle = QStringLiteral("儲存錯誤");
    return s;
}

frmInvoicemonths::frmInvoicemonths(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmInvoicemonths"));
    setWindowTitle(QStringLiteral("Invoicemonths"));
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
    orvane::SetUpGridColumns(fml明細, {{QStringLiteral("發票月份"), 15}, {QStringLiteral("發票號碼"), 20}});

    cmd刪除 = new QPushButton(QStringLiteral("明細刪除"), body);
    cmd刪除->setObjectName(QStringLiteral("cmd刪除"));
    cmd刪除->setGeometry(ui::twRect(120, kHeight - 660, 1200, 495));

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    orvane::AddStatusPanel(bar, QStringLiteral("Panel1"), orvane::TodayRocSlashed(), 1300);
    bar->addPermanentWidget(new QLabel(bar), 1);

    grid_ = std::make_unique<orvane::DetailGrid>(description(), fml明細, cmd刪除);
    connect(cmd刪除, &QPushButton::clicked, this, [this] { grid_->deleteCurrentRow(); });

    keys_ = new ui::KeyPreview(this);
    keys_->onKeyDown = [this](ui::KeyDown& k) {
        if (k.key == Qt::Key_F8) {
            k.consumed = true;
            SaveInvoiceRolls();
        } else if (k.key == Qt::Key_Escape) {
            k.consumed = true;
            close();
        }
    };
    keys_->onKeyPress = [this](ui::KeyChar& k) { grid_->previewKeyPress(k); };

    adjustSize();
    orvane::CenterForm(this);
    orvane::fields::ClearForm(this);
    grid_->prepare();
}

frmInvoicemonths::~frmInvoicemonths() = default;

bool frmInvoicemonths::event(QEvent* e)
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

void frmInvoicemonths::DispatchToolbarButton(const QString& key)
{
    Toolbar1->setEnabled(false);
    if (key == QLatin1String("save")) {
        SaveInvoiceRolls();
        Toolbar1->setEnabled(true);
    } else if (key == QLatin1String("exit")) {
        close();
    }
}

void frmInvoicemonths::SaveInvoiceRolls()
{
    // The grid is not reread: it keeps its order and the roll count.
    if (grid_->save())
        ui::msgBox(QStringLiteral("資料儲存完畢!"), ui::Information, QStringLiteral("資料儲存"));
}
