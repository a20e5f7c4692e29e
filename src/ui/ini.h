// INI profile file with the semantics of the settings file: names compared
// without regard to case, every key written through to disk at once, a missing
// section appended at the end, a new key at the end of its section, values read
// back trimmed with one pair of enclosing quotes removed and cut at 2,047
// characters (UTF-16 units, as the platform counts them); of a section named
// twice only the first one counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// How a profile reaches its file; tests put a double in its place.
class ProfileFiles {
public:
    enum class Read { Ok, Missing, Refused };
    virtual ~ProfileFiles() = default;
    virtual Read read(const std::string& path, std::string& contents) = 0;
    // Replaces the whole file as replaceFile does (a crash never leaves half a
    // file, the owner's permission bits and links are kept, a file read-only
    // for its owner is not written); false when it is not replaced.
    [[nodiscard]] virtual bool replace(const std::string& path, const std::string& contents) = 0;
};

// The real file system.
ProfileFiles& diskProfileFiles();

class IniProfile {
public:
    explicit IniProfile(std::string path, ProfileFiles& files = diskProfileFiles())
        : path_(std::move(path)), files_(&files) {}

    const std::string& path() const { return path_; }

    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    // Writes the key and the whole file at once; returns false, leaving the
    // file as it was, when the existing file cannot be read or the new one
    // cannot be written. A file that starts with a byte-order mark is read in
    // the form it names (UTF-8, UTF-16 of either byte order); one without a
    // mark that is not UTF-8 is read as windows-1251 (what the platform's profile
    // functions wrote); writes are UTF-8.
    [[nodiscard]] bool writeString(const std::string& section, const std::string& key, const std::string& value);

    static constexpr std::size_t kMaxValue = 2047;

private:
    bool lines(std::vector<std::string>& out) const;
    std::string path_;
    ProfileFiles* files_;
};

// Parsed INI text for reading whole values (project texts are read unabridged).
// Names match without regard to ASCII case and to blanks around them; of a key
// named twice the first counts. Lookups go through an index built once.
class IniText {
public:
    explicit IniText(const std::string& text);
    explicit IniText(const std::vector<std::string>& lines);
    explicit IniText(const std::vector<std::string_view>& lines);
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;
    bool hasSection(const std::string& section) const;
    bool hasKey(const std::string& section, const std::string& key) const;
    std::string value(const std::string& section, const std::string& key, const std::string& def) const;
    // The value itself, or null when there is no such key.
    const std::string* find(const std::string& section, const std::string& key) const;
    // A section and key as the index holds them, made once for repeated look-ups.
    struct LookupName {
        std::string text;
        std::uint32_t hash = 0;
    };
    static LookupName lookupName(std::string_view section, std::string_view key);
    const std::string* findByName(const LookupName& name) const;
    std::vector<std::string> sections() const;

private:
    // Open addressing over the names, which lie one after another in names_:
    // no allocation per name, and a look-up compares the stored hash first.
    class NameIndex {
    public:
        void reserve(std::size_t names);
        // Adds the name at names[offset, offset + size) unless it is there already.
        void add(const std::string& names, std::uint32_t offset, std::uint32_t size, std::uint32_t hash,
                 std::uint32_t target);
        // The target of the name; npos when it is not there.
        std::uint32_t find(const std::string& names, std::string_view name, std::uint32_t hash) const;
        static constexpr std::uint32_t npos = 0xFFFFFFFFu;

    private:
        struct Slot {
            std::uint32_t hash, offset, size, target = npos;
        };
        void grow(const std::string& names);
        std::vector<Slot> slots_;
        std::size_t used_ = 0;
    };
    void parse(const std::vector<std::string_view>& lines);
    static std::uint32_t hashName(std::string_view name);
    // The look-up name of a section and key, in a buffer reused by every look-up.
    static std::string_view indexName(std::string_view section, std::string_view key);
    std::vector<std::string> sections_;
    std::vector<std::string> values_;
    std::string names_;  // every look-up name, one after another; the indexes refer into it
    NameIndex keys_;     // first value of each name
    NameIndex sectionIndex_;
};

}  // namespace ui
