// The platform services put behind Qt: message boxes, file dialogs, the print
// preview and the system queries. A QApplication must exist before they are
// used; attach the front end once it exists so that every modal window opens
// over an up-to-date screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>

class QDialog;
class QWidget;

#include "ui/application.h"
#include "ui/services.h"

namespace qtfront {

class FrontEnd;

// "Desc|*.a;*.b|Other|*.*" -> "Desc (*.a *.b);;Other (*.*)".
QString toQtFilter(const std::string& filter);

// Shared by the modal services (message boxes, questions, file dialogs, the
// print preview): syncs before opening and parents the window; once it has
// closed, the model's clock catches up with the time spent in it.
class ModalHost {
public:
    void setFrontEnd(FrontEnd* fe) { frontEnd_ = fe; }

protected:
    // Syncs and returns the parent for the modal window; finish once it closed.
    QWidget* prepare();
    void finish();

private:
    FrontEnd* frontEnd_ = nullptr;
};

class QtMessageBoxService : public ui::MessageBoxService, public ModalHost {
public:
    void show(ui::MessageKind kind, const std::string& title, const std::string& text) override;
    int confirm(const std::string& title, const std::string& text, const std::string& yesCaption,
                const std::string& noCaption, ui::DefaultAnswer defaultAnswer = ui::DefaultAnswer::Yes) override;
};

class QtFileDialogService : public ui::FileDialogService, public ModalHost {
public:
    std::optional<std::string> openFile(const ui::FileDialogOptions& o) override;
    std::optional<std::string> saveFile(const ui::FileDialogOptions& o) override;

private:
    std::optional<std::string> run(const ui::FileDialogOptions& o, bool save);
};

class QtPrintPreviewService : public ui::PrintPreviewService, public ModalHost {
public:
    void preview(const std::string& html, const ui::PreviewTexts& texts = {}) override;
    // Runs once the preview dialog is on screen (tests and benchmarks close it).
    std::function<void(QDialog&)> onShown;
};

// Text metrics of the real fonts, so that auto-size labels fit what Qt draws.
class QtSystemService : public ui::DefaultSystemService {
public:
    char decimalSeparator() override;
    int textWidth(const ui::Font& f, const std::string& text) override;
    int textHeight(const ui::Font& f) override;
    int textHeight(const ui::Font& f, const std::string& text) override;
    // Loads Qt's own translations for the language.
    void interfaceLanguageChanged(const std::string& code) override;
};

// The four together, for a program's main().
struct QtServices {
    QtMessageBoxService messages;
    QtFileDialogService files;
    QtPrintPreviewService preview;
    QtSystemService system;

    ui::Services services() { return {&messages, &files, &preview, &system}; }
    void setFrontEnd(FrontEnd* fe) {
        messages.setFrontEnd(fe);
        files.setFrontEnd(fe);
        preview.setFrontEnd(fe);
    }
};

}  // namespace qtfront
