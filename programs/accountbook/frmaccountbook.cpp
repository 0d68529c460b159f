/*
 * Configures the shared RecordForm for a table of codes and names, and moves the focus at two
 * points. description() is static because the constructor needs its result for the base class
 * before the window itself exists; the constructor then adds the two text boxes. The two overrides
 * place the cursor once a query condition is chosen or the print panel opens.
 */
#include "frmaccountbook.h"

#include <QLineEdit>
#include <QRadioButton>

using orvane::QueryField;

namespace accountbook {

orvane::RecordFormSpec frmAccountbook::description()
{
    // An empty table has no first code: the user types it.
    orvane::RecordFormSpec s = orvane::MasterSpec(QStringLiteral("Accountbook"), QStringLiteral("科目資料"),
                                                  QStringLiteral("代號"), 10, {QStringLiteral("代號")},
                                                  QStringLiteral("科目"));
    s.editWrite = orvane::RecordFormSpec::EditWrite::InPlace;
    s.queryFields = {
        {QStringLiteral("代號"), QStringLiteral("代  號:"), 10, QStringLiteral("代號"), QueryField::BeginsWith},
        {QStringLiteral("科目"), QStringLiteral("科  目:"), 30, QStringLiteral("科目"), QueryField::BeginsWith},
    };
    s.listColumns = {{QStringLiteral("代號"), 2000}, {QStringLiteral("科目"), 7900}};
    s.reports = {QStringLiteral("明細報表"), QStringLiteral("詳細報表")};
    s.printOption = 0;
    s.options.escAsks = false;
    s.options.closeBoxAsks = false;
    s.options.f4Print = false;
    s.options.queryKeepsFocus = true;
    return s;
}

frmAccountbook::frmAccountbook(QWidget* parent) : RecordForm(description(), parent)
{
    setObjectName(QStringLiteral("frmAccountbook"));
    addTextFields(
        {
            {"代號", "txt代號", "代號:", 10, 1500},
            {"科目", "txt科目", "科目:", 50, 6000},
        },
        1440, 720);
}

void frmAccountbook::SetQueryLabels(int index)
{
    // The test for visibility matters because Qt remembers a focus request made on a hidden widget
    // and grants it when the widget is shown.
    RecordForm::SetQueryLabels(index);
    // Choosing a condition puts the cursor where its text is typed.
    if (queryBox()->isVisible())
        queryBox()->setFocus(Qt::OtherFocusReason);
}

void frmAccountbook::printPanelOpening()
{
    // The first report is preselected on every opening, so an earlier choice does not carry over.
    ChooseReport(0);
    if (QRadioButton* single = printOption(0))
        single->setFocus(Qt::OtherFocusReason);
}

} // namespace accountbook
