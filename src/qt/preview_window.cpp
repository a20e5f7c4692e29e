/*
 * Shows a document as PDF pages in a dialog and prints it, with the page layout held by printer_.
 * The first show asks source_.makePdf for pages in that layout, and a busy panel stands in until
 * pagesArrived loads the bytes and turns to the view; a changed orientation or page setup asks
 * again. pending_ marks a request under way, and the callback, the timeout and done consult it so
 * that a finished request is not ended twice. Printing goes through source_.print, not through the
 * PDF on screen. failed_ records that the pages or the printing failed.
 */
#include "qt/preview_window.h"

#include <algorithm>

#include <QActionGroup>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace qtfront {

namespace {

// The print preview's own texts and pictures, so the window reads as one.
QString previewText(const char* text) { return QCoreApplication::translate("QPrintPreviewDialog", text); }

// The desktop theme's icon is preferred; the pictures from Qt's own print preview serve where the
// theme has none.
QIcon previewIcon(const char* themeName, const char* picture) {
    const QString base = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/") + picture;
    QIcon fallback;
    fallback.addFile(base + "-24.png", QSize(24, 24));
    fallback.addFile(base + "-32.png", QSize(32, 32));
    return QIcon::fromTheme(QString::fromLatin1(themeName), fallback);
}

// Sizes and places window in the free area of screen, with frame around it.
void fitInto(QWidget& window, const QScreen* screen, QSize wanted, QSize frame) {
    const QRect free = screen->availableGeometry();
    // With 1200x900 wanted, a free area of 1024x768 and a frame of 10x30, the window becomes
    // 1014x738. The lower bound is applied last, so it wins over a very small screen.
    const QSize size = wanted.boundedTo(free.size() - frame).expandedTo(QSize(200, 200));
    window.resize(size);
    const QSize whole = size + frame;
    // A window larger than the free area starts at its top left corner, which keeps the title bar
    // within reach.
    window.move(free.left() + std::max(0, (free.width() - whole.width()) / 2),
                free.top() + std::max(0, (free.height() - whole.height()) / 2));
}

}  // namespace

void fitToScreen(QWidget& window, const QWidget* parent, QSize wanted) {
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(wanted);
        return;
    }
    // The frame the window system will put around it, as around the parent;
    // once shown, the window's own (see PreviewWindow::showEvent).
    QSize frame(0, 0);
    // Only a visible top-level parent has a frame to measure; otherwise the frame counts as zero
    // until showEvent corrects the fit.
    if (parent && parent->isWindow() && parent->isVisible())
        frame = parent->frameGeometry().size() - parent->geometry().size();
    fitInto(window, screen, wanted, frame);
}

// Builds the widgets and their connections only. The pages are not asked for until showEvent, so a
// window that is never shown costs no PDF.
PreviewWindow::PreviewWindow(QWidget* parent, PreviewSource source, const ui::PreviewTexts& texts)
    : QDialog(parent), source_(std::move(source)), texts_(texts) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(24, 24));
    layout->addWidget(bar);

    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_, 1);
    // While the pages are made: what is going on, and the way out of it.
    preparingPanel_ = new QWidget(stack_);
    auto* panel = new QVBoxLayout(preparingPanel_);
    panel->addStretch(1);
    preparingLabel_ = new QLabel(preparingPanel_);
    preparingLabel_->setAlignment(Qt::AlignCenter);
    panel->addWidget(preparingLabel_);
    auto* busy = new QProgressBar(preparingPanel_);
    // An empty range turns the bar into a busy indicator, as the progress of the work is not
    // known.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(240);
    panel->addWidget(busy, 0, Qt::AlignHCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, preparingPanel_);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { cancel(); });
    panel->addWidget(buttons);
    panel->addStretch(2);
    stack_->addWidget(preparingPanel_);

    view_ = new QPdfView(stack_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setFocusPolicy(Qt::StrongFocus);
    document_ = new QPdfDocument(this);
    view_->setDocument(document_);
    stack_->addWidget(view_);

    bound_ = new QTimer(this);
    bound_->setSingleShot(true);
    connect(bound_, &QTimer::timeout, this, [this] {
        // The pages never came: the work is dropped and the window fails.
        if (!pending_) return;
        // Abandoned here, before pagesArrived clears pending_; the reject that follows then
        // reaches done with nothing pending and does not abandon a second time.
        if (source_.abandon) source_.abandon();
        pagesArrived({});
    });

    auto command = [&](const char* themeName, const char* picture, const char* text, auto run) {
        QAction* a = bar->addAction(previewIcon(themeName, picture), previewText(text), this, run);
        // The untranslated text is the lookup key, kept beside its action so that retranslate can
        // translate it anew.
        commandTexts_.emplace_back(a, text);
        return a;
    };
    auto* fit = new QActionGroup(this);
    fitWidthAction_ = command("zoom-fit-width", "zoom-fit-width", "Fit width",
                              [this] { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    fitPageAction_ = command("zoom-fit-best", "zoom-fit-page", "Fit page",
                             [this] { view_->setZoomMode(QPdfView::ZoomMode::FitInView); });
    for (QAction* a : {fitWidthAction_, fitPageAction_}) {
        a->setCheckable(true);
        fit->addAction(a);
    }
    // A zoom of one's own leaves both unchecked.
    fit->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    connect(view_, &QPdfView::zoomModeChanged, this, [this] { updateControls(); });
    // The two factors are reciprocal, 1.25 x 0.8 = 1, so a step in and a step out return to the
    // same zoom unless the limits in zoomBy cut one of them.
    command("zoom-in", "zoom-in", "Zoom in", [this] { zoomBy(1.25); });
    command("zoom-out", "zoom-out", "Zoom out", [this] { zoomBy(0.8); });
    bar->addSeparator();
    auto* orientation = new QActionGroup(this);
    portraitAction_ =
        command("layout-portrait", "layout-portrait", "Portrait", [this] { setOrientation(QPageLayout::Portrait); });
    landscapeAction_ = command("layout-landscape", "layout-landscape", "Landscape",
                               [this] { setOrientation(QPageLayout::Landscape); });
    for (QAction* a : {portraitAction_, landscapeAction_}) {
        a->setCheckable(true);
        orientation->addAction(a);
    }
    bar->addSeparator();
    command("go-first", "go-first", "First page", [this] { goToPage(0); });
    // The target may lie outside the document: goToPage clamps it, so going back from the first
    // page stays there.
    command("go-previous", "go-previous", "Previous page", [this] { goToPage(currentPage() - 1); });
    pageEdit_ = new QLineEdit(this);
    pageEdit_->setAlignment(Qt::AlignRight);
    // A placeholder range; updateControls sets the upper end to the number of pages.
    pageRange_ = new QIntValidator(1, 1, pageEdit_);
    pageEdit_->setValidator(pageRange_);
    pageEdit_->setMaximumWidth(pageEdit_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    bar->addWidget(pageEdit_);
    pageTotal_ = new QLabel(this);
    bar->addWidget(pageTotal_);
    // The field counts pages from 1, the view from 0.
    connect(pageEdit_, &QLineEdit::editingFinished, this, [this] { goToPage(pageEdit_->text().toInt() - 1); });
    command("go-next", "go-next", "Next page", [this] { goToPage(currentPage() + 1); });
    command("go-last", "go-last", "Last page", [this] { goToPage(pageCount() - 1); });
    bar->addSeparator();
    pageSetupAction_ = command("document-page-setup", "page-setup", "Page setup", [this] { pageSetup(); });
    printAction_ = command("document-print", "printer", "Print", [this] { printDocument(); });

    // Connected after the controls are built, since updateControls touches the actions, the page
    // field and the total.
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { updateControls(); });
    // The view draws its pages apart from the window's loop; the first one
    // drawn is the moment the quotation is on screen.
    if (auto* renderer = view_->findChild<QPdfPageRenderer*>()) {
        connect(renderer, &QPdfPageRenderer::pageRendered, this, [this] {
            // The first page drawn once a request has ended is announced; zooming and new layouts
            // draw more pages, but announced_ stays set.
            if (announced_ || pending_) return;
            announced_ = true;
            // Put off to the event loop, so that the handler does not run inside the renderer's
            // signal.
            if (onPagesShown_) QTimer::singleShot(0, this, [this] { onPagesShown_(); });
        });
    }
    retranslate();
    updateControls();
}

// The window's texts: the caption and the word while the pages are made in
// the interface language, the commands as the platform's translations give
// the print preview's (they may change while the window is open).
void PreviewWindow::retranslate() {
    setWindowTitle(texts_.caption.empty() ? previewText("Print Preview") : QString::fromStdString(texts_.caption));
    preparingLabel_->setText(texts_.preparing.empty() ? previewText("Print Preview")
                                                      : QString::fromStdString(texts_.preparing));
    for (const auto& [action, text] : commandTexts_) action->setText(previewText(text));
}

void PreviewWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Qt sends this event when a translator is installed or removed, as useQtTranslations does, so
    // an open window follows the change. Texts given in texts_ stay as they are.
    if (event->type() == QEvent::LanguageChange) retranslate();
}

bool PreviewWindow::preparing() const { return stack_->currentWidget() == preparingPanel_; }

// Ends in done by way of reject, and that is where the pending request is abandoned.
void PreviewWindow::cancel() { reject(); }

PreviewWindow::~PreviewWindow() {
    // The view lets go of the document before the document its data.
    view_->setDocument(nullptr);
    // The document is a child object, deleted only after the window's members are gone. Left open,
    // it would outlive buffer_ and pdf_, which it reads from.
    document_->close();
    // The view's page drawer stops its thread when turned to drawing in the
    // window's own; going away as it is, it would keep the thread's object.
    if (auto* renderer = view_->findChild<QPdfPageRenderer*>())
        renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
}

// Zero unless a document is loaded and ready. Navigation and zooming do nothing on zero, and
// updateControls switches printing and the layout commands off.
int PreviewWindow::pageCount() const {
    return document_->status() == QPdfDocument::Status::Ready ? document_->pageCount() : 0;
}

int PreviewWindow::currentPage() const { return view_->pageNavigator()->currentPage(); }

void PreviewWindow::goToPage(int page) {
    if (pageCount() < 1) return;
    page = std::clamp(page, 0, pageCount() - 1);
    // The present zoom factor is passed along so that a jump does not change the scale.
    view_->pageNavigator()->jump(page, QPointF(), view_->zoomFactor());
    updateControls();
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Its own frame known, the window still fits whole into the free area.
    QTimer::singleShot(0, this, [this] {
        const QScreen* s = screen();
        // A window that already lies whole in the free area is left where it is.
        if (!s || s->availableGeometry().contains(frameGeometry())) return;
        fitInto(*this, s, size(), frameGeometry().size() - geometry().size());
    });
    // A dialog may be hidden and shown again; the pages are asked for on the first show only.
    if (!requested_) {
        requested_ = true;
        requestPages();
    }
}

// accept, reject and closing the window all come through here, so a request still under way is
// dropped whichever way the window goes. pending_ is cleared before abandon is called, so that an
// answer arriving during that call is ignored.
void PreviewWindow::done(int result) {
    bound_->stop();
    if (pending_) {
        pending_ = false;
        if (source_.abandon) source_.abandon();
    }
    QDialog::done(result);
}

// Starts a request for the layout printer_ has now. pending_, the panel and the timer are set
// before makePdf is called, because the callback may answer at once and is ignored while pending_
// is false.
void PreviewWindow::requestPages() {
    pending_ = true;
    stack_->setCurrentWidget(preparingPanel_);
    setCursor(Qt::BusyCursor);
    bound_->start(source_.boundMs);
    updateControls();
    const QPageLayout layout = printer_.pageLayout();
    // The source may keep the callback longer than the window lives, so it holds only a weak
    // pointer to tell whether the window is still there.
    std::weak_ptr<bool> alive = alive_;
    source_.makePdf(layout, [this, alive, layout](const QByteArray& pdf) {
        // The test for a living window must stay first, as the others read members. An answer is
        // also dropped when its request has ended or when the layout has changed since it was
        // made.
        if (alive.expired() || !pending_ || !layout.isEquivalentTo(printer_.pageLayout()) ||
            layout.orientation() != printer_.pageLayout().orientation())
            return;
        pagesArrived(pdf);
    });
}

// Takes the result of a request, where empty bytes mean failure. It replaces the shown document
// or, if no page can be shown, closes the window with failed_ set.
void PreviewWindow::pagesArrived(const QByteArray& pdf) {
    pending_ = false;
    bound_->stop();
    unsetCursor();
    // Read before the document is closed, so the new pages open where the old ones stood. goToPage
    // clamps it: from page 9, a new layout of six pages opens on page 6.
    const int page = currentPage();
    // The document reads from buffer_ and buffer_ from pdf_, so they are let go in that order
    // before the bytes are replaced.
    document_->close();
    buffer_.reset();
    pdf_ = pdf;
    if (!pdf_.isEmpty()) {
        buffer_ = std::make_unique<QBuffer>(&pdf_);
        buffer_->open(QIODevice::ReadOnly);
        document_->load(buffer_.get());
    }
    // Bytes that do not load as a PDF end here just like empty ones, since pageCount is zero for
    // both.
    if (pageCount() < 1) {
        // Told by the caller once the window is gone.
        failed_ = true;
        reject();
        return;
    }
    // Set only when the pages are usable, as the layout pageSetup later compares with.
    shownLayout_ = printer_.pageLayout();
    stack_->setCurrentWidget(view_);
    goToPage(page);
    updateControls();
}

void PreviewWindow::updateControls() {
    const int pages = pageCount();
    const bool ready = !pending_ && pages > 0;
    for (QAction* a : {printAction_, pageSetupAction_, portraitAction_, landscapeAction_}) a->setEnabled(ready);
    // setChecked does not send triggered, so bringing the buttons in line with the view does not
    // run their commands.
    fitWidthAction_->setChecked(view_->zoomMode() == QPdfView::ZoomMode::FitToWidth);
    fitPageAction_->setChecked(view_->zoomMode() == QPdfView::ZoomMode::FitInView);
    const bool portrait = printer_.pageLayout().orientation() == QPageLayout::Portrait;
    portraitAction_->setChecked(portrait);
    landscapeAction_->setChecked(!portrait);
    // With no pages the upper end stays 1, which keeps the range valid.
    pageRange_->setRange(1, std::max(1, pages));
    pageEdit_->setEnabled(pages > 0);
    pageEdit_->setText(pages > 0 ? QString::number(currentPage() + 1) : QString());
    pageTotal_->setText(QStringLiteral(" / %1 ").arg(pages));
}

void PreviewWindow::zoomBy(double factor) {
    if (pageCount() < 1) return;
    double zoom = view_->zoomFactor();
    // In the fitted modes the scale on screen is worked out from the viewport, so that the first
    // step starts from what is seen and not from an unrelated factor.
    if (view_->zoomMode() != QPdfView::ZoomMode::Custom) {
        // The factor the fitted page is shown at, in pixels per point.
        const QSizeF points = document_->pagePointSize(currentPage());
        // Pixels per point at factor 1. At 96 dots per inch a page 595 points wide takes about 793
        // pixels, so 1000 pixels of free width give a factor of about 1.26.
        const double perPoint = logicalDpiX() / 72.0;
        const QMargins m = view_->documentMargins();
        const double fitWidth = (view_->viewport()->width() - m.left() - m.right()) / (points.width() * perPoint);
        const double fitPage =
            std::min(fitWidth, (view_->viewport()->height() - view_->pageSpacing()) / (points.height() * perPoint));
        zoom = view_->zoomMode() == QPdfView::ZoomMode::FitToWidth ? fitWidth : fitPage;
    }
    // Remembered because a change of scale can leave the view on another page; goToPage returns to
    // it.
    const int page = currentPage();
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    // Held between 0.1 and 8: a step in from 7 would give 8.75 and stops at 8.
    view_->setZoomFactor(std::clamp(zoom * factor, 0.1, 8.0));
    goToPage(page);
}

void PreviewWindow::setOrientation(QPageLayout::Orientation orientation) {
    // Choosing the orientation already in use starts no new request.
    if (pending_ || printer_.pageLayout().orientation() == orientation) return;
    printer_.setPageOrientation(orientation);
    requestPages();
}

void PreviewWindow::pageSetup() {
    if (pending_) return;
    QPageSetupDialog dialog(&printer_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog writes straight into printer_, so its layout is compared with that of the pages
    // on screen. Accepting without a change to the layout makes no new pages.
    const QPageLayout now = printer_.pageLayout();
    if (!now.isEquivalentTo(shownLayout_) || now.orientation() != shownLayout_.orientation()) requestPages();
    updateControls();
}

void PreviewWindow::printDocument() {
    if (!pagesReady()) return;
    if (printer_.outputFormat() != QPrinter::NativeFormat) {
        // No printer to choose from: the pages go to a PDF file.
        QString file = QFileDialog::getSaveFileName(this, previewText("Export to PDF"), printer_.outputFileName(),
                                                    QStringLiteral("*.pdf"));
        if (file.isEmpty()) return;
        // A name typed as offer becomes offer.pdf, while a name that has a suffix is kept.
        if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
        printer_.setOutputFileName(file);
    } else {
        QPrintDialog dialog(&printer_, this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // The window closes as accepted even when printing fails; failed_ carries the difference.
    if (!source_.print(&printer_)) failed_ = true;
    accept();
}

}  // namespace qtfront
