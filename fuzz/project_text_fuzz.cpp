// Feeds any bytes to the part of opening a project that reads bytes, without
// windows or timers: the cipher text of the file, the hex decoding, the code
// page, the line split and the project text reader with the typed read of
// every key. Each step is also checked against what must hold of it.
//
// The first byte chooses: bit 0 an enciphered file (else plain project text),
// bits 1-2 the code page (windows-1251, UTF-8, GB18030, windows-1251), bit 3
// an empty key (else the built-in one). The rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "project/cipher.h"
#include "project/layout.h"
#include "project/project_text.h"
#include "ui/text.h"

#define FUZZ_CHECK(condition)                                       \
    do {                                                            \
        if (!(condition)) {                                         \
            std::fprintf(stderr, "check failed: %s\n", #condition); \
            std::abort();                                           \
        }                                                           \
    } while (false)

namespace {

using quotaris::LayoutKey;
using quotaris::Prop;

const char* const kCodePages[] = {"windows-1251", "UTF-8", "GB18030", "windows-1251"};

// What each byte of windows-1251 comes back as after a round through UTF-8:
// itself, or "?" for a byte the code page leaves undefined.
const std::string& windows1251Back() {
    static const std::string back = [] {
        std::string b(256, '?');
        for (int i = 0; i < 256; ++i) {
            const std::string one(1, static_cast<char>(i));
            if (quotaris::fromCodePage(one, "windows-1251") != "\xEF\xBF\xBD") b[static_cast<std::size_t>(i)] = one[0];
        }
        return b;
    }();
    return back;
}

std::string lowerAscii(std::string_view s) { return ui::lowerAscii(std::string(s)); }

// The reading rules written out plainly: a section line is "[" name "]", a
// key line name "=" value within a section, names without regard to ASCII
// case and blanks, values trimmed, the first of a name counts.
std::unordered_map<std::string, std::string> plainReading(const std::vector<std::string_view>& lines,
                                                          std::vector<std::string>& sections) {
    std::unordered_map<std::string, std::string> values;
    std::string section;
    bool inSection = false;
    for (std::string_view raw : lines) {
        const std::string_view t = ui::trimView(raw);
        if (t.size() >= 2 && t.front() == '[' && t.find(']') != std::string_view::npos) {
            section = lowerAscii(ui::trimView(t.substr(1, t.find(']') - 1)));
            sections.push_back(section);
            inSection = true;
            continue;
        }
        const std::size_t eq = t.find('=');
        if (!inSection || eq == std::string_view::npos) continue;
        const std::string_view key = ui::trimView(t.substr(0, eq));
        if (key.empty()) continue;
        values.emplace(section + '\0' + lowerAscii(key), std::string(ui::trimView(t.substr(eq + 1))));
    }
    return values;
}

void checkCipher(const std::string& file, const std::string& key, std::string& plain) {
    const std::string cipher = quotaris::cipherTextOf(file);
    FUZZ_CHECK(file.compare(0, cipher.size(), cipher) == 0);
    FUZZ_CHECK(cipher.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(cipher.size() == file.size() || file[cipher.size()] == '\r' || file[cipher.size()] == '\n');
    bool allHex = false;
    plain = quotaris::DecodeProjectText(cipher, key, allHex);
    FUZZ_CHECK(plain.size() == cipher.size() / 2);
    FUZZ_CHECK(plain == quotaris::DecodeProjectText(cipher, key));
    bool hex = true;
    for (std::size_t i = 0; i < plain.size() * 2; ++i) {
        const char c = cipher[i];
        hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
    }
    FUZZ_CHECK(allHex == hex);
    const std::string again = quotaris::EncodeProjectText(plain, key);
    FUZZ_CHECK(again.size() == plain.size() * 2);
    FUZZ_CHECK(again.find_first_not_of("0123456789abcdef") == std::string::npos);
    if (allHex) {
        FUZZ_CHECK(ui::lowerAscii(cipher.substr(0, again.size())) == again);
    }
    bool againHex = false;
    FUZZ_CHECK(quotaris::DecodeProjectText(again, key, againHex) == plain && againHex);
    FUZZ_CHECK(quotaris::EncodeProjectFile(plain, key) == again + "\r\n");
}

void checkCodePage(const std::string& plain, const std::string& codePage, std::string& text) {
    text = quotaris::fromCodePage(plain, codePage);
    FUZZ_CHECK(ui::isValidUtf8(text));
    const std::string back = quotaris::toCodePage(text, codePage);
    std::string inPlace = text;
    quotaris::toCodePageInPlace(inPlace, codePage);
    FUZZ_CHECK(inPlace == back);
    if (codePage == "UTF-8") {
        FUZZ_CHECK(back == text);
    } else if (codePage == "windows-1251") {
        const std::string& map = windows1251Back();
        std::string expected = plain;
        for (char& c : expected) c = map[static_cast<unsigned char>(c)];
        FUZZ_CHECK(back == expected);
        FUZZ_CHECK(quotaris::codePageHolds(text, codePage) == (expected == plain));
    } else {
        (void)quotaris::codePageHolds(text, codePage);
    }
}

void checkLines(const std::string& text, std::vector<std::string_view>& lines) {
    lines = quotaris::splitProjectLineViews(text);
    const std::vector<std::string> copies = quotaris::splitProjectLines(text);
    FUZZ_CHECK(copies.size() == lines.size());
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(copies[i] == lines[i]);
        FUZZ_CHECK(lines[i].find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
        joined.append(lines[i]).append("\r\n");
    }
    // The lines of the staged text are the lines themselves.
    FUZZ_CHECK(quotaris::splitProjectLines(joined) == copies);
}

// A list value reads the same through both comma-text readers, and what the
// writer makes of its items reads back as those items.
void checkList(const std::string& value) {
    ui::StringList list;
    list.strictDelimiter = true;
    list.quoteEdgeBlanks = true;
    list.setCommaText(value);
    ui::CommaTextReader reader(value, true);
    std::vector<std::string> items;
    for (std::string item; reader.next(item);) items.push_back(item);
    FUZZ_CHECK(items == list.items());
    ui::StringList inPlace;
    inPlace.assignCommaItems(value, true);
    FUZZ_CHECK(inPlace.items() == list.items());
    ui::StringList back;
    back.strictDelimiter = true;
    back.setCommaText(list.commaText());
    FUZZ_CHECK(back.items() == list.items());
}

void checkReader(const std::vector<std::string_view>& lines) {
    const quotaris::ProjectReader reader(lines);
    std::vector<std::string> sections;
    const std::unordered_map<std::string, std::string> plain = plainReading(lines, sections);
    for (const auto& [name, value] : plain) {
        const std::size_t nul = name.find('\0');
        const std::string* found = reader.find(name.substr(0, nul), name.substr(nul + 1));
        FUZZ_CHECK(found && *found == value);
    }
    for (const std::string& s : sections) FUZZ_CHECK(reader.hasSection(s));
    FUZZ_CHECK(reader.ini().sections().size() == sections.size());
    // The typed read of each key of the project the text holds, as the load
    // reads it; of the keys it lacks, a share in turn must not be found.
    static const std::vector<LayoutKey>& layout = quotaris::projectLayout();
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const LayoutKey& k : layout) n.push_back(lowerAscii(k.section) + '\0' + lowerAscii(k.key));
        return n;
    }();
    static const std::unordered_map<std::string, const LayoutKey*> byName = [] {
        std::unordered_map<std::string, const LayoutKey*> m;
        for (std::size_t i = 0; i < layout.size(); ++i) m.emplace(names[i], &layout[i]);
        return m;
    }();
    for (const auto& [name, value] : plain) {
        const auto known = byName.find(name);
        if (known == byName.end()) continue;
        const LayoutKey& k = *known->second;
        const std::string* v = reader.find(k);
        FUZZ_CHECK(v && *v == value);
        switch (k.prop) {
        case Prop::Lines:
        case Prop::Column: checkList(*v); break;
        case Prop::Checked:
        case Prop::Shown:
        case Prop::RowPresent:
        case Prop::RowCount:
        case Prop::Width:
        case Prop::Height: (void)reader.number(k.section, k.key, 7); break;
        default: break;
        }
    }
    static std::size_t next = 0;
    for (int n = 0; n < 64; ++n, next = (next + 1) % layout.size())
        if (!plain.count(names[next])) FUZZ_CHECK(reader.find(layout[next]) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned choice = data[0];
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string codePage = kCodePages[(choice >> 1) & 3];
    static const std::string builtInKey = quotaris::defaultProjectKey();
    const std::string key = (choice & 8) ? std::string() : builtInKey;
    (void)quotaris::isProjectFileName(file);
    std::string plain = file;
    if (choice & 1) checkCipher(file, key, plain);
    std::string text;
    checkCodePage(plain, codePage, text);
    std::vector<std::string_view> lines;
    checkLines(text, lines);
    checkReader(lines);
    return 0;
}
