// The quotation's print preview window: the pages of the document's PDF in
// one scrolled column, drawn only while they are in view, with the print and
// page setup commands of a print preview. The PDF is made in the background:
// the window opens at once, says it is preparing the pages and offers a
// Cancel until they come, and stays responsive meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QSize>

#include "ui/services.h"

class QAction;
class QIntValidator;
class QBuffer;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QPdfDocument;
class QPdfView;
class QTimer;

namespace qtfront {

// Where the window's pages come from.
struct PreviewSource {
    // Starts making the document's PDF for a page layout; done gets the bytes,
    // or nothing when it could not be made. done may come after the window
    // closed; it is then ignored.
    std::function<void(const QPageLayout&, std::function<void(const QByteArray&)> done)> makePdf;
    // Prints the whole document into printer (its range and copies apply).
    std::function<bool(QPrinter*)> print;
    // The window closes before its pages came: what is being made is dropped.
    std::function<void()> abandon;
    // The longest the window waits for its pages; then it fails.
    int boundMs = 600000;
};

// Sizes window to at most wanted, to fit whole, frame and all, into the
// free area of the screen it opens on (parent's, else the primary one), and
// centres it there.
void fitToScreen(QWidget& window, const QWidget* parent, QSize wanted);

class PreviewWindow : public QDialog {
public:
    PreviewWindow(QWidget* parent, PreviewSource source, const ui::PreviewTexts& texts = {});
    ~PreviewWindow() override;

    // Runs once, when the first page is drawn on screen.
    void setOnPagesShown(std::function<void()> f) { onPagesShown_ = std::move(f); }

    int pageCount() const;
    // The page in view, from 0.
    int currentPage() const;
    void goToPage(int page);
    // Whether making the pages or printing them failed.
    bool failed() const { return failed_; }
    bool pagesReady() const { return !pending_ && pageCount() > 0; }
    // Whether the window shows that it is preparing the pages.
    bool preparing() const;
    // Ends the making of the pages and closes the window, as its Cancel does.
    void cancel();
    QPrinter& printer() { return printer_; }
    QPdfView* view() const { return view_; }

    // The commands, as the tool bar gives them.
    void printDocument();
    void pageSetup();
    void setOrientation(QPageLayout::Orientation orientation);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void retranslate();
    void requestPages();
    void pagesArrived(const QByteArray& pdf);
    void updateControls();
    void zoomBy(double factor);

    PreviewSource source_;
    ui::PreviewTexts texts_;
    QPrinter printer_;
    QStackedWidget* stack_ = nullptr;
    QWidget* preparingPanel_ = nullptr;
    QLabel* preparingLabel_ = nullptr;
    QTimer* bound_ = nullptr;
    // The tool bar's commands with their texts as the print preview's own.
    std::vector<std::pair<QAction*, const char*>> commandTexts_;
    QPdfView* view_ = nullptr;
    QPdfDocument* document_ = nullptr;
    std::unique_ptr<QBuffer> buffer_;
    QByteArray pdf_;
    QPageLayout shownLayout_;
    QLineEdit* pageEdit_ = nullptr;
    QIntValidator* pageRange_ = nullptr;
    QLabel* pageTotal_ = nullptr;
    QAction* fitWidthAction_ = nullptr;
    QAction* fitPageAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* pageSetupAction_ = nullptr;
    QAction* portraitAction_ = nullptr;
    QAction* landscapeAction_ = nullptr;
    std::function<void()> onPagesShown_;
    // The window's own life, for answers that come after it closed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool pending_ = false;
    bool requested_ = false;
    bool announced_ = false;
    bool failed_ = false;
};

}  // namespace qtfront
