// Output of the page model: real rendering, PDF files, the printer path and the modal
// preview window with its buttons.
#include "platform/report/error.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/report/tests/gallery.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace report;

namespace {

// A roster of n customers, two sales persons.
Table customers(int n)
{
    // The rows below give their nine values in this order of columns; a column added or moved here
    // needs the same change there.
    Table t(QStringList{QStringLiteral("客戶代號"), QStringLiteral("客戶全銜"), QStringLiteral("電話1"),
                        QStringLiteral("傳真號碼"), QStringLiteral("統一編號"), QStringLiteral("聯絡人"),
                        QStringLiteral("通訊地址"), QStringLiteral("業務代號"), QStringLiteral("業務人員")});
    // Codes are padded to four digits, C0000, C0001 and on. The first n / 2 rows go to A01 and the
    // rest to B02, so one sales person's rows stand together; with n = 3, A01 gets one row and B02
    // two.
    for (int i = 0; i < n; ++i)
        t.appendRow({QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("永豐彩色印刷股份有限公司"),
                     QStringLiteral("02-2918-0000"), QStringLiteral("02-2918-0001"), QStringLiteral("23456789"),
                     QStringLiteral("張先生"), QStringLiteral("新北市新店區寶橋路 235 巷 6 號"),
                     i < n / 2 ? QStringLiteral("A01") : QStringLiteral("B02"),
                     i < n / 2 ? QStringLiteral("王小明") : QStringLiteral("李大華")});
    return t;
}

Document roster(int n)
{
    gallery::rpt客戶名冊資料表_業務 layout(customers(n), QStringLiteral("欣榮製版股份有限公司"), QStringLiteral("113/05/01"));
    return layout.run();
}

// Counts the page objects in a PDF's raw bytes. A file that cannot be opened or lacks the PDF
// header gives -1, which no real page count equals, so a comparison with it fails.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    // Latin-1 turns a byte into exactly one character, so binary streams in the file do not upset
    // the search. The lookahead leaves out "/Type /Pages", the node of the page tree, which would
    // otherwise count as one page more. The page objects have to stand uncompressed in the file to
    // be found.
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// Counts pixels with a grey value below 128, so white paper and the pale edges of smoothed glyphs
// add nothing.
int darkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

// Installs a modal runner for one test and restores the previous one afterwards.
class RunnerScope {
public:
    // setModalRunner hands back the runner it replaces. Keeping that here lets the destructor put
    // it back even when a failed check returns early from the test.
    explicit RunnerScope(ModalRunner r) : previous_(setModalRunner(std::move(r))) {}
    ~RunnerScope() { setModalRunner(std::move(previous_)); }

private:
    ModalRunner previous_;
};

} // namespace

// QtTest runs the private slots in the order declared, initTestCase before the others;
// printWithDialog_data supplies the rows printWithDialog is run with.
class TestReportOutput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesRenderTheirText();
    void fillsFramesAndPictures();
    void pdfHasEveryPage();
    void pdfToAnUnwritablePlaceIsAnError();
    void printerPrintsTheChosenRange();
    void printWithDialog_data();
    void printWithDialog();
    void previewWindow();

private:
    // Shared by the tests that write files, which use different file names so that one test's
    // output cannot satisfy another. The folder is deleted with the test object.
    QTemporaryDir dir_;
};

void TestReportOutput::initTestCase()
{
    // A failure in initTestCase keeps the other tests from running, so a missing folder or font
    // shows here and not as odd counts later.
    QVERIFY(dir_.isValid());
    registerFontSubstitutes();
    // The substitutes are installed: the faces the layouts name resolve to CJK fonts.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("新細明體"))).family(), QStringLiteral("AR PL UMing TW"));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("標楷體"))).family(), QStringLiteral("AR PL UKai TW"));
}

void TestReportOutput::pagesRenderTheirText()
{
    const Document doc = roster(10);
    // A sixth of the real size is enough to see the glyphs as dark pixels.
    const double k = 1.0 / 15;
    QImage img(int(doc.paper.width() * k), int(doc.paper.height() * k), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The page is laid out at 1440 units to the inch, so 1/15 gives 96 pixels to the inch. The
        // block ends the painter before the image is read.
        QPainter p(&img);
        p.scale(k, k);
        paintPage(p, doc.pages[0]);
    }
    const int all = darkPixels(img);
    QVERIFY2(all > 2000, qPrintable(QString::number(all)));
    // The company name, alone in the top band, is drawn: its glyphs are not blank boxes.
    const QRect name = doc.pages[0].item(QStringLiteral("txt公司名稱"))->rect;
    // The item's rectangle is in page units and needs the same factor as the painting to land on
    // its pixels.
    const QImage top = img.copy(int(name.left() * k), int(name.top() * k), int(name.width() * k), int(name.height() * k));
    QVERIFY(darkPixels(top) > 50);
}

void TestReportOutput::fillsFramesAndPictures()
{
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    Layout look(QStringLiteral("Look"));
    // A page two inches square without margins makes positions in Detail equal positions on the
    // page, which the pixel checks below rely on.
    look.page().paperSize = paper::User;
    look.page().paperWidth = look.page().paperHeight = 2880;
    look.page().setMargins(0, 0, 0, 0);
    look.Detail.setHeight(2880);
    look.Detail.box(QStringLiteral("box"), {0, 0, 1440, 1440}, 0).fill(Qt::red);
    // The text is a single blank, so no glyph can fall on the sampled pixel.
    look.Detail.label(QStringLiteral("framed"), QStringLiteral(" "), {1440, 0, 1440, 1440}).back(Qt::blue).border(3);
    look.Detail.picture(QStringLiteral("picture"), {0, 1440, 1440, 1440}, green).sizing(PictureSizing::Stretch);
    look.Detail.line(QStringLiteral("rule"), {1440, 2160}, {2880, 2160}, 10).color(Qt::magenta);
    const Document doc = look.run();
    QImage img(192, 192, QImage::Format_RGB32); // 2 inches at 96 dots per inch
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.scale(96 / 1440.0, 96 / 1440.0);
        paintPage(p, doc.pages[0]);
    }
    // A pixel is 15 units: (48, 48) is 720, 720, the middle of the red box, and (96, 48) lies at
    // 1440, the left edge of the framed label. (144, 144) is 2160, 2160, on the rule.
    QCOMPARE(QColor(img.pixel(48, 48)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(144, 48)), QColor(Qt::blue));
    QCOMPARE(QColor(img.pixel(96, 48)), QColor(Qt::black)); // the frame's left side, weight 3
    QCOMPARE(QColor(img.pixel(48, 144)), QColor(Qt::green));
    QCOMPARE(QColor(img.pixel(144, 144)), QColor(Qt::magenta));
}

void TestReportOutput::pdfHasEveryPage()
{
    const Document doc = roster(60);
    // With a shorter document the comparison below could pass on a writer that stops after its
    // first page.
    QVERIFY(doc.pageCount() >= 3);
    const QString path = dir_.filePath(QStringLiteral("roster.pdf"));
    writePdf(doc, path);
    QCOMPARE(pdfPages(path), doc.pageCount());
}

void TestReportOutput::pdfToAnUnwritablePlaceIsAnError()
{
    const Document doc = roster(3);
    QVERIFY_THROWS_EXCEPTION(report::Error, writePdf(doc, dir_.filePath(QStringLiteral("no/such/folder/x.pdf"))));
}

void TestReportOutput::printerPrintsTheChosenRange()
{
    const Document doc = roster(60);
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF file needs no real printer and leaves pages that can be counted.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir_.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    preparePrinter(printer, doc);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    // Set after preparePrinter, so nothing done there can undo the range. Pages count from 1 and
    // both ends are included: 2 to 3 is two pages.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printDocument(doc, printer);
    QCOMPARE(pdfPages(path), 2);
}

void TestReportOutput::printWithDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("cancelled") << false;
    QTest::newRow("printed") << true;
}

void TestReportOutput::printWithDialog()
{
    QFETCH(bool, accept);
    const QString path = dir_.filePath(QStringLiteral("dialog-%1.pdf").arg(accept));
    QStringList seen;
    // Stands in for running the dialog: it gets the dialog and returns the result code a user's
    // choice would give, without showing anything.
    RunnerScope runner([&](QDialog& d) {
        seen << QString::fromLatin1(d.metaObject()->className());
        auto* pd = qobject_cast<QPrintDialog*>(&d);
        if (!pd || !accept)
            return int(QDialog::Rejected);
        // The dialog's own printer is sent to a file before the dialog is accepted, since the
        // printing follows that answer.
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
    gallery::rpt客戶名冊資料表_業務 layout(customers(30), QStringLiteral("欣榮製版"), QStringLiteral("113/05/01"));
    QCOMPARE(report::printWithDialog(layout), accept);
    QCOMPARE(seen, QStringList{QStringLiteral("QPrintDialog")}); // the printer dialog comes first
    QCOMPARE(QFile::exists(path), accept);
    if (accept)
        QCOMPARE(pdfPages(path), 2);
}

void TestReportOutput::previewWindow()
{
    const QString pdf = dir_.filePath(QStringLiteral("from-preview.pdf"));
    // Declared ahead of the runner, whose lambda refers to them, so they outlive it.
    bool checked = false;
    QString proposed;
    // One runner serves the preview and the dialogs its buttons open, so it is entered again while
    // the preview's call is still running. The return type is spelled out because the branches
    // return both an enumerator and an int.
    RunnerScope runner([&](QDialog& d) -> int {
        if (auto* files = qobject_cast<QFileDialog*>(&d)) {
            // Read before selectFile replaces the proposed name with the test's own path.
            proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
            files->selectFile(pdf);
            return QDialog::Accepted;
        }
        if (qobject_cast<QPrintDialog*>(&d))
            return QDialog::Rejected;
        auto* w = qobject_cast<PreviewWindow*>(&d);
        if (!w)
            return QDialog::Rejected;
        w->show();
        w->activateWindow();
        // A failed QVERIFY or QCOMPARE does a bare return, which a lambda returning int cannot
        // hold. Inside this inner one it skips only the remaining checks; the window is still
        // closed below and checked stays false.
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(w->windowTitle(), QStringLiteral("預覽列印"));
            QVERIFY(w->isModal());
            const int pages = w->document().pageCount();
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("pageCount"))->text(), QStringLiteral("/ %1").arg(pages));
            auto* next = w->findChild<QToolButton*>(QStringLiteral("next"));
            auto* last = w->findChild<QToolButton*>(QStringLiteral("last"));
            auto* previous = w->findChild<QToolButton*>(QStringLiteral("previous"));
            QVERIFY(!previous->isEnabled());
            QTest::mouseClick(next, Qt::LeftButton);
            // currentPage counts from 0, the page box from 1.
            QCOMPARE(w->currentPage(), 1);
            QCOMPARE(w->findChild<QSpinBox*>(QStringLiteral("page"))->value(), 2);
            QTest::mouseClick(last, Qt::LeftButton);
            QCOMPARE(w->currentPage(), pages - 1);
            QVERIFY(!next->isEnabled());
            QTest::keyClick(w, Qt::Key_PageUp);
            QCOMPARE(w->currentPage(), pages - 2);

            auto* zoom = w->findChild<QComboBox*>(QStringLiteral("zoom"));
            zoom->setCurrentIndex(zoom->findText(QStringLiteral("100%")));
            // Setting the index from code does not send activated, which a combo box keeps for a
            // user's choice, so the test sends it.
            emit zoom->activated(zoom->currentIndex());
            QCOMPARE(w->zoom(), 1.0);
            QWidget* view = w->findChild<QWidget*>(QStringLiteral("pageView"));
            // At 100% an inch of paper, 1440 units, takes as many pixels as the screen has dots
            // per inch: 96 on a 96 dpi screen.
            QCOMPARE(view->width(), qRound(w->document().paper.width() * view->logicalDpiX() / 1440.0));
            const QImage shot = view->grab(QRect(0, 0, 400, 300)).toImage();
            QVERIFY(darkPixels(shot) > 100);

            // Print: the printer dialog, cancelled here, prints nothing.
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("print")), Qt::LeftButton);
            QVERIFY(w->findChild<QLabel*>(QStringLiteral("status"))->text().isEmpty());
            // Save as PDF through the file dialog.
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("pdf")), Qt::LeftButton);
            QCOMPARE(pdfPages(pdf), pages);
            checked = true;
        }();
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("close")), Qt::LeftButton);
        return d.result();
    });
    gallery::rpt客戶名冊資料表_業務 layout(customers(80), QStringLiteral("欣榮製版"), QStringLiteral("113/05/01"));
    layout.setTitle(QStringLiteral("業務客戶名冊"));
    report::preview(layout);
    // Fails if the preview never reached the runner or a check inside it returned early.
    QVERIFY(checked);
    // The file dialog proposes the document's title, not the layout's name.
    QCOMPARE(proposed, QStringLiteral("業務客戶名冊.pdf"));
}

// Makes the application object that the widgets need. The moc file is included because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestReportOutput)
#include "tst_report_output.moc"
