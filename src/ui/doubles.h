// Scriptable stand-ins for the platform services, for headless runs.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/services.h"

namespace ui {

// Stands in for message boxes, file dialogs, print preview and system queries without opening a
// window. Each box, dialog or preview call is recorded first, then an optional hook runs, and only
// then is a queued answer taken. A hook can therefore inspect the record of its own call or queue
// the answer that call will return. Tests fill the public fields beforehand and read the records
// afterwards.
class ScriptedMessages : public MessageBoxService {
public:
    struct Shown {
        MessageKind kind;
        std::string title, text, yes, no;
        DefaultAnswer defaultAnswer = DefaultAnswer::Yes;  // of a confirmation
    };
    std::vector<Shown> shown;
    std::deque<int> answers;           // confirmation results; Yes when empty
    std::function<void()> whileShown;  // runs inside the modal box (e.g. let time pass)

    void show(MessageKind kind, const std::string& title, const std::string& text) override {
        shown.push_back({kind, title, text, {}, {}, DefaultAnswer::Yes});
        if (whileShown) whileShown();
    }
    int confirm(const std::string& title, const std::string& text, const std::string& yes, const std::string& no,
                DefaultAnswer defaultAnswer = DefaultAnswer::Yes) override {
        // Recorded only: the default answer does not affect the result, so an empty queue gives
        // Yes even when the default is No.
        shown.push_back({MessageKind::Confirm, title, text, yes, no, defaultAnswer});
        // A confirmation opened from inside the hook takes the front answer before this one does.
        if (whileShown) whileShown();
        if (answers.empty()) return kResultYes;
        int r = answers.front();
        answers.pop_front();
        return r;
    }
    // Covers notices and confirmations alike; the check matters because back() on an empty vector
    // is undefined.
    std::string lastText() const { return shown.empty() ? std::string() : shown.back().text; }
};

class ScriptedFiles : public FileDialogService {
public:
    std::vector<FileDialogOptions> asked;
    // Open and save share this queue in call order: with {"a", nullopt}, the first dialog returns
    // "a", the second cancels, and so does a third.
    std::deque<std::optional<std::string>> answers;            // cancel when empty
    std::function<void(const FileDialogOptions&)> whileAsked;  // runs inside the modal dialog
    std::optional<std::string> openFile(const FileDialogOptions& o) override { return answer(o); }
    std::optional<std::string> saveFile(const FileDialogOptions& o) override { return answer(o); }

private:
    std::optional<std::string> answer(const FileDialogOptions& o) {
        asked.push_back(o);
        if (whileAsked) whileAsked(o);
        if (answers.empty()) return std::nullopt;
        // Copied out, since pop_front destroys the element that front() refers to.
        auto r = answers.front();
        answers.pop_front();
        return r;
    }
};

class RecordingPreview : public PrintPreviewService {
public:
    std::vector<std::string> documents;
    // Parallel to documents: the same index belongs to the same preview, and both are filled
    // before the hook can throw.
    std::vector<PreviewTexts> texts;
    std::function<void()> whileShown;  // runs while the preview is open (may throw)
    void preview(const std::string& html, const PreviewTexts& t) override {
        documents.push_back(html);
        texts.push_back(t);
        if (whileShown) whileShown();
    }
};

class FakeSystem : public DefaultSystemService {
public:
    std::string language = "Русский (Россия)";
    std::string appData;
    char separator = '.';
    std::string languageName() override { return language; }
    std::string appDataFolder() override { return appData; }
    char decimalSeparator() override { return separator; }
    std::vector<std::string> interfaceLanguages;  // every change, in order
    void interfaceLanguageChanged(const std::string& code) override { interfaceLanguages.push_back(code); }
};

}  // namespace ui
