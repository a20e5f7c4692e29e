// Builds without web pages: no web preview.
#include "qt/web_preview.h"

#include <stdexcept>

namespace qtfront {

void allowWebEngineAsRoot() {}
bool webPreviewAvailable() { return false; }
// This and the next two answer as the web build does on a failure or timeout: false, or an empty
// text.
bool loadPreviewDocument(const std::string&, int) { return false; }
std::string loadedDocumentText(int) { return {}; }
bool printPreviewDocument(QPrinter*, int) { return false; }
// Throws at once; no window opens and onShown never runs.
void showWebPreview(QWidget*, const std::string&, const ui::PreviewTexts&, const std::function<void(QDialog&)>&) {
    throw std::runtime_error("This build has no web preview.");
}

}  // namespace qtfront
