// The project file's cipher, its settings and the lines of its text; the code
// page conversion at the file boundary is in code_page.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/code_page.h"

namespace quotaris {

// Two lowercase hex digits per byte, each byte first combined by exclusive or
// with key[i mod key length] (an empty key leaves the bytes as they are).
std::string EncodeProjectText(const std::string& data, const std::string& key);
// The bytes of a project file: the cipher text of data and its line end.
std::string EncodeProjectFile(const std::string& data, const std::string& key);
// length div 2 bytes; a pair that is not two hex digits counts 32. Never fails.
std::string DecodeProjectText(const std::string& cipher, const std::string& key);
// The same, telling whether every pair was two hex digits.
std::string DecodeProjectText(const std::string& cipher, const std::string& key, bool& allHex);

// The key and code page the program writes and reads projects with.
struct ProjectCipherSettings {
    std::string key;
    std::string codePage = "windows-1251";
};
// From section "Project" of the settings file ("Key", "CodePage"); read, never
// written. Without a code page there the system's stands in (systemCodePage).
ProjectCipherSettings readCipherSettings(const std::string& settingsPath);
// The key built into the program.
std::string defaultProjectKey();

// The lines of a deciphered text: a NUL ends it; CR, LF and CR LF end a line;
// a final line break adds no empty line.
std::vector<std::string> splitProjectLines(const std::string& text);
// The same lines as views into text.
std::vector<std::string_view> splitProjectLineViews(std::string_view text);
// Calls line(view) for each of those lines in turn; the breaks are found by one
// search for CR and one for LF running ahead, not byte by byte.
template <class F>
void forEachProjectLine(std::string_view text, F&& line) {
    constexpr std::size_t npos = std::string_view::npos;
    text = text.substr(0, text.find('\0'));
    const std::size_t end = text.size();
    std::size_t start = 0, cr = 0, lf = 0;
    bool crKnown = false, lfKnown = false;
    while (start < end) {
        if (!crKnown || (cr != npos && cr < start)) {
            cr = text.find('\r', start);
            crKnown = true;
        }
        if (!lfKnown || (lf != npos && lf < start)) {
            lf = text.find('\n', start);
            lfKnown = true;
        }
        const std::size_t at = cr < lf ? cr : lf;
        if (at == npos) {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, at - start));
        start = at + (text[at] == '\r' && lf == at + 1 ? 2 : 1);
    }
}
// The cipher text of a project file: its text up to the first CR or LF.
std::string cipherTextOf(const std::string& fileBytes);

// The extension test: ".project" from the last "." of the last path element,
// compared without regard to case.
bool isProjectFileName(const std::string& path);

}  // namespace quotaris
