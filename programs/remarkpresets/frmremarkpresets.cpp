/*
 * Shows the stored default remark in a window of fixed size and writes it back as the table's only
 * row. The constructor gives SingleRowForm the table and, through addColumn, a reader and a writer
 * for the text box. A save runs from SaveDefaultRemark through saveReported into
 * WriteDefaultRemark, which trims the text and replaces the row. The editor works with plain line
 * feeds and the table with CR LF, so the conversion has to be kept in both directions.
 */
#include "frmremarkpresets.h"

#include "platform/db/db.h"
#include "platform/ui/keys.h"
#include "shared/core/session/context.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

using namespace orvane;

namespace remarkpresets {

namespace {

const SingleRowTable kRemarkpresets{QStringLiteral("Remarkpresets"), {QStringLiteral("備註")}};

} // namespace

void WriteDefaultRemark(db::Connection& conn, const QString& remark)
{
    QString stored = TrimBlanks(remark);
    // Down to plain line feeds first: without this step a CR LF already in the text would come out
    // as CR CR LF.
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(u'\n', QStringLiteral("\r\n"));
    // If the insert throws, commit() is not reached and the delete is undone with it.
    db::Transaction tx(conn);
    conn.exec(QStringLiteral(R"(delete from "Remarkpresets")"));
    conn.exec(QStringLiteral(R"(insert into "Remarkpresets" ("備註") values (?))"), {stored});
    tx.commit();
}

frmRemarkpresets::frmRemarkpresets(QWidget* parent)
    : SingleRowForm(QStringLiteral("frmRemarkpresets"), QStringLiteral("Remarkpresets"), kRemarkpresets,
                    QStringLiteral("取得Remarkpresets錯誤"), parent)
{
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    exitAction->setText(QStringLiteral("   離開   "));

    auto* panel = new QFrame(centralWidget());
    panel->setObjectName(QStringLiteral("pic基本資料"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(8, 8, 624, 296);
    pic基本資料 = panel;

    auto* label = new QLabel(QStringLiteral("備　　註:"), panel);
    label->setGeometry(16, 16, 80, 26);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);

    txt備註 = new QPlainTextEdit(panel);
    txt備註->setObjectName(QStringLiteral("txt備註"));
    txt備註->setGeometry(104, 16, 500, 264);
    txt備註->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt備註->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt備註->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt備註->setTabChangesFocus(true);
    // The box shows the row's lines with the plain line breaks of the editor.
    addColumn(
        txt備註, [this] { return txt備註->toPlainText(); },
        [this](const QString& v) { txt備註->setPlainText(QString(v).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))); });

    // The panel and its margins give the size: 8 + 624 + 8 = 640 wide and 8 + 296 + 8 = 312 high,
    // before the two bars.
    setFixedSize(640, 312 + Toolbar1->sizeHint().height() + StatusBar1->sizeHint().height());
}

void frmRemarkpresets::keyDown(ui::KeyDown& k)
{
    // Enter ends the line in the remark, then moves on as a Tab does; a Tab types no tab
    // character here but moves on. The box is the window's only focus stop, so the focus
    // comes back to it.
    if (QApplication::focusWidget() == txt備註 && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        // The mask leaves out the keypad modifier, so Enter on the number pad gets here too.
        const bool enter = k.key == Qt::Key_Return || k.key == Qt::Key_Enter;
        if (enter || k.key == Qt::Key_Tab) {
            k.consumed = true;
            if (enter)
                txt備註->insertPlainText(QStringLiteral("\n"));
            focusNextPrevChild(true);
            return;
        }
    }
    SingleRowForm::keyDown(k);
}

bool frmRemarkpresets::SaveDefaultRemark()
{
    // The box itself is not rewritten after a save, so it keeps blanks that the stored remark has
    // lost.
    const QString remark = txt備註->toPlainText();
    return saveReported([&](db::Connection& conn) { WriteDefaultRemark(conn, remark); });
}

} // namespace remarkpresets
