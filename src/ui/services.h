// What the windows ask of the platform, each behind an interface so that tests
// can script it and the front end can put real dialogs behind it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct Font;

enum class MessageKind { Plain, Error, Confirm };

// Result of a confirmation: 6 is Yes, 7 is No (the platform's codes).
constexpr int kResultYes = 6;
constexpr int kResultNo = 7;

// The button of a confirmation that Return and Enter press; Escape answers No.
enum class DefaultAnswer { Yes, No };

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Plain: no icon, one OK button. Error: error icon.
    virtual void show(MessageKind kind, const std::string& title, const std::string& text) = 0;
    // Question icon, Yes/No with the given captions (an empty one: the
    // platform's own), no border icons.
    virtual int confirm(const std::string& title, const std::string& text, const std::string& yesCaption,
                        const std::string& noCaption, DefaultAnswer defaultAnswer = DefaultAnswer::Yes) = 0;
};

struct FileDialogOptions {
    std::string title;
    std::string filter;  // "Description|*.ext|Other|*.*"
    std::string defaultExt;
    std::string fileName;  // proposal
    bool overwritePrompt = false;
    bool mustExist = true;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<std::string> openFile(const FileDialogOptions& o) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogOptions& o) = 0;
};

// The preview window's own texts, in the interface language; an empty one
// leaves the platform's wording.
struct PreviewTexts {
    std::string caption;
    std::string preparing;  // shown while the pages are being made
};

class PrintPreviewService {
public:
    virtual ~PrintPreviewService() = default;
    virtual void preview(const std::string& html, const PreviewTexts& texts) = 0;
};

class SystemService {
public:
    virtual ~SystemService() = default;
    // Display name of the system locale's language, at most 100 characters.
    virtual std::string languageName() = 0;
    // User's application-data folder; empty when it cannot be had.
    virtual std::string appDataFolder() = 0;
    virtual char decimalSeparator() = 0;
    virtual int textWidth(const Font& f, const std::string& text) = 0;
    virtual int textHeight(const Font& f) = 0;
    // Height of text as a label draws it in f: more than the font's own line
    // where characters of the text come from a font whose line reaches lower.
    virtual int textHeight(const Font& f, const std::string& /*text*/) { return textHeight(f); }
    // The interface language changed ("ru", "en", "zh_CN"): the platform's
    // own texts (standard buttons, dialogs) follow it.
    virtual void interfaceLanguageChanged(const std::string& /*code*/) {}
};

// The standard implementations used when nothing else is installed:
// locale from the environment, XDG/APPDATA folder, an approximate text metric.
class DefaultSystemService : public SystemService {
public:
    std::string languageName() override;
    std::string appDataFolder() override;
    char decimalSeparator() override;
    int textWidth(const Font& f, const std::string& text) override;
    int textHeight(const Font& f) override;
    using SystemService::textHeight;
};

std::string languageNameForLocale(const std::string& localeName);

}  // namespace ui
