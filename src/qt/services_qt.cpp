#include "qt/services_qt.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#ifdef QUOTARIS_QT_PRINTSUPPORT
#include <QPrintPreviewDialog>
#include <QPrinter>
#else
#include <QTextBrowser>
#endif

#include "qt/convert.h"
#include "qt/frontend.h"
#include "qt/interface_text.h"
#include "qt/label_text.h"
#include "qt/web_preview_loader.h"

namespace qtfront {

QString toQtFilter(const std::string& filter) {
    const QStringList parts = qs(filter).split('|');
    QStringList out;
    for (int i = 0; i < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        if (desc.isEmpty() && patterns.isEmpty()) continue;
        if (patterns.isEmpty()) patterns = "*";
        patterns.replace(';', ' ');
        // "Text (*.txt)" carries its patterns already; Qt would show them twice.
        if (desc.endsWith(')') && desc.contains('(')) desc = desc.left(desc.lastIndexOf('(')).trimmed();
        out << (desc.isEmpty() ? patterns : desc) + " (" + patterns.simplified() + ")";
    }
    return out.join(";;");
}

QWidget* ModalHost::prepare() { return frontEnd_ ? frontEnd_->beginModal() : QApplication::activeWindow(); }

void ModalHost::finish() {
    if (frontEnd_) frontEnd_->endModal();
}

namespace {

// A message box stands in the middle of the usable area of the screen its
// window is on, not over that window; it still belongs to the window. It is
// wide enough for its whole title beside the frame's buttons, and asks the
// system for neither minimise nor maximise.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void setVisible(bool visible) override {
        if (visible) fitTitle();
        QMessageBox::setVisible(visible);
    }

    // A dialog's frame with its title, and the close button only where the
    // box may be closed. Set last: QMessageBox puts the close button back
    // while it is set up. A window manager that keeps minimise and maximise
    // on every dialog all the same follows its own configuration there.
    void askForNeitherMinimiseNorMaximise(bool closable) {
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (closable) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        setWindowFlags(flags);
    }

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);  // gives the box its size, then puts it over its window
        if (!e->spontaneous()) centreOnScreen();
    }

private:
    void centreOnScreen() {
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        // The system frames the box only once it is on screen: its window's frame stands in for it.
        QMargins frame;
        if (owner && owner->windowHandle()) frame = owner->windowHandle()->frameMargins();
        const QSize outer = size().grownBy(frame);
        const QRect area = screen->availableGeometry();
        const QPoint frameAt(area.x() + (area.width() - outer.width()) / 2,
                             area.y() + (area.height() - outer.height()) / 2);
        setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), size()));
    }

    // The system draws the title in a font of its own, which cannot be asked,
    // some centred on the whole bar, beside an icon and up to four buttons
    // (window menu, minimise, maximise, close): the title in the bold
    // application font and ten line heights of it hold them all, never wider
    // than the screen. The box sizes itself from its layout, so the widest
    // row (the buttons) carries it.
    void fitTitle() {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        int needed = metrics.horizontalAdvance(windowTitle()) + 10 * metrics.height();
        if (const QScreen* s = screen()) needed = std::min(needed, s->availableGeometry().width());
        auto* buttons = findChild<QDialogButtonBox*>();
        if (!buttons || !layout()) return;
        const QMargins margins = layout()->contentsMargins();
        buttons->setMinimumWidth(needed - margins.left() - margins.right());
    }
};

}  // namespace

void QtMessageBoxService::show(ui::MessageKind kind, const std::string& title, const std::string& text) {
    QWidget* parent = prepare();
    ScreenCentredBox box(kind == ui::MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, qs(title),
                         qs(text), QMessageBox::Ok, parent);
    box.askForNeitherMinimiseNorMaximise(true);
    box.exec();  // application-modal
    finish();
}

int QtMessageBoxService::confirm(const std::string& title, const std::string& text, const std::string& yesCaption,
                                 const std::string& noCaption, ui::DefaultAnswer defaultAnswer) {
    QWidget* parent = prepare();
    ScreenCentredBox box(QMessageBox::Question, qs(title), qs(text), QMessageBox::NoButton, parent);
    // A button without a caption of its own keeps the platform's (translated) one.
    QPushButton* yes =
        yesCaption.empty() ? box.addButton(QMessageBox::Yes) : box.addButton(qs(yesCaption), QMessageBox::YesRole);
    QPushButton* no =
        noCaption.empty() ? box.addButton(QMessageBox::No) : box.addButton(qs(noCaption), QMessageBox::NoRole);
    box.setDefaultButton(defaultAnswer == ui::DefaultAnswer::No ? no : yes);
    box.setEscapeButton(no);
    box.askForNeitherMinimiseNorMaximise(false);  // a question is answered by its buttons
    box.exec();
    finish();
    return box.clickedButton() == yes ? ui::kResultYes : ui::kResultNo;
}

std::optional<std::string> QtFileDialogService::openFile(const ui::FileDialogOptions& o) { return run(o, false); }

std::optional<std::string> QtFileDialogService::saveFile(const ui::FileDialogOptions& o) { return run(o, true); }

std::optional<std::string> QtFileDialogService::run(const ui::FileDialogOptions& o, bool save) {
    QFileDialog dlg(prepare(), qs(o.title));
    if (!o.filter.empty()) dlg.setNameFilter(toQtFilter(o.filter));
    QString ext = qs(o.defaultExt);
    while (ext.startsWith('.')) ext.remove(0, 1);
    if (!ext.isEmpty()) dlg.setDefaultSuffix(ext);
    if (save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !o.overwritePrompt);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // A name that does not exist yet is a valid answer when the caller allows it.
        dlg.setFileMode(o.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!o.fileName.empty()) dlg.selectFile(qs(o.fileName));
    int result = dlg.exec();
    finish();
    if (result != QDialog::Accepted) return std::nullopt;
    const QStringList files = dlg.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return ss(QDir::toNativeSeparators(files.first()));
}

void QtPrintPreviewService::preview(const std::string& html, const ui::PreviewTexts& texts) {
    QWidget* parent = prepare();
    if (webPreviewModuleAvailable()) {
        try {
            showWebPreviewFromModule(parent, html, texts, onShown);
        } catch (...) {
            finish();
            throw;
        }
        finish();
        return;
    }
    QTextDocument doc;
    doc.setHtml(qs(html));
#ifdef QUOTARIS_QT_PRINTSUPPORT
    QPrintPreviewDialog dlg(parent);
    if (!texts.caption.empty()) dlg.setWindowTitle(qs(texts.caption));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&doc](QPrinter* p) { doc.print(p); });
    dlg.exec();
    finish();
#else
    QDialog dlg(parent);
    if (!texts.caption.empty()) dlg.setWindowTitle(qs(texts.caption));
    auto* layout = new QVBoxLayout(&dlg);
    auto* view = new QTextBrowser(&dlg);
    view->setDocument(&doc);
    layout->addWidget(view);
    dlg.resize(800, 600);
    dlg.exec();
    finish();
#endif
}

char QtSystemService::decimalSeparator() {
    QString p = QLocale::system().decimalPoint();
    if (p.isEmpty() || p[0].unicode() > 0x7F) return '.';
    return static_cast<char>(p[0].unicode());
}

int QtSystemService::textWidth(const ui::Font& f, const std::string& text) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return DefaultSystemService::textWidth(f, text);
    return QFontMetrics(toQFont(f)).horizontalAdvance(qs(text));
}

int QtSystemService::textHeight(const ui::Font& f) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return DefaultSystemService::textHeight(f);
    return QFontMetrics(toQFont(f)).height();
}

int QtSystemService::textHeight(const ui::Font& f, const std::string& text) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return DefaultSystemService::textHeight(f);
    return labelLine(toQFont(f), qs(text)).height;
}

void QtSystemService::interfaceLanguageChanged(const std::string& code) { useQtTranslations(code); }

}  // namespace qtfront
