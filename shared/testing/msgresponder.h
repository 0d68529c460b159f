#pragma once
// The scripted message-box responder of the tests. While it lives, every ui::msgBox is
// recorded (text, title, icon) and answered from the script in order, and no box is shown.
// A box with no answer left in the script fails the running test (and gets its default
// button), as do a box whose text differs from the one expected and answers left unused
// when the responder ends. A test can therefore never hang on a box.
//
//     testing::MsgResponder boxes;
//     boxes.expect("確定要刪除此筆資料?", ui::Answer::Yes).expect("資料刪除完畢!");
//     press(window, Qt::Key_F3);
//     QCOMPARE(boxes.last().title, "資料刪除");
#include "platform/ui/msgbox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace testing {

struct Box {
    QString text;
    QString title;
    QString icon;          // "critical", "question", "exclamation", "information", "none"
    unsigned style = 0;
    ui::Answer answer = ui::Answer::Ok; // what the box was answered
    QString detail;        // what the box shows behind its details button
};

class MsgResponder {
public:
    MsgResponder();
    ~MsgResponder();
    MsgResponder(const MsgResponder&) = delete;
    MsgResponder& operator=(const MsgResponder&) = delete;

    // The next box is answered so.
    MsgResponder& answer(ui::Answer a);
    // The next box must show this text; it is answered so.
    MsgResponder& expect(const QString& text, ui::Answer a = ui::Answer::Ok);
    // Boxes beyond the script are answered so instead of failing the test (the log still
    // records them): for tests that only read what was shown.
    void answerOthersWith(ui::Answer a);

    const QList<Box>& boxes() const { return boxes_; }
    QStringList texts() const;
    int count() const { return int(boxes_.size()); }
    // The last box (an empty one when none was shown).
    Box last() const;
    // Scripted answers not used yet.
    int pending() const { return int(script_.size()); }
    // Whether a box went against the script.
    bool failed() const { return failed_; }
    // Forgets the boxes shown so far (the script stays).
    void clearLog() { boxes_.clear(); }

private:
    struct Step {
        std::optional<QString> text;
        ui::Answer answer;
    };
    ui::Answer respond(const ui::MsgBoxRequest& r);
    void fail(const QString& why);

    QList<Step> script_;
    QList<Box> boxes_;
    std::optional<ui::Answer> others_;
    bool failed_ = false;
    ui::MsgBoxHandler previous_;
};

// Records a failure of the running test without leaving the calling function (a plain
// warning outside a test function).
void failTest(const QString& message);

} // namespace testing
