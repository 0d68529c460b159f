/*
 * Shows a laid-out document in a modal window and sends it to a printer or a PDF file. The entry
 * points that take a layout run it first and then work on the resulting document. Modal dialogs
 * pass through runModal, and printing without a dialog passes through a sink; both, like the
 * layout hook, are process-wide slots that can be replaced. Inside the window, page and zoom
 * changes end in refresh(), which brings the controls back in line with the current page and fit
 * mode, while PageView does the painting.
 */
#include "preview.h"

#include "error.h"
#include "layout.h"
#include "render.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {
namespace {

// The one installed function of each kind (modal runner, layout hook, print sink).
template <class Function>
Function& slotOf()
{
    // One static exists per function type, so the slots stay apart only because their signatures
    // differ. A further kind with the same signature as an existing one would share its slot.
    static Function installed;
    return installed;
}

template <class Function>
Function install(Function f)
{
    // The old function is moved out before the new one takes its place, so a caller can keep the
    // result and install it again later.
    Function previous = std::move(slotOf<Function>());
    slotOf<Function>() = std::move(f);
    return previous;
}

ModalRunner& runnerSlot() { return slotOf<ModalRunner>(); }

// Zoom choices of the box: fit modes first, then fixed factors.
struct ZoomChoice {
    const char* caption;
    double factor; // 0: fit width, -1: fit page
};
// refresh() relies on this table: it selects the fit modes by position, 0 for width and 1 for
// page, and finds a fixed factor by its caption. Keep the first two in place and write the others
// as a whole percentage followed by %.
const ZoomChoice zoomChoices[] = {{"頁寬", 0},      {"整頁", -1},     {"50%", 0.5},
                                  {"75%", 0.75},    {"100%", 1.0},    {"150%", 1.5},
                                  {"200%", 2.0}};

} // namespace

ModalRunner setModalRunner(ModalRunner runner) { return install(std::move(runner)); }

int runModal(QDialog& dialog)
{
    if (runnerSlot())
        return runnerSlot()(dialog);
    return dialog.exec();
}

LayoutHook setLayoutHook(LayoutHook hook) { return install(std::move(hook)); }

void passToLayoutHook(Layout& layout)
{
    if (const LayoutHook& hook = slotOf<LayoutHook>())
        hook(layout);
}

bool preview(Layout& layout, QWidget* parent)
{
    // The document is taken before the hook runs, so the window shows this run's result even when
    // the hook lays the layout out further.
    const Document doc = layout.run();
    passToLayoutHook(layout);
    return preview(doc, parent);
}

bool preview(const Document& doc, QWidget* parent)
{
    // The window receives its own copy of the document. It lives on this stack frame, so printed()
    // can still be read after the dialog has closed.
    PreviewWindow w(doc, parent);
    runModal(w);
    return w.printed();
}

namespace {
PrintSink& sinkSlot() { return slotOf<PrintSink>(); }
} // namespace

PrintSink setPrintSink(PrintSink sink) { return install(std::move(sink)); }

void printDirect(Layout& layout)
{
    printDirect(layout.run());
}

void printDirect(const Document& doc)
{
    // An installed sink replaces the printer entirely; no QPrinter is created in that case.
    if (sinkSlot()) {
        sinkSlot()(doc);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, doc);
    printDocument(doc, printer);
}

bool printWithDialog(Layout& layout, QWidget* parent)
{
    const Document doc = layout.run();
    return printWithDialog(doc, parent);
}

bool printWithDialog(const Document& doc, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog is built, so that it opens with the document's paper, orientation and
    // page range.
    preparePrinter(printer, doc);
    QPrintDialog dialog(&printer, parent);
    // An empty document still gets the range 1 to 1, as a maximum of 0 would lie below the
    // minimum.
    dialog.setMinMax(1, std::max(1, doc.pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (runModal(dialog) != QDialog::Accepted)
        return false;
    // The dialog wrote the user's choices into this same printer, and printDocument reads the page
    // range back from it.
    printDocument(doc, printer);
    return true;
}

// One page on the screen, white on the scroll area's grey.
class PageView : public QWidget {
public:
    // Keeps a reference, not a copy: the document must outlive any painting by this widget.
    explicit PageView(const Document& doc, QWidget* parent) : QWidget(parent), doc_(doc)
    {
        setObjectName(QStringLiteral("pageView"));
        // Qt no longer clears the background before painting, so paintEvent must fill the whole
        // widget itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setPage(int index)
    {
        index_ = index;
        update();
    }

    // The widget takes the sheet's size in pixels, which is what the scroll area scrolls over.
    // Fractions round up so that the sheet's edge is not cut: A4 is 11906 twips wide, at 96 dpi
    // and zoom 1 that is 793.7 pixels, so the widget is 794 wide.
    void setZoom(double zoom)
    {
        zoom_ = zoom;
        const QSizeF s = sheetPixels();
        setFixedSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
        update();
    }

    double zoom() const { return zoom_; }

    // Pixels per twip at the real size of the sheet.
    double basePixelsPerTwip() const { return logicalDpiX() / 1440.0; }

    QSizeF sheetPixels() const
    {
        const double k = basePixelsPerTwip() * zoom_;
        return QSizeF(doc_.paper.width() * k, doc_.paper.height() * k);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // An empty document has no page 0 and shows as a blank white sheet.
        if (index_ < 0 || index_ >= doc_.pageCount())
            return;
        // The same factor as in sheetPixels(), so the page drawn in twips exactly covers the
        // widget. paintPage also reads this scale from the painter to keep thin rules visible.
        const double k = basePixelsPerTwip() * zoom_;
        p.scale(k, k);
        paintPage(p, doc_.pages[size_t(index_)]);
    }

private:
    const Document& doc_;
    int index_ = 0;
    double zoom_ = 1.0;
};

PreviewWindow::PreviewWindow(Document doc, QWidget* parent) : QDialog(parent), doc_(std::move(doc))
{
    registerFontSubstitutes();
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("預覽列印"));
    setModal(true);

    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(caption));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        return b;
    };
    first_ = button("first", "第一頁");
    previous_ = button("previous", "上一頁");
    next_ = button("next", "下一頁");
    last_ = button("last", "最末頁");
    page_ = new QSpinBox(this);
    page_->setObjectName(QStringLiteral("page"));
    // The spin box counts from 1 while current_ counts from 0; an empty document still needs a
    // valid range.
    page_->setRange(1, std::max(1, doc_.pageCount()));
    page_->setFocusPolicy(Qt::ClickFocus); // page keys belong to the window, not the box
    pageCount_ = new QLabel(QStringLiteral("/ %1").arg(doc_.pageCount()), this);
    pageCount_->setObjectName(QStringLiteral("pageCount"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoom"));
    // The factor travels as the item's data, where zoomChosen() reads it back.
    for (const ZoomChoice& z : zoomChoices)
        zoomBox_->addItem(QString::fromUtf8(z.caption), z.factor);
    auto* print = button("print", "列印");
    auto* pdf = button("pdf", "另存 PDF");
    auto* close = button("close", "離開");

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, page_, pageCount_, next_, last_})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(zoomBox_);
    bar->addSpacing(16);
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addStretch(1);
    bar->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pages"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The member is passed, not the constructor's parameter, which has already been moved from.
    view_ = new PageView(doc_, scroll_);
    scroll_->setWidget(view_);
    scroll_->setFocusPolicy(Qt::StrongFocus);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // fitting never flips it on and off
    // By now the view, the page box and the zoom box exist; a resize seen by the filter leads
    // through the fit methods to refresh(), which uses them all.
    scroll_->viewport()->installEventFilter(this); // refit when the visible area changes

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    layout->addWidget(status_);

    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    // No bounds check is needed here or in the shortcuts, because showPage() clamps the index.
    connect(previous_, &QToolButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(doc_.pageCount() - 1); });
    connect(page_, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    // activated is emitted for a user's choice, even of the entry already shown, but not when
    // refresh() sets the index. Choosing a fit mode again therefore fits again.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) { zoomChosen(i); });
    connect(print, &QToolButton::clicked, this, [this] { printPages(); });
    connect(pdf, &QToolButton::clicked, this, [this] { saveAsPdf(); });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    const auto key = [this](const QKeySequence& k, auto fn) {
        connect(new QShortcut(k, this), &QShortcut::activated, this, fn);
    };
    key(QKeySequence(Qt::Key_PageDown), [this] { showPage(current_ + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { showPage(current_ - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(doc_.pageCount() - 1); });
    key(QKeySequence::Print, [this] { printPages(); });

    const QSize avail = screen() ? screen()->availableGeometry().size() : QSize(1280, 1024);
    // At most 1000 by 860 pixels, and no more than nine tenths of the screen: 1280 by 1024 allows
    // 1152 by 921, so the full 1000 by 860 is used.
    resize(std::min(1000, avail.width() * 9 / 10), std::min(860, avail.height() * 9 / 10));
    // Gives the view a size before the first fit, which leaves the zoom alone when the viewport
    // has no room yet.
    view_->setZoom(1.0);
    showPage(0);
    fitWidth();
    scroll_->setFocus();
}

PreviewWindow::~PreviewWindow() = default;

// Every page change comes through here. The empty document is handled apart because std::clamp
// requires its lower bound not to exceed its upper one, and 0 to -1 would break that.
void PreviewWindow::showPage(int index)
{
    if (doc_.pageCount() == 0)
        index = 0;
    else
        index = std::clamp(index, 0, doc_.pageCount() - 1);
    current_ = index;
    view_->setPage(index);
    // A new page starts at its top, wherever the previous one was scrolled to.
    scroll_->verticalScrollBar()->setValue(0);
    refresh();
}

double PreviewWindow::zoom() const { return view_->zoom(); }

void PreviewWindow::setZoom(double zoom)
{
    // A fixed factor ends the fit mode, so later resizes of the window leave the zoom as it is.
    fit_ = Fit::None;
    view_->setZoom(std::clamp(zoom, 0.1, 8.0));
    refresh();
}

void PreviewWindow::fitWidth()
{
    // The sheet's width in pixels at zoom 1. Letter at 96 dpi is 816 wide; a viewport of 620
    // leaves room for 612 after the 8 pixel allowance, which gives a zoom of 0.75.
    const double base = view_->basePixelsPerTwip() * doc_.paper.width();
    const int room = scroll_->viewport()->width() - 8;
    if (base > 0 && room > 0)
        view_->setZoom(room / base);
    // Set even when there was no room to fit, so that the next resize of the viewport tries again.
    // The zoom is set on the view directly because the window's own setZoom() would clear the
    // mode.
    fit_ = Fit::Width;
    refresh();
}

void PreviewWindow::fitPage()
{
    const double k = view_->basePixelsPerTwip();
    const QSize room = scroll_->viewport()->size() - QSize(8, 8);
    // The smaller ratio wins so that both sides fit: with room for 816 by 528 pixels, Letter (816
    // by 1056) gives 1.0 and 0.5, and 0.5 is taken.
    if (k > 0 && !doc_.paper.isEmpty() && !room.isEmpty())
        view_->setZoom(std::min(room.width() / (k * doc_.paper.width()),
                                room.height() / (k * doc_.paper.height())));
    fit_ = Fit::Page;
    refresh();
}

void PreviewWindow::zoomChosen(int index)
{
    const double factor = zoomBox_->itemData(index).toDouble();
    // Exact comparison works because the value is the table's own 0, not a computed one.
    if (factor == 0)
        fitWidth();
    else if (factor < 0)
        fitPage();
    else
        setZoom(factor);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == scroll_->viewport() && e->type() == QEvent::Resize) {
        if (fit_ == Fit::Width)
            fitWidth();
        else if (fit_ == Fit::Page)
            fitPage();
    }
    // The event is passed on rather than swallowed, so the viewport still handles its own resize.
    return QDialog::eventFilter(watched, e);
}

void PreviewWindow::refresh()
{
    const int n = doc_.pageCount();
    first_->setEnabled(current_ > 0);
    previous_->setEnabled(current_ > 0);
    // With no pages n - 1 is -1, so all four page buttons are disabled.
    next_->setEnabled(current_ < n - 1);
    last_->setEnabled(current_ < n - 1);
    // Without this, setValue would emit valueChanged and call showPage() again from within its own
    // refresh. The block lasts to the end of the method.
    const QSignalBlocker block(page_);
    page_->setValue(current_ + 1);
    const QSignalBlocker blockZoom(zoomBox_);
    if (fit_ == Fit::Width)
        zoomBox_->setCurrentIndex(0);
    else if (fit_ == Fit::Page)
        zoomBox_->setCurrentIndex(1);
    else {
        // A zoom of 0.75 becomes "75%" and selects that entry. A factor without an entry, such as
        // 1.1, finds nothing and leaves the box unchanged.
        const QString text = QStringLiteral("%1%").arg(qRound(view_->zoom() * 100));
        const int i = zoomBox_->findText(text);
        if (i >= 0)
            zoomBox_->setCurrentIndex(i);
    }
}

void PreviewWindow::showStatus(const QString& message) { status_->setText(message); }

bool PreviewWindow::printPages()
{
    try {
        const bool printed = printWithDialog(doc_, this);
        // Stays true once a print has gone through, even if a later one is cancelled or fails,
        // since preview() reports it after the window closes.
        printed_ = printed_ || printed;
        showStatus(printed ? QStringLiteral("已送出列印") : QString());
        return printed;
    } catch (const Error& e) {
        // The failure is shown in the status line and ends here, so it does not escape through the
        // button's signal into Qt's event loop.
        showStatus(e.message());
        return false;
    }
}

bool PreviewWindow::saveAsPdf()
{
    const QString name = proposedFileName(doc_, QStringLiteral("pdf"));
    QFileDialog dialog(this, QStringLiteral("另存 PDF"), QDir::home().filePath(name),
                       QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("pdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A replaced runner may accept without choosing a file, so the selection is checked before its
    // first entry is used.
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return saveAsPdf(dialog.selectedFiles().constFirst());
}

// Writes without asking, for a caller that already has a path; the file dialog's overload ends
// here too. A report::Error becomes a status message and false.
bool PreviewWindow::saveAsPdf(const QString& path)
{
    try {
        writePdf(doc_, path);
        showStatus(QStringLiteral("已存成 %1").arg(QDir::toNativeSeparators(path)));
        return true;
    } catch (const Error& e) {
        showStatus(e.message());
        return false;
    }
}

} // namespace report
