#pragma once
// The modal preview window "預覽列印" and the entry points a window calls to preview or
// print a layout. Every modal dialog opened here (the preview itself, the printer dialog,
// the file dialog of "save as PDF") goes through one runner that tests and the user-interface
// layer can replace.
#include "document.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report {

class Layout;

using ModalRunner = std::function<int(QDialog&)>;
// Installs the runner of modal dialogs (an empty one restores QDialog::exec); returns the
// previous one.
ModalRunner setModalRunner(ModalRunner runner);
int runModal(QDialog& dialog);

// Lays the layout out and shows it in the modal preview window; returns when it closes,
// true when the user printed from it.
bool preview(Layout& layout, QWidget* parent = nullptr);
// Installs what preview(layout) hands each layout to after laying it out, before its window
// opens (a self-check that lays the layout out further); returns the previous one.
using LayoutHook = std::function<void(Layout&)>;
LayoutHook setLayoutHook(LayoutHook hook);
// Hands a layout laid out for a preview to the installed hook, if any: for a window that lays
// its layout out itself and previews the document.
void passToLayoutHook(Layout& layout);
bool preview(const Document& doc, QWidget* parent = nullptr);

// Lays the layout out and prints it after the printer dialog. False when the user cancelled
// the dialog (nothing is printed). Throws report::Error when printing fails.
bool printWithDialog(Layout& layout, QWidget* parent = nullptr);
bool printWithDialog(const Document& doc, QWidget* parent = nullptr);

// Printing without the printer dialog goes to one sink: the default printer, unless a
// test or a program has put another in its place. Throws report::Error when printing fails.
using PrintSink = std::function<void(const Document&)>;
// Installs the sink (an empty one restores the default printer); returns the previous one.
PrintSink setPrintSink(PrintSink sink);
void printDirect(Layout& layout);
void printDirect(const Document& doc);

class PageView;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Document doc, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const Document& document() const { return doc_; }
    int currentPage() const { return current_; } // from 0
    void showPage(int index);
    // 1.0 is the sheet's real size on the screen.
    double zoom() const;
    void setZoom(double zoom);
    void fitWidth();
    void fitPage();

    // The print button: printer dialog, then the pages. False when cancelled or failed.
    bool printPages();
    bool printed() const { return printed_; } // the user printed from this window
    // The PDF button: file dialog, then the file. False when cancelled or failed.
    bool saveAsPdf();
    bool saveAsPdf(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void zoomChosen(int index);
    void refresh();
    void showStatus(const QString& message);

    Document doc_;
    int current_ = 0;
    bool printed_ = false;
    enum class Fit { None, Width, Page } fit_ = Fit::Width;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QSpinBox* page_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace report
