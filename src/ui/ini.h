// INI profile file with the semantics of the settings file: names compared
// without regard to case, every key written through to disk at once, a missing
// section appended at the end, a new key at the end of its section, values read
// back trimmed with one pair of enclosing quotes removed and cut at 2,047
// characters (UTF-16 units, as the platform counts them); of a section named
// twice only the first one counts.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace ui {

class IniProfile {
public:
    explicit IniProfile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    std::string readString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Writes the key and the whole file at once; returns false when the file
    // cannot be written.
    bool writeString(const std::string& section, const std::string& key, const std::string& value);

    static constexpr std::size_t kMaxValue = 2047;

private:
    std::string path_;
};

// Parsed INI text for reading whole values (project texts are read unabridged).
// Names match without regard to ASCII case and to blanks around them; of a key
// named twice the first counts. Lookups go through an index built once.
class IniText {
public:
    explicit IniText(const std::string& text);
    explicit IniText(const std::vector<std::string>& lines);
    bool hasSection(const std::string& section) const;
    bool hasKey(const std::string& section, const std::string& key) const;
    std::string value(const std::string& section, const std::string& key, const std::string& def) const;
    // The value itself, or null when there is no such key.
    const std::string* find(const std::string& section, const std::string& key) const;
    std::vector<std::string> sections() const;

private:
    struct Entry {
        std::string section, key, value;
    };
    void parse(const std::vector<std::string>& lines);
    static std::string indexName(const std::string& section, const std::string& key);
    std::vector<std::string> sections_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> keys_;  // first entry of each name
    std::unordered_map<std::string, std::size_t> sectionIndex_;
};

}  // namespace ui
