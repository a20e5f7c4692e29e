// The quotation's print preview window: the pages of the document's PDF in
// one scrolled column, drawn only while they are in view, with the print and
// page setup commands of a print preview. The PDF is made in the background:
// the window opens at once and stays responsive while the pages are made.
#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QDialog>
#include <QPageLayout>
#include <QPrinter>

class QAction;
class QIntValidator;
class QBuffer;
class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfView;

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
};

class PreviewWindow : public QDialog {
public:
    PreviewWindow(QWidget* parent, PreviewSource source);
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
    QPrinter& printer() { return printer_; }
    QPdfView* view() const { return view_; }

    // The commands, as the tool bar gives them.
    void printDocument();
    void pageSetup();
    void setOrientation(QPageLayout::Orientation orientation);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void requestPages();
    void pagesArrived(const QByteArray& pdf);
    void updateControls();
    void zoomBy(double factor);

    PreviewSource source_;
    QPrinter printer_;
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
