#include "program.h"

#include "platform/grid/listgrid.h"
#include "platform/report/fit.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/fit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/translations.h"
#include "platform/ui/waitcursor.h"
#include "shared/recordform/recordform.h"
#include "shared/core/session/hooks.h"
#include "shared/core/session/startup.h"

#include <QApplication>
#include <memory>

namespace orvane {
namespace {

// The self-check's query list, a stored record and the documents of a record form: the
// query panel's list of every record measured, then the first record it lists; each report of its print panel previewed
// for the range the panel opens with (the record on screen), the preview measured instead
// of shown, then the panel itself measured. A box the print shows instead goes to the report as
// a note, so that a document not reached is seen.
void layOutDocuments(RecordForm& form)
{
    const ui::MsgBoxHandler previous = ui::setMsgBoxHandler([](const ui::MsgBoxRequest& r) {
        ui::reportFaults({QStringLiteral("# box %1").arg(r.text)});
        return r.defaultAnswer();
    });
    // The query panel as the clerk first meets it: every record listed; then the first of
    // them shown, its lines in the window's grids.
    form.EnterQueryMode();
    QApplication::processEvents();
    ui::reportFaults(ui::measureWindow(&form));
    if (form.resultList()->rowCount() > 0) {
        form.ViewSelectedRow();
        QApplication::processEvents();
        ui::reportFaults(ui::measureWindow(&form));
    }
    form.EnterPrintMode();
    QApplication::processEvents();
    const int reports = [&] {
        int n = 0;
        while (form.reportOption(n))
            ++n;
        return std::max(n, 1);
    }();
    for (int r = 0; r < reports; ++r) {
        form.ChooseReport(r);
        form.StartPrint(QStringLiteral("預覽列印"));
        QApplication::processEvents();
    }
    ui::reportFaults(ui::measureWindow(&form));
    ui::setMsgBoxHandler(previous);
}

} // namespace

void ConnectWindowLayer()
{
    ui::registerFontSubstitutes();
    report::registerFontSubstitutes();
    ui::installQtTranslations();
    showMessage = [](const QString& text, MessageIcon icon, const QString& title, const QString& detail) {
        const unsigned style = icon == MessageIcon::Critical      ? ui::Critical
                               : icon == MessageIcon::Exclamation ? ui::Exclamation
                                                                  : ui::Information;
        ui::msgBox(text, style, title, detail);
    };
    busyHook = [](bool busy) {
        static std::unique_ptr<ui::WaitCursor> wait;
        if (busy)
            wait = std::make_unique<ui::WaitCursor>();
        else
            wait.reset();
    };
    report::setModalRunner([](QDialog& d) { return ui::execModal(d); });
    windowShown = [](QWidget* window) {
        const auto further = [window] {
            if (auto* form = dynamic_cast<RecordForm*>(window))
                layOutDocuments(*form);
        };
        if (!ui::startFitCheck(window, further))
            return;
        // Under the self-check a preview is measured instead of shown.
        report::setModalRunner([](QDialog& d) {
            if (auto* preview = qobject_cast<report::PreviewWindow*>(&d)) {
                const report::Document& doc = preview->document();
                ui::reportFaults(QStringList{QStringLiteral("# document %1").arg(doc.name)} + report::fitFaults(doc));
                return int(QDialog::Rejected);
            }
            return ui::execModal(d);
        });
    };
}

int RunBusinessProgram(int argc, char** argv, const char* programName, const std::function<QWidget*()>& makeWindow)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(programName));
    ConnectWindowLayer();
    return StartBusinessProgram(QString::fromUtf8(programName), makeWindow);
}

} // namespace orvane
