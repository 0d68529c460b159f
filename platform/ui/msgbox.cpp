/*
 * Turns a message and its style number into an Answer. msgBox() fills a request, then takes one of
 * three ways: the installed handler, a line on stderr with the default answer, or showMsgBox(),
 * which runs the box made by makeMsgBox() and maps the clicked button back to an Answer. The real
 * box and the stderr way both take their default from defaultAnswer(), so the two agree on it. The
 * installed handler is state shared by the whole process.
 */
#include "platform/ui/msgbox.h"

#include "platform/ui/fonts.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace ui {
namespace {

MsgBoxHandler& handler()
{
    static MsgBoxHandler h;
    return h;
}

QString applicationTitle()
{
    QString t = QGuiApplication::applicationDisplayName();
    if (t.isEmpty())
        t = QCoreApplication::applicationName();
    return t;
}

// Used in both directions: makeMsgBox() adds the buttons by it and showMsgBox() finds the clicked
// one by it, so each Answer needs a button of its own.
QMessageBox::StandardButton standardButton(Answer a)
{
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(unsigned style)
{
    // The field is compared as a whole, not bit by bit: Exclamation is 48 = 32 + 16 and would
    // otherwise pass for Question or Critical.
    switch (style & IconMask) {
    case Critical: return QMessageBox::Critical;
    case Question: return QMessageBox::Question;
    case Exclamation: return QMessageBox::Warning;
    case Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

std::unique_ptr<QMessageBox> makeMsgBox(const MsgBoxRequest& r, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(messageIcon(r.style), r.title, r.text, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    if (!r.detail.isEmpty())
        box->setDetailedText(r.detail);
    // The box is the active window's child, and a style sheet of that window (white text
    // over a picture) would cascade into it; its own rule wins over every inherited one,
    // so its text keeps the palette's colour wherever it opens.
    box->setStyleSheet(QStringLiteral("QLabel { color: palette(window-text); background: transparent; }"));
    QPushButton* defaultButton = nullptr;
    for (Answer a : r.answers()) {
        QPushButton* b = box->addButton(standardButton(a));
        if (a == r.defaultAnswer())
            defaultButton = b;
    }
    box->setDefaultButton(defaultButton);
    // A short text makes a box narrower than its title bar, which would then show "…" for
    // the title: a row as wide as the title holds the box open.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(r.title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    return box;
}

Answer showMsgBox(const MsgBoxRequest& r)
{
    const std::unique_ptr<QMessageBox> made = makeMsgBox(r, QApplication::activeWindow());
    QMessageBox& box = *made;
    const QList<Answer> answers = r.answers();
    // Esc and the close box take Qt's choice: Cancel, else No, else the only button.
    WaitCursorPause pause;
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (Answer a : answers) {
        if (box.button(standardButton(a)) == clicked)
            return a;
    }
    // Reached when none of the offered buttons was clicked, as when code closes the box with
    // done().
    return r.defaultAnswer();
}

namespace {

QString oneLine(QString s)
{
    // The pair CR LF goes first, so that it leaves one mark; with the single characters replaced
    // first, one Windows line end would leave two.
    s.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    return s;
}

} // namespace

QList<Answer> MsgBoxRequest::answers() const
{
    switch (buttons()) {
    case OkCancel: return {Answer::Ok, Answer::Cancel};
    case YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case YesNo: return {Answer::Yes, Answer::No};
    case RetryCancel: return {Answer::Retry, Answer::Cancel};
    // OkOnly, and also a number without a name, such as 2, so the list is never empty.
    default: return {Answer::Ok};
    }
}

Answer MsgBoxRequest::defaultAnswer() const
{
    const QList<Answer> a = answers();
    int index = 0;
    if ((style & DefaultMask) == DefaultButton2)
        index = 1;
    else if ((style & DefaultMask) == DefaultButton3)
        index = 2;
    // An index past the end falls back to the first answer: OkOnly | DefaultButton2 gives index 1
    // in a list of one, hence Ok.
    return a.value(index, a.first());
}

QString iconName(unsigned style)
{
    switch (style & IconMask) {
    case Critical: return QStringLiteral("critical");
    case Question: return QStringLiteral("question");
    case Exclamation: return QStringLiteral("exclamation");
    case Information: return QStringLiteral("information");
    default: return QStringLiteral("none");
    }
}

QString answerName(Answer a)
{
    switch (a) {
    case Answer::Ok: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    }
    return QString();
}

bool isHeadless()
{
    // Empty while there is no GUI application, and the result is then false; msgBox() therefore
    // tests for the application separately.
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

Answer msgBox(const QString& text, unsigned style, const QString& title, const QString& detail)
{
    MsgBoxRequest r;
    r.text = text;
    r.title = title.isEmpty() ? applicationTitle() : title;
    r.style = style;
    r.detail = detail;
    if (handler()) {
        // Copied, so a handler may replace itself while it answers.
        const MsgBoxHandler h = handler();
        return h(r);
    }
    // A QMessageBox needs a QApplication; with no application, or a plain QCoreApplication, the
    // cast gives null and the stderr way is taken.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || isHeadless()) {
        // The three values go in by one arg() call, so a %1 inside the title or the text stays as
        // it stands.
        QString shown = QStringLiteral("msgBox: %1 [%2] %3").arg(iconName(style), r.title, oneLine(text));
        if (!detail.isEmpty())
            shown += QStringLiteral(" {%1}").arg(oneLine(detail));
        const QByteArray line = (shown + u'\n').toUtf8();
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        return r.defaultAnswer();
    }
    return showMsgBox(r);
}

MsgBoxHandler setMsgBoxHandler(MsgBoxHandler h)
{
    // A moved-from std::function has no specified content, so the slot must be assigned afterwards
    // even when h is empty.
    MsgBoxHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

} // namespace ui
