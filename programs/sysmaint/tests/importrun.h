#pragma once
// A run of an import window in the tests: the source kind chosen, the paths typed, the
// start clicked and its one message box recorded.
#include "programs/sysmaint/frmimport.h"
#include "shared/testing/msgresponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// A run of the window over the source, the boxes recorded.
testing::Box runWith(sysmaint::ConversionWindow& w, int option, const QString& source, const QString& target = QString())
{
    w.opt資料[option]->setChecked(true);
    w.txt舊資料庫路徑->setText(source);
    if (!target.isNull())
        w.txt新資料庫路徑->setText(target);
    testing::MsgResponder boxes;
    boxes.answerOthersWith(ui::Answer::Ok);
    w.cmd開始->click();
    [&] { QCOMPARE(boxes.count(), 1); }();
    return boxes.last();
}

} // namespace
