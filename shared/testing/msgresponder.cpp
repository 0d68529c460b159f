/*
 * Stands in for the user at each ui::msgBox call: the installed handler passes every request to
 * respond(), which checks it against the head of script_, picks the answer and appends a Box to
 * boxes_. others_ counts only once script_ is empty. Failures are recorded without throwing, so
 * the calling code still gets an answer and runs on.
 */
#include "shared/testing/msgresponder.h"

#include <QtTest>

namespace testing {

void failTest(const QString& message)
{
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    else
        qWarning("%s", qPrintable(message));
}

namespace {

QString describe(const ui::MsgBoxRequest& r)
{
    return QStringLiteral("%1 box [%2] \"%3\"").arg(ui::iconName(r.style), r.title, r.text);
}

} // namespace

MsgResponder::MsgResponder()
{
    // The handler holds this, which is why the class cannot be copied and the destructor must put
    // previous_ back.
    previous_ = ui::setMsgBoxHandler([this](const ui::MsgBoxRequest& r) { return respond(r); });
}

MsgResponder::~MsgResponder()
{
    ui::setMsgBoxHandler(std::move(previous_));
    // A test that has already failed may have returned early, so its unused steps would only add
    // noise.
    if (!script_.isEmpty() && !QTest::currentTestFailed()) {
        QStringList left;
        for (const Step& s : script_)
            left << (s.text ? QStringLiteral("\"%1\"").arg(*s.text) : ui::answerName(s.answer));
        fail(QStringLiteral("message boxes expected but never shown: %1").arg(left.join(QStringLiteral(", "))));
    }
}

MsgResponder& MsgResponder::answer(ui::Answer a)
{
    script_.append({std::nullopt, a});
    return *this;
}

MsgResponder& MsgResponder::expect(const QString& text, ui::Answer a)
{
    script_.append({text, a});
    return *this;
}

void MsgResponder::answerOthersWith(ui::Answer a)
{
    others_ = a;
}

QStringList MsgResponder::texts() const
{
    QStringList t;
    for (const Box& b : boxes_)
        t << b.text;
    return t;
}

Box MsgResponder::last() const
{
    return boxes_.isEmpty() ? Box{} : boxes_.last();
}

void MsgResponder::fail(const QString& why)
{
    failed_ = true;
    failTest(why);
}

ui::Answer MsgResponder::respond(const ui::MsgBoxRequest& r)
{
    // The answer starts as the default button, and that is what the failing branches below return.
    Box box{r.text, r.title, ui::iconName(r.style), r.style, r.defaultAnswer(), r.detail};
    if (!script_.isEmpty()) {
        // The step is used up even when it does not match: with "A", "B" scripted, a box "B" fails
        // against "A", and "B" stays for the next box.
        const Step step = script_.takeFirst();
        if (step.text && *step.text != r.text)
            fail(QStringLiteral("expected the box \"%1\", but got the %2").arg(*step.text, describe(r)));
        else if (!r.answers().contains(step.answer))
            fail(QStringLiteral("scripted answer %1 is not a button of the %2")
                     .arg(ui::answerName(step.answer), describe(r)));
        else
            box.answer = step.answer;
    } else if (others_ && r.answers().contains(*others_)) {
        box.answer = *others_;
    } else {
        fail(QStringLiteral("unexpected %1").arg(describe(r)));
    }
    boxes_.append(box);
    return box.answer;
}

} // namespace testing
