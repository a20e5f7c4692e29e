// Text utilities shared by every window: string lists with comma text,
// trimming, locale-aware case-insensitive comparison.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Removes leading and trailing characters up to and including ' ' (control
// characters count as blanks).
std::string trim(const std::string& s);
// The same, as a view into s.
std::string_view trimView(std::string_view s);

// Compares two texts without regard to letter case (Unicode case folding).
bool sameTextCI(const std::string& a, const std::string& b);

// ASCII-only lower case, for component and key names.
std::string lowerAscii(const std::string& s);
bool equalsAsciiCI(const std::string& a, const std::string& b);

// Number of Unicode code points in a UTF-8 text.
std::size_t utf8Length(const std::string& s);

// Bytes of the UTF-8 character that starts with this byte (1 for a byte that
// starts none: a continuation byte, or one of F8-FF, which no UTF-8 holds).
inline std::size_t utf8CharLength(unsigned char lead) {
    return lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Whether the bytes are well-formed UTF-8.
bool isValidUtf8(const std::string& s);

// Converts text in the named code page (any ICU converter name, such as
// "windows-1251") to UTF-8; bytes it cannot map become U+FFFD.
std::string toUtf8From(const std::string& bytes, const char* codePage);

// Two texts as one key of a hash container; they view texts kept elsewhere.
struct TextPair {
    std::string_view first, second;
    bool operator==(const TextPair&) const = default;
};

// The items of a comma text one at a time, read as StringList::setCommaText
// reads them, each into a string the caller gives (and so may reuse).
class CommaTextReader {
public:
    CommaTextReader(std::string_view text, bool strictDelimiter);
    // The next item into item; false (item empty) when there is none.
    bool next(std::string& item);

private:
    void skipBlanks();
    std::string_view text_;
    bool strict_;
    std::size_t i_ = 0;
    bool emptyLast_ = false;  // a final comma leaves one empty item
};

// Appends one item as comma text writes it: quoted (quotes doubled) when it
// holds a comma or quote, a blank unless strict, or with edgeBlanks a blank
// at either end.
void appendCommaItem(std::string& out, const std::string& item, bool strict, bool edgeBlanks);

// Appends the comma text of n items, item(i) giving each by reference: what
// StringList::commaText() gives for those items, without copying them.
template <class Item>
void appendCommaText(std::string& out, std::size_t n, const Item& item, bool strict, bool edgeBlanks) {
    if (n == 1 && item(0).empty()) {
        out += "\"\"";
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (i) out += ',';
        appendCommaItem(out, item(i), strict, edgeBlanks);
    }
}

// An ordered list of lines with two comma-text modes: default (blanks also
// separate items) and strict (only commas do).
class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string> items) : items_(items) {}

    bool strictDelimiter = false;
    // Also quote items that begin or end with a blank when writing.
    bool quoteEdgeBlanks = false;

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    const std::string& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
    std::string& operator[](int i) { return items_.at(static_cast<std::size_t>(i)); }
    void add(const std::string& s) { items_.push_back(s); }
    void add(std::string&& s) { items_.push_back(std::move(s)); }
    // An index outside the list raises std::out_of_range.
    void insert(int i, const std::string& s);
    void remove(int i);
    void clear() { items_.clear(); }
    int indexOf(const std::string& s) const;
    const std::vector<std::string>& items() const { return items_; }
    void assign(const std::vector<std::string>& v) { items_ = v; }
    // Copies items only; the delimiter modes stay this list's own.
    void assignItems(const StringList& other) { items_ = other.items_; }
    void assignItems(StringList&& other) { items_ = std::move(other.items_); }

    std::string commaText() const;
    void setCommaText(const std::string& text);
    // The items of a comma text read in the given mode, written over the
    // present items in place (their storage kept); the list's modes stay.
    void assignCommaItems(std::string_view text, bool strict);

    // Lines joined with CR LF after each line; reading splits at CR LF, LF or CR,
    // a trailing line break adding no line.
    std::string text() const;
    void setText(const std::string& text);

    bool operator==(const StringList& o) const { return items_ == o.items_; }

private:
    void checkIndex(int i, int limit) const;
    std::vector<std::string> items_;
};

}  // namespace ui
