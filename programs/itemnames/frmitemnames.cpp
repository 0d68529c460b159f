/*
 * Sets the shared record form up for the item-name table. description() hands the base its table,
 * key, query and list settings while the base is being constructed; the constructor body then adds
 * the five text boxes and attaches the key filters and conversions for date and price. On saving,
 * prepareSave() pads the date and checkRecord() refuses one that is no valid date. For printing,
 * makeRoster() passes the print request on to the roster layout.
 */
#include "frmitemnames.h"

#include "itemroster.h"

#include "platform/db/val.h"
#include "platform/ui/msgbox.h"
#include "shared/core/session/context.h"
#include "shared/core/values/fields.h"
#include "shared/core/values/numbers.h"
#include "shared/core/values/rocdate.h"
#include "shared/recordform/fieldops.h"

#include <QLineEdit>

using orvane::QueryField;

namespace itemnames {

namespace {

const QString kDate = QStringLiteral("建檔日期");

} // namespace

orvane::RecordFormSpec frmItemnames::description()
{
    // An empty table has no first code: the user types it.
    orvane::RecordFormSpec s =
        orvane::MasterSpec(QStringLiteral("Itemnames"), QStringLiteral("品名資料"), QStringLiteral("品名代號"), 20,
                           {QStringLiteral("品名代號"), QStringLiteral("發票品名")}, QStringLiteral("發票品名"));
    s.captions.nextKey = QStringLiteral("品名代號");
    // Invoice lines keep their own copies: a rename rewrites this one row and nothing else.
    s.editWrite = orvane::RecordFormSpec::EditWrite::InPlace;
    // The order counts: a query field is chosen by its index here, 0 for the code and 1 for the
    // name.
    s.queryFields = {
        {QStringLiteral("品名代號"), QStringLiteral("品名代號:"), 20, QStringLiteral("品名代號"), QueryField::BeginsWith},
        {QStringLiteral("發票品名"), QStringLiteral("發票品名:"), 50, QStringLiteral("發票品名"), QueryField::BeginsWith},
    };
    // The remark's zero width keeps it out of sight; the form appends a hidden key column after
    // these five.
    s.listColumns = {
        {QStringLiteral("品名代號"), 2000},
        {QStringLiteral("建檔日期"), 1200},
        {QStringLiteral("發票品名"), 5500},
        {QStringLiteral("單價"), 1200, Qt::AlignRight},
        {QStringLiteral("備註"), 0},
    };
    // Typing stops at 15 characters; the "to" box's twenty "z" set by the panel stay whole.
    s.rangeLimit = 15;
    // Typed conditions turn to upper case, so "ps" finds "PS版".
    s.queryKeyFilter = orvane::UpperCaseKey;
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.hotKeysRecordReturn = true;
    return s;
}

frmItemnames::frmItemnames(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmItemnames"));
    addTextFields(
        {
            {"品名代號", "txt品名代號", "品名代號:", 20, 2490},
            {"建檔日期", "txt建檔日期", "建檔日期:", 7, 1200},
            {"發票品名", "txt發票品名", "發票品名:", 50, 6000},
            {"單價", "txt單價", "單　　價:", 10, 1500},
            {"備註", "txt備註", "備　　註:", 50, 6000},
        },
        840, 720);

    auto* date = qobject_cast<QLineEdit*>(box(kDate));
    // Only digits get through: "9a9/0117" leaves 990117, which is padded to 0990117 when the box
    // is left.
    field(kDate)->keyFilter = [](int key) { return orvane::FilterKey(key, 1); };
    connect(date, &QLineEdit::editingFinished, this, [date] { date->setText(orvane::PadRocDate(date->text(), 7)); });

    qobject_cast<QLineEdit*>(box(QStringLiteral("單價")))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    orvane::RecordField* price = field(QStringLiteral("單價"));
    price->keyFilter = [](int key) { return orvane::FilterKey(key, 3); };
    price->display = orvane::StoredNumberText;
    // A number is stored whatever was typed: 12.50 becomes 12.5, an empty box or a lone point
    // becomes 0.
    price->store = [](const QString& typed) { return db::val(typed); };
}

void frmItemnames::prepareSave()
{
    // Saving by hot key can happen with the focus still in the box, before editingFinished, so the
    // padding is repeated here.
    auto* date = qobject_cast<QLineEdit*>(box(kDate));
    date->setText(orvane::PadRocDate(date->text(), 7));
}

bool frmItemnames::checkRecord()
{
    auto* date = qobject_cast<QLineEdit*>(box(kDate));
    // Zero means acceptable; an empty date passes too.
    if (orvane::CheckRocDate(orvane::TrimBlanks(date->text())) == 0)
        return true;
    ui::msgBox(QStringLiteral("「建檔日期」日期輸入錯誤!"), ui::Exclamation, QStringLiteral("錯誤"));
    date->setFocus();
    date->selectAll();
    return false;
}

void frmItemnames::setAddDefaults()
{
    box(kDate)->setProperty("text", orvane::TodayRoc());
}

std::unique_ptr<report::Layout> frmItemnames::makeRoster()
{
    return std::make_unique<rpt品名名冊資料表>(printRequest());
}

} // namespace itemnames
