/*
 * Finds the preview library at run time and passes a preview request to the function it exports.
 * The lookup's result is shared by the availability check and the show call. Failures inside the
 * library come back as a return code and a text, and are thrown here as std::runtime_error.
 * Without the module path defined at build time, the same functions report no preview.
 */
#include "qt/web_preview_loader.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace qtfront {

#ifdef QUOTARIS_WEB_PREVIEW_MODULE
namespace {

using ShowEntry = int (*)(QWidget*, const std::string*, const ui::PreviewTexts*, const std::function<void(QDialog&)>*,
                          std::string*);

ShowEntry showEntry() {
    // The static is set once, so a failed lookup is kept too: a library put in place later is not
    // found until the program restarts.
    static const ShowEntry entry = []() -> ShowEntry {
        // Beside the program where it is installed, else where the build put it.
        const QStringList places = {QCoreApplication::applicationDirPath() + QStringLiteral("/quotaris_web_preview"),
                                    QStringLiteral(QUOTARIS_WEB_PREVIEW_MODULE)};
        for (const QString& place : places) {
            QLibrary library(place);  // stays loaded to the end of the process
            if (!library.load()) continue;
            // A library without this entry is passed over, and the next place is tried.
            if (auto f = reinterpret_cast<ShowEntry>(library.resolve("quotarisShowWebPreview"))) return f;
        }
        return nullptr;
    }();
    return entry;
}

}  // namespace

// Web pages share their drawing contexts with the widgets.
void prepareWebPreview() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

bool webPreviewModuleAvailable() { return showEntry() != nullptr; }

void showWebPreviewFromModule(QWidget* parent, const std::string& html, const ui::PreviewTexts& texts,
                              const std::function<void(QDialog&)>& onShown) {
    ShowEntry entry = showEntry();
    if (!entry) throw std::runtime_error("The print preview library could not be loaded.");
    std::string error;
    // Zero means the entry caught an exception and left its text in error.
    if (!entry(parent, &html, &texts, &onShown, &error)) throw std::runtime_error(error);
}
#else
void prepareWebPreview() {}
bool webPreviewModuleAvailable() { return false; }
void showWebPreviewFromModule(QWidget*, const std::string&, const ui::PreviewTexts&,
                              const std::function<void(QDialog&)>&) {
    throw std::runtime_error("This build has no web page preview.");
}
#endif

}  // namespace qtfront
