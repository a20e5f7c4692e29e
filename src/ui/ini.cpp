/*
 * Reads and writes INI text in two ways. IniProfile loads the file anew on each call, scans its
 * lines and, for a write, replaces the whole file with the edited lines. IniText parses its text
 * once in the constructor, copies the values, and answers look-ups through hash indexes whose
 * slots point by offset into one string of lower-case names. Both split lines by the same rules,
 * but only IniProfile strips quotes and limits the length of a value.
 */
#include "ui/ini.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "ui/file_layer.h"
#include "ui/text.h"

namespace ui {

namespace {

class DiskProfileFiles : public ProfileFiles {
public:
    Read read(const std::string& path, std::string& contents) override {
        bool tooLarge = false;
        std::uint64_t size = 0;
        const FileStatus s = readWholeFile(path, kLargestFile, contents, tooLarge, size);
        // Only a file that does not exist counts as missing. writeString starts from no lines in
        // that case, so another error reported as missing would let it replace existing settings
        // with a single key.
        if (!s.ok) return s.error == ENOENT ? Read::Missing : Read::Refused;
        return tooLarge ? Read::Refused : Read::Ok;
    }

    bool replace(const std::string& path, const std::string& contents) override {
        return replaceFile(path, contents).ok;
    }

private:
    // A settings file holds a few lines; anything this large is not one.
    static constexpr std::uint64_t kLargestFile = 16u << 20;
};

// Expects a trimmed line. Text after the first ']' is ignored, "[]" is a section with an empty
// name, and "[abc" without a bracket at the end is no section and may still be read as a key line.
bool isSectionLine(const std::string& t, std::string& name) {
    if (t.size() >= 2 && t.front() == '[') {
        std::size_t close = t.find(']');
        if (close != std::string::npos) {
            name = trim(t.substr(1, close - 1));
            return true;
        }
    }
    return false;
}

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". The value keeps its blanks
// here; a line with nothing before the '=' is not a key.
bool splitKey(const std::string& line, std::string& key, std::string& value) {
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = trim(line.substr(0, eq));
    value = line.substr(eq + 1);
    return !key.empty();
}

// Trimming comes before the quotes are removed, so blanks inside them survive. One pair goes:
// '"a"' becomes "a" with its double quotes, and a lone quote stays.
std::string profileValue(std::string v) {
    v = trim(v);
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        v = v.substr(1, v.size() - 2);
    return v;
}

// The profile functions hand back at most maxUnits UTF-16 units of a value;
// a character is never split.
std::string cutToUnits(const std::string& s, std::size_t maxUnits) {
    std::size_t units = 0, i = 0;
    while (i < s.size()) {
        std::size_t len = utf8CharLength(static_cast<unsigned char>(s[i]));
        std::size_t u = len == 4 ? 2 : 1;  // beyond the BMP: a surrogate pair
        // With a limit of 3 and 2 units taken, a surrogate pair would make 4, so the result ends
        // at 2.
        if (units + u > maxUnits) break;
        units += u;
        i += len;
    }
    // For a last character that is cut short, i can pass the end; substr then stops at the end of
    // the text.
    return s.substr(0, i);
}

// The file's text as UTF-8: after a byte-order mark in the form it names
// (the platform's profile functions keep a UTF-16 file in UTF-16), otherwise
// UTF-8, or windows-1251 when it is not valid UTF-8.
std::string profileText(std::string all) {
    struct Mark {
        std::string_view bytes;
        // Null when the text after the mark is UTF-8 already and needs no conversion.
        const char* codePage;
    };
    static constexpr Mark marks[] = {{"\xEF\xBB\xBF", nullptr}, {"\xFF\xFE", "UTF-16LE"}, {"\xFE\xFF", "UTF-16BE"}};
    for (const Mark& m : marks)
        if (std::string_view(all).substr(0, m.bytes.size()) == m.bytes) {
            all.erase(0, m.bytes.size());
            if (!m.codePage) return all;
            // A byte short of a whole unit at the end stands for one unknown character.
            const bool cut = all.size() % 2 != 0;
            if (cut) all.pop_back();
            return toUtf8From(all, m.codePage) + (cut ? "\xEF\xBF\xBD" : "");
        }
    return isValidUtf8(all) ? all : toUtf8From(all, "windows-1251");
}

}  // namespace

ProfileFiles& diskProfileFiles() {
    // Built on first use and shared by the profiles that are given no other files object.
    static DiskProfileFiles disk;
    return disk;
}

// False only when the file exists and cannot be read; a missing file has no lines.
bool IniProfile::lines(std::vector<std::string>& out) const {
    std::string all;
    out.clear();
    switch (files_->read(path_, all)) {
    case ProfileFiles::Read::Refused: return false;
    case ProfileFiles::Read::Missing: return true;
    case ProfileFiles::Read::Ok: break;
    }
    all = profileText(std::move(all));
    StringList l;
    l.setText(all);
    out = l.items();
    return true;
}

std::string IniProfile::readString(const std::string& section, const std::string& key, const std::string& def) const {
    std::vector<std::string> lines;
    // A file that cannot be read gives the default, just as an absent key does.
    if (!this->lines(lines)) return def;
    bool in = false;
    for (const auto& raw : lines) {
        std::string t = trim(raw), name, k, v;
        if (isSectionLine(t, name)) {
            if (in) break;  // only the first section of that name is searched, as writes use it
            in = equalsAsciiCI(name, section) || sameTextCI(name, section);
            continue;
        }
        // The first matching key decides. When its value is empty, the result is an empty string
        // and not the default.
        if (in && splitKey(t, k, v) && (equalsAsciiCI(k, key) || sameTextCI(k, key)))
            return cutToUnits(profileValue(v), kMaxValue);
    }
    return def;
}

bool IniProfile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    std::vector<std::string> lines;
    // Stops before anything is changed, since replacing a file that could not be read would lose
    // its contents.
    if (!this->lines(lines)) return false;
    auto matches = [](const std::string& a, const std::string& b) { return equalsAsciiCI(a, b) || sameTextCI(a, b); };
    int secStart = -1, secEnd = -1;  // secEnd: index after the last key line of the section
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string t = trim(lines[i]), name, k, v;
        if (isSectionLine(t, name)) {
            if (secStart >= 0) break;
            if (matches(name, section)) {
                secStart = static_cast<int>(i);
                secEnd = secStart + 1;
            }
            continue;
        }
        if (secStart >= 0) {
            if (splitKey(t, k, v) && matches(k, key)) {
                // Keeps the key as the file spells it, but drops blanks around the '='. Jumping to
                // the write skips the insertion below, which would add the key a second time.
                lines[i] = k + "=" + value;
                goto write;
            }
            // Blank lines do not move the insertion point; comment lines do. For "[a]", "x=1", "",
            // "[b]" a new key of a goes in at index 2, before the blank line.
            if (!t.empty()) secEnd = static_cast<int>(i) + 1;
        }
    }
    if (secStart >= 0) {
        lines.insert(lines.begin() + secEnd, key + "=" + value);
    } else {
        lines.push_back("[" + section + "]");
        lines.push_back(key + "=" + value);
    }
write : {
    std::string all;
    // Unchanged lines get CR LF as well, so the whole file ends up with one kind of line ending.
    for (const auto& l : lines) all += l + "\r\n";
    return files_->replace(path_, all);
}
}

namespace {

void appendLowerAscii(std::string& out, std::string_view s) {
    // Kept as an index because append may move the buffer. Only the new part is lowered; bytes
    // outside A to Z, such as those of UTF-8 letters, stay as they are.
    const std::size_t at = out.size();
    out.append(s);
    for (auto i = out.begin() + static_cast<std::ptrdiff_t>(at); i != out.end(); ++i)
        if (*i >= 'A' && *i <= 'Z') *i = static_cast<char>(*i - 'A' + 'a');
}

// The views borrow from lines, which must live until parse returns; parse copies what it keeps.
std::vector<std::string_view> viewsOf(const std::vector<std::string>& lines) { return {lines.begin(), lines.end()}; }

}  // namespace

IniText::IniText(const std::string& text) {
    StringList l;
    l.setText(text);
    parse(viewsOf(l.items()));
}

IniText::IniText(const std::vector<std::string>& lines) { parse(viewsOf(lines)); }

IniText::IniText(const std::vector<std::string_view>& lines) { parse(lines); }

// The view refers to a buffer of the calling thread and holds only until the next call on that
// thread.
std::string_view IniText::indexName(std::string_view section, std::string_view key) {
    thread_local std::string name;
    name.clear();
    appendLowerAscii(name, trimView(section));
    // The zero byte keeps section "ab" with key "c" apart from section "a" with key "bc".
    name += '\0';
    appendLowerAscii(name, trimView(key));
    return name;
}

// Eight bytes at a time; names are short.
std::uint32_t IniText::hashName(std::string_view s) {
    constexpr std::uint64_t k1 = 0xff51afd7ed558ccdull, k2 = 0xc4ceb9fe1a85ec53ull;
    // The length goes in because a short tail is padded with zero bytes, which alone would make
    // names ending in zero bytes look alike. Words are loaded in the machine's byte order, so a
    // hash is for use in memory only.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * k1;
        h ^= h >> 32;
    }
    if (n) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * k1;
        h ^= h >> 32;
    }
    h *= k2;
    // Brings high bits down, since a slot is chosen by the lowest bits.
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h);
}

void IniText::NameIndex::reserve(std::size_t names) {
    // The size stays a power of two so that a mask can replace the remainder, and leaves the table
    // at most three quarters full: 12 names fit 16 slots, 13 need 32.
    std::size_t size = 16;
    while (size * 3 < names * 4) size *= 2;
    if (size > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.target != npos) {
                // The stored hash is enough to place a slot again; the names need not be read.
                std::size_t i = s.hash & (slots_.size() - 1);
                while (slots_[i].target != npos) i = (i + 1) & (slots_.size() - 1);
                slots_[i] = s;
                ++used_;
            }
    }
}

void IniText::NameIndex::add(const std::string& names, std::uint32_t offset, std::uint32_t size, std::uint32_t hash,
                             std::uint32_t target) {
    // Growing ahead of time keeps some slot empty, and an empty slot is what ends the probing
    // loops here and in find. With 12 of 16 slots used, the next add asks for room for 26 names
    // and gets 64 slots.
    if ((used_ + 1) * 4 > slots_.size() * 3) reserve((used_ + 1) * 2);
    const std::size_t mask = slots_.size() - 1;
    const char* name = names.data() + offset;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.target == npos) {
            s = {hash, offset, size, target};
            ++used_;
            return;
        }
        // The name is there already: its first target stays, which makes the first of several
        // equal keys count.
        if (s.hash == hash && s.size == size && std::memcmp(names.data() + s.offset, name, size) == 0) return;
    }
}

std::uint32_t IniText::NameIndex::find(const std::string& names, std::string_view name, std::uint32_t hash) const {
    // Without slots the mask would wrap around and the loop would index an empty vector.
    if (slots_.empty()) return npos;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.target == npos) return npos;
        if (s.hash == hash && s.size == name.size() && std::memcmp(names.data() + s.offset, name.data(), s.size) == 0)
            return s.target;
    }
}

// The same reading as isSectionLine and splitKey, on views: a value is copied
// once, a name lowered into names_ and indexed where it lies.
void IniText::parse(const std::vector<std::string_view>& lines) {
    std::string section;  // the current section's look-up name
    bool haveSection = false;
    // A line yields at most one value, so neither values_ nor the key index has to grow during the
    // loop.
    values_.reserve(lines.size());
    keys_.reserve(lines.size());
    for (const std::string_view raw : lines) {
        const std::string_view t = trimView(raw);
        if (t.size() >= 2 && t.front() == '[') {
            const std::size_t close = t.find(']');
            if (close != std::string_view::npos) {
                const std::string_view name = trimView(t.substr(1, close - 1));
                // Repeated sections are listed again, while the index keeps the first. Their keys
                // share one look-up name, so keys of both blocks are found, unlike in IniProfile.
                sections_.emplace_back(name);
                section.clear();
                appendLowerAscii(section, name);
                const auto offset = static_cast<std::uint32_t>(names_.size());
                names_ += section;
                sectionIndex_.add(names_, offset, static_cast<std::uint32_t>(section.size()), hashName(section),
                                  static_cast<std::uint32_t>(sections_.size() - 1));
                // A flag is needed because "[]" opens a section whose name is empty. Lines before
                // the first section are skipped.
                haveSection = true;
                continue;
            }
        }
        if (!haveSection) continue;
        const std::size_t eq = t.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view k = trimView(t.substr(0, eq));
        if (k.empty()) continue;
        values_.emplace_back(trimView(t.substr(eq + 1)));
        const std::size_t offset = names_.size();
        names_ += section;
        // Must match the layout indexName builds, or look-ups would miss the key.
        names_ += '\0';
        appendLowerAscii(names_, k);
        // Taken after the last append, which may move names_ and leave an earlier view dangling.
        const std::string_view name = std::string_view(names_).substr(offset);
        keys_.add(names_, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(name.size()), hashName(name),
                  static_cast<std::uint32_t>(values_.size() - 1));
    }
}

bool IniText::hasSection(const std::string& section) const {
    thread_local std::string name;
    name.clear();
    appendLowerAscii(name, trimView(section));
    return sectionIndex_.find(names_, name, hashName(name)) != NameIndex::npos;
}

bool IniText::hasKey(const std::string& section, const std::string& key) const { return find(section, key) != nullptr; }

std::string IniText::value(const std::string& section, const std::string& key, const std::string& def) const {
    const std::string* v = find(section, key);
    return v ? *v : def;
}

const std::string* IniText::find(const std::string& section, const std::string& key) const {
    const std::string_view name = indexName(section, key);
    const std::uint32_t i = keys_.find(names_, name, hashName(name));
    // The pointer stays valid as long as this object, because values_ is filled only during
    // construction.
    return i == NameIndex::npos ? nullptr : &values_[i];
}

const std::string* IniText::findByName(const LookupName& name) const {
    const std::uint32_t i = keys_.find(names_, name.text, name.hash);
    return i == NameIndex::npos ? nullptr : &values_[i];
}

// Copies the name out of the shared buffer, so the result can be kept. It depends on no particular
// IniText and works with each of them.
IniText::LookupName IniText::lookupName(std::string_view section, std::string_view key) {
    LookupName n;
    n.text = indexName(section, key);
    n.hash = hashName(n.text);
    return n;
}

std::vector<std::string> IniText::sections() const { return sections_; }

}  // namespace ui
