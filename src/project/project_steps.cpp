// The save step, the open check, the load step and its segments.
#include "project/project_steps.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "options/option_dialog.h"
#include "pricetable/parameters_window.h"
#include "pricetable/list_editor_window.h"
#include "print/print_form_window.h"
#include "project/cipher.h"
#include "project/file_layer.h"
#include "project/messages.h"
#include "rules/rules_editor_window.h"
#include "shell/paths.h"
#include "shell/main_window.h"
#include "shell/progress_window.h"
#include "shell/settings_window.h"

namespace quotaris {

namespace {

Language languageOf(const WindowSet& w) {
    return languageNamed(w.Form40->languageBox().text()).value_or(Language::Russian);
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec1, ec2;
    auto ca = std::filesystem::weakly_canonical(a, ec1);
    auto cb = std::filesystem::weakly_canonical(b, ec2);
    if (ec1 || ec2) return a == b;
    return ca == cb;
}

// The lines of text up to a NUL, each ended by CR LF: what joining
// splitProjectLines(text) with CR LF gives.
std::string stagedText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    forEachProjectLine(text, [&](std::string_view line) {
        out += line;
        out += "\r\n";
    });
    return out;
}

// Whether a text without NUL is already what stagedText makes of it: every
// line ended by CR LF (the form the save writes).
bool isStagedForm(std::string_view text) {
    if (text.empty()) return true;
    if (text.back() != '\n') return false;
    std::size_t returns = 0, lineFeeds = 0;
    for (std::size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 2), ++returns)
        if (at + 1 >= text.size() || text[at + 1] != '\n') return false;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++lineFeeds;
    return lineFeeds == returns;  // no LF without its CR
}

// Why the code page setting cannot be used; empty when it can.
std::string codePageFault(const ProjectCipherSettings& s, const std::string& settingsPath, Language language) {
    if (codePageUsable(s.codePage)) return {};
    return formatMessage(ProjectMessages::unknownCodePage()[language], {s.codePage, settingsPath});
}

// Writes bytes to the staging file and reads back what the disk holds; the
// failure's message names the staging file, empty when both went through.
std::string stageAndReadBack(const std::string& staging, const std::string& bytes, std::string& back) {
    if (!writePrivateFile(staging, bytes).ok) return unableToWrite(staging);
    bool tooLarge = false;
    std::uint64_t size = 0;
    FileStatus reread = readWholeFile(staging, ~0ull, back, tooLarge, size);
    if (!reread.ok) return cannotOpen(staging, reread.reason);
    return {};
}

// The staged text enciphered in place of target; the failure's message, empty
// when the replacement went through.
std::string replaceTarget(const std::string& target, const std::string& staged, const std::string& key) {
    FileStatus saved = replaceFile(target, EncodeProjectFile(staged, key));
    return saved.ok ? std::string() : cannotCreate(target, saved.reason);
}

std::size_t readSectionsFound(const ProjectReader& r) {
    std::size_t n = 0;
    for (const std::string& s : projectSections()) n += r.hasSection(s) ? 1 : 0;
    return n;
}

}  // namespace

StagingFileGuard::~StagingFileGuard() { removeFile(path); }

OpenCheck checkProjectFile(const std::string& path, const std::string& stagingPath, const std::string& key,
                           const std::string& codePage, Language language) {
    OpenCheck result;
    removeLeftSavesBeside(path);
    std::string bytes;
    bool tooLarge = false;
    std::uint64_t size = 0;
    FileStatus read = readWholeFile(path, kMaxProjectFileBytes, bytes, tooLarge, size);
    if (!read.ok) {
        result.refusal = cannotOpen(path, read.reason);
        return result;
    }
    if (tooLarge) {
        result.refusal = formatMessage(ProjectMessages::tooLarge()[language], {path, std::to_string(size)});
        return result;
    }
    auto load = std::make_shared<PendingLoad>();
    load->path = path;
    const bool enciphered = isProjectFileName(path);
    std::string text;  // UTF-8
    if (enciphered) {
        // The cipher text is the first line: cut the file's bytes to it in place.
        std::string cipher = std::move(bytes);
        cipher.resize(std::min({cipher.find('\r'), cipher.find('\n'), cipher.size()}));
        if (cipher.size() % 2) load->damage.push_back(ProjectMessages::damageOddLength()[language]);
        bool allHex = true;
        std::string plain = DecodeProjectText(cipher, key, allHex);
        if (!allHex) load->damage.push_back(ProjectMessages::damageNotHex()[language]);
        cipher.clear();
        cipher.shrink_to_fit();
        const bool nul = plain.find('\0') != std::string::npos;
        if (nul) load->damage.push_back(ProjectMessages::damageNul()[language]);
        // The text the save wrote is staged as it stands.
        const std::string staged = !nul && isStagedForm(plain) ? std::move(plain) : stagedText(plain);
        plain.clear();
        plain.shrink_to_fit();
        FileStatus written = writePrivateFile(stagingPath, staged);
        if (!written.ok) {
            result.refusal = cannotCreate(stagingPath, written.reason);
            return result;
        }
        load->staging = std::make_unique<StagingFileGuard>(stagingPath);
        std::string back;
        FileStatus reread = readWholeFile(stagingPath, kMaxProjectFileBytes, back, tooLarge, size);
        if (!reread.ok || tooLarge) {
            result.refusal = cannotOpen(stagingPath, reread.reason);
            return result;  // the guard removes the staging file
        }
        text = fromCodePage(back, codePage, &load->unreadable);
    } else {
        text = fromCodePage(bytes, codePage, &load->unreadable);
    }
    load->codePage = codePage;
    bytes.clear();
    bytes.shrink_to_fit();
    load->reader = std::make_unique<ProjectReader>(splitProjectLineViews(text));
    text.clear();
    text.shrink_to_fit();
    const ProjectReader& r = *load->reader;
    for (const char* section : {"StringGrid", "StringGrid2"}) {
        if (!r.has(section, "RowCount")) continue;
        const int rows = r.number(section, "RowCount", 1);
        if (rows > kMaxRowCount) {
            result.refusal = formatMessage(ProjectMessages::rowCountTooLarge()[language],
                                           {path, section, "RowCount", r.text(section, "RowCount", "")});
            return result;
        }
    }
    bool readable = false;
    for (const std::string& s : r.ini().sections())
        if (isReadSection(s)) {
            readable = true;
            break;
        }
    if (!readable) {
        result.refusal = formatMessage(
            (enciphered ? ProjectMessages::notProjectOrKey() : ProjectMessages::notProject())[language], {path});
        return result;
    }
    if (enciphered) {
        const std::size_t found = readSectionsFound(r), expected = projectSectionCount();
        if (found < expected)
            load->damage.push_back(formatMessage(ProjectMessages::damageSections()[language],
                                                 {std::to_string(found), std::to_string(expected)}));
    }
    result.load = std::move(load);
    return result;
}

// ---------------------------------------------------------------------------

void TForm1::bindProjectSteps() {
    Timer(44).OnTimer = [this] { Timer44Timer(); };
    Timer(45).OnTimer = [this] { Timer45Timer(); };
    Button(66).OnClick = [this] { Button66Click(); };
}

std::string TForm1::stagingFilePath() { return joinPath(programFolder(application()), "config.ini"); }

const ProjectCipherSettings& TForm1::cipherSettings() {
    // Read once: the key and code page do not change while the program runs.
    if (!cipherSettings_)
        cipherSettings_ = std::make_shared<ProjectCipherSettings>(readCipherSettings(settingsFilePath(application())));
    return *cipherSettings_;
}

bool TForm1::checkProjectToOpen(const std::string& path) {
    pendingLoad.reset();
    OpenCheck check;
    try {
        const ProjectCipherSettings& s = cipherSettings();
        const std::string fault = codePageFault(s, settingsFilePath(application()), languageOf(windows()));
        if (!fault.empty()) check.refusal = cannotOpen(path, fault);
        else check = checkProjectFile(path, stagingFilePath(), s.key, s.codePage, languageOf(windows()));
    } catch (const std::exception& e) {
        check.load.reset();
        check.refusal = e.what();
    }
    if (!check.load) {
        application().showError(check.refusal);
        return false;
    }
    pendingLoad = std::move(check.load);
    return true;
}

void TForm1::Timer44Timer() {
    step(Step::Save).stop();
    const std::string target = SaveDialog1.fileName;
    const std::string staging = stagingFilePath();
    SaveResult result;
    try {
        result = saveProject(target, staging);
    } catch (const std::exception& e) {
        result = SaveResult::failed(e.what());
    }
    Enabled = true;
    windows().Form27->hideForm();
    if (result.outcome == SaveResult::Failed) application().showError(result.failure);
}

// The project through the staging file into target.
TForm1::SaveResult TForm1::saveProject(const std::string& target, const std::string& staging) {
    WindowSet& w = windows();
    const ProjectCipherSettings& s = cipherSettings();
    const std::string fault = codePageFault(s, settingsFilePath(application()), languageOf(w));
    if (sameFile(target, staging))
        return SaveResult::failed(formatMessage(ProjectMessages::targetIsStaging()[languageOf(w)], {target}));
    if (!fault.empty()) return SaveResult::failed(cannotCreate(target, fault));
    std::size_t unheldUnread = 0;
    std::string bytes = writeProjectText(w, s.codePage, &unheldUnread);
    // Characters lost to the code page are asked about before any file is
    // touched; those of keys the load never reads would not come back anyway.
    const std::size_t unheldAll = toCodePageInPlace(bytes, s.codePage);
    if (const std::size_t unheld = unheldAll > unheldUnread ? unheldAll - unheldUnread : 0; unheld > 0) {
        const std::string question =
            formatMessage(ProjectMessages::unheldCharacters()[languageOf(w)],
                          {std::to_string(unheld), s.codePage, settingsFilePath(application())});
        // Yes is the lossy answer: it has to be chosen, Return and Escape keep the texts.
        if (ConfirmDialog(application(), question, kProgramName, message(Message::YesNoCaptions).text(),
                          ui::DefaultAnswer::No) != ui::kResultYes)
            return {SaveResult::NotSaved, {}};
    }
    StagingFileGuard guard(staging);
    std::string back;
    if (std::string failure = stageAndReadBack(staging, bytes, back); !failure.empty())
        return SaveResult::failed(failure);
    if (std::string failure = replaceTarget(target, back, s.key); !failure.empty()) return SaveResult::failed(failure);
    return {SaveResult::Saved, {}};
}

void TForm1::Timer45Timer() {
    step(Step::Load).stop();
    std::shared_ptr<PendingLoad> load = std::move(pendingLoad);
    pendingLoad.reset();
    WindowSet& w = windows();
    if (!load) {
        Enabled = true;
        w.Form27->hideForm();
        return;
    }
    LoadReport report;
    try {
        const ProjectReader& r = *load->reader;
        applyLoadRows(w, r, 1, kLoadRowDialogs - 1, report);
        for (int k = 1; k <= kSlots; ++k) LoadOptionDialog(k, w.optionDialog(k), r);
        applyLoadRows(w, r, kLoadRowDialogs + 1, kLoadRowTicks - 1, report);
        RestoreOptionTicks(r);
        applyLoadRows(w, r, kLoadRowTicks + 1, 26, report);
        load->reader.reset();
        RebuildAfterLoad();
    } catch (const std::exception& e) {
        Enabled = true;
        w.Form27->hideForm();
        load.reset();
        application().showError(e.what());
        return;
    }
    // The staging file of this load goes with it; the opened file stays.
    const std::vector<std::string> damage = load->damage;
    const std::string path = load->path, codePage = load->codePage;
    const std::size_t unreadable = load->unreadable;
    load.reset();
    if (!report.badIntegers.empty()) {
        std::string text;
        for (const auto& v : report.badIntegers) text += (text.empty() ? "" : "\n") + notValidInteger(v);
        application().showError(text);
    }
    if (!damage.empty()) {
        std::string what;
        for (const auto& d : damage) what += (what.empty() ? "" : "; ") + d;
        application().showMessage(formatMessage(ProjectMessages::damaged()[languageOf(w)], {path, what}));
    }
    // Last, once the project stands in the windows: what the code page could not read.
    if (unreadable > 0)
        application().messages().show(
            ui::MessageKind::Plain, kProgramName,
            formatMessage(ProjectMessages::unreadableCharacters()[languageOf(w)],
                          {path, std::to_string(unreadable), codePage, settingsFilePath(application())}));
}

// Both designs: slots 1-20 (TForm6, Tform7..Tform25) and 21-30 (TForm30..TForm39).
void TForm1::LoadOptionDialog(int k, OptionDialog& dialog, const ProjectReader& reader) {
    if (&dialog != &windows().optionDialog(k)) throw std::logic_error("option dialog of another slot");
    static const std::vector<std::vector<const LayoutKey*>> bySlot = [] {
        std::vector<std::vector<const LayoutKey*>> keys(kSlots + 1);
        for (const LayoutKey* key : projectLoadOrder())
            if (key->loadRow == kLoadRowDialogs) keys[static_cast<std::size_t>(key->slot)].push_back(key);
        return keys;
    }();
    LoadReport unused;
    const std::vector<const LayoutKey*>& keys = bySlot[static_cast<std::size_t>(k)];
    applyKeys(windows(), reader, keys.data(), keys.data() + keys.size(), unused);
}

// Each changed tick runs the option's tick handler to its end before the next read.
void TForm1::RestoreOptionTicks(const ProjectReader& reader) {
    LoadReport unused;
    applyLoadRows(windows(), reader, kLoadRowTicks, kLoadRowTicks, unused);
}

}  // namespace quotaris
