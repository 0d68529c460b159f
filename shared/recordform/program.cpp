#include "program.h"

#include "platform/grid/listgrid.h"
#include "platform/report/fit.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/text/big5.h"
#include "platform/ui/fit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/translations.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/wholetext.h"
#include "shared/core/records/saving.h"
#include "shared/recordform/recordform.h"
#include "shared/core/session/hooks.h"
#include "shared/core/session/startup.h"

#include <QApplication>
#include <algorithm>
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

// Codes, numbers and phones as a shop types them: letters and digits with no place to break
// a line, as many as the value's Big5 bytes. The longest values at hand are wide glyphs,
// which wrap anywhere; these print whole only where their column takes them on one line.
bool holdsCode(const QString& column)
{
    static const char* const kinds[] = {"代號", "編號", "單號", "號碼", "電話", "傳真", "手機", "帳號", "統編", "料號"};
    return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return column.contains(QString::fromUtf8(k)); });
}

void typeCodes(report::Table& rows)
{
    for (int c = 0; c < rows.columnCount(); ++c) {
        const QString& column = rows.columns().at(c);
        if (!holdsCode(column))
            continue;
        const bool phone = column.contains(u"電話") || column.contains(u"傳真") || column.contains(u"手機");
        for (int r = 0; r < rows.rowCount(); ++r) {
            QVariant& v = rows.at(c, r);
            if (v.typeId() != QMetaType::QString || v.toString().trimmed().isEmpty())
                continue;
            const int bytes = text::big5Length(v.toString());
            v = bytes > 2 && !phone ? QStringLiteral("EW") + QString(bytes - 2, u'0') : QString(bytes, u'0');
        }
    }
}

} // namespace

QStringList RepeatedRowFaults(report::Layout& layout)
{
    QStringList faults{QStringLiteral("# document %1, rows repeated").arg(layout.name())};
    try {
        faults << report::repeatedRowFaults(layout, typeCodes);
    } catch (const std::exception& e) {
        faults << QStringLiteral("%1: rows repeated: %2").arg(layout.name(), describeError(e));
    }
    return faults;
}

void ConnectWindowLayer()
{
    ui::registerFontSubstitutes();
    report::registerFontSubstitutes();
    ui::installQtTranslations();
    ui::keepBoxTextsWhole();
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
    // The preview closes on Esc as its 關閉 does; so does the file dialog it saves through.
    report::setModalRunner([](QDialog& d) {
        ui::keepEscape(d);
        return ui::execModal(d);
    });
    windowShown = [](QWidget* window) {
        const auto further = [window] {
            if (auto* form = dynamic_cast<RecordForm*>(window))
                layOutDocuments(*form);
        };
        ui::announceShown(window);
        if (!ui::startFitCheck(window, further))
            return;
        // Under the self-check a preview is measured instead of shown, and its layout laid
        // out once more with its rows repeated, every other copy with its codes typed.
        report::setLayoutHook([](report::Layout& layout) { ui::reportFaults(RepeatedRowFaults(layout)); });
        report::setModalRunner([](QDialog& d) {
            if (auto* preview = qobject_cast<report::PreviewWindow*>(&d)) {
                const report::Document& doc = preview->document();
                ui::reportFaults(QStringList{QStringLiteral("# document %1").arg(doc.name)} + report::fitFaults(doc));
                report::keepFirstPage(doc, QApplication::applicationName());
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
