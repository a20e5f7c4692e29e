// The web page preview lives in a library of its own, loaded at the first
// preview, so that the programs start without the web engine.
#pragma once

#include <functional>
#include <string>

#include "ui/services.h"

class QDialog;
class QWidget;

namespace qtfront {

// Before the application object is made: what the web pages will need then.
void prepareWebPreview();
// Whether the preview library is there (it is loaded on the first ask).
bool webPreviewModuleAvailable();
// Shows html in the print preview dialog through the preview library; throws
// std::runtime_error when the library or the page cannot be made.
void showWebPreviewFromModule(QWidget* parent, const std::string& html, const ui::PreviewTexts& texts,
                              const std::function<void(QDialog&)>& onShown);

}  // namespace qtfront
