// The quotation's print preview: the document is served from memory to a
// hidden web page (no file, no script, no remote request); the page's PDF
// gives the pages the preview shows and the printer prints.
#pragma once

#include <functional>
#include <string>

#include "ui/services.h"

class QPrinter;
class QWidget;
class QDialog;

namespace qtfront {

// Run as root, the web engine cannot start its sandbox: it is told to do
// without, once, before its first use, and standard error says so.
void allowWebEngineAsRoot();

// Whether this build shows the preview through a web page.
bool webPreviewAvailable();

// Loads html into the hidden page; false when it did not load within timeoutMs.
bool loadPreviewDocument(const std::string& html, int timeoutMs);
// The loaded page's text as laid out; empty when it did not come within timeoutMs.
std::string loadedDocumentText(int timeoutMs);
// Prints the loaded page into printer, waiting at most timeoutMs for the end.
[[nodiscard]] bool printPreviewDocument(QPrinter* printer, int timeoutMs);

// Shows html in the print preview window over parent until the person closes
// it. The window opens at once and says it is preparing the pages, with a
// Cancel, until they come. onShown, when set, runs once the first page is on
// screen (tests, benchmarks).
// Throws std::runtime_error when the pages cannot be made.
void showWebPreview(QWidget* parent, const std::string& html, const ui::PreviewTexts& texts,
                    const std::function<void(QDialog&)>& onShown);

}  // namespace qtfront
