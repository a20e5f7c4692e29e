// Writing the project text from the windows and reading it back into them,
// both by walking the layout table.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "project/layout.h"
#include "ui/ini.h"

namespace quotaris {

struct WindowSet;

// The whole project text (UTF-8, CR LF line ends), every key of the layout in
// save order. A price-table marker cell that codePage cannot hold is written
// as the English marker. unheldUnread, when given, receives how many
// characters that codePage cannot hold stand in the keys the load never reads.
std::string writeProjectText(const WindowSet& w, const std::string& codePage, std::size_t* unheldUnread = nullptr);

// Reads of the load: names match without regard to case and blanks; a value
// that does not parse gives the default.
class ProjectReader {
public:
    explicit ProjectReader(const std::vector<std::string>& lines) : ini_(lines) {}
    explicit ProjectReader(const std::vector<std::string_view>& lines) : ini_(lines) {}
    explicit ProjectReader(const std::string& text) : ini_(text) {}
    bool has(const std::string& section, const std::string& key) const { return ini_.hasKey(section, key); }
    bool hasSection(const std::string& section) const { return ini_.hasSection(section); }
    std::string text(const std::string& section, const std::string& key, const std::string& def) const {
        return ini_.value(section, key, def);
    }
    // The value itself, or null when the key is missing.
    const std::string* find(const std::string& section, const std::string& key) const {
        return ini_.find(section, key);
    }
    const std::string* find(const LayoutKey& k) const;
    // Decimal, or hexadecimal after "0x" or "$", within 32 bits.
    int number(const std::string& section, const std::string& key, int def) const;
    bool flag(const std::string& section, const std::string& key, bool def) const {
        return number(section, key, def ? 1 : 0) != 0;
    }
    const ui::IniText& ini() const { return ini_; }

private:
    ui::IniText ini_;
};

// What the load found wrong and goes on past.
struct LoadReport {
    std::vector<std::string> badIntegers;  // quantity texts that are not whole numbers
};

constexpr int kMaxRowCount = 100000;

// One key into its control (a missing control is passed over).
void applyKey(WindowSet& w, const ProjectReader& r, const LayoutKey& k, LoadReport& report);
// The keys of [first, last) in that order.
void applyKeys(WindowSet& w, const ProjectReader& r, const LayoutKey* const* first, const LayoutKey* const* last,
               LoadReport& report);
// The keys of load rows first..last, in load order.
void applyLoadRows(WindowSet& w, const ProjectReader& r, int first, int last, LoadReport& report);

// Keys of the layout whose control this program's windows lack.
std::vector<std::string> missingLayoutControls(const WindowSet& w);

}  // namespace quotaris
