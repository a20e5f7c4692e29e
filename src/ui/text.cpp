/*
 * Trims, compares, checks and converts UTF-8 texts, and turns string lists into comma text or
 * lines and back. Writing goes through appendCommaItem, which decides on quotes for each item;
 * reading goes through CommaTextReader, which keeps its place in the text between calls. Both
 * sides must agree on the strict mode, or an item with an inner blank written unquoted is split
 * when read.
 */
#include "ui/text.h"

#include <algorithm>

#include <unicode/unistr.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace ui {

std::string_view trimView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string trim(const std::string& s) { return std::string(trimView(s)); }

bool sameTextCI(const std::string& a, const std::string& b) {
    icu::UnicodeString ua = icu::UnicodeString::fromUTF8(a);
    icu::UnicodeString ub = icu::UnicodeString::fromUTF8(b);
    // Full default folding may change the length and uses no locale: "ß" equals "ss".
    return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

std::string lowerAscii(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool equalsAsciiCI(const std::string& a, const std::string& b) {
    // ASCII lowering keeps the length, so texts of different size are rejected before any copy is
    // made.
    return a.size() == b.size() && lowerAscii(a) == lowerAscii(b);
}

std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool isValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Length 0 marks a byte that cannot lead a character: a continuation byte, C0 and C1
        // (overlong forms only), or F5 and above.
        std::size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // The size test must precede the read of the second byte, since a text may end in the
        // middle of a character.
        if (len == 0 || i + len > s.size()) return false;
        auto c1 = static_cast<unsigned char>(s[i + 1]);
        // Overlong forms, surrogates and code points beyond U+10FFFF.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
            (c == 0xF4 && c1 > 0x8F))
            return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

std::string toUtf8From(const std::string& bytes, const char* codePage) {
    if (bytes.empty()) return {};
    UErrorCode err = U_ZERO_ERROR;
    std::string out(bytes.size() * 4 + 4, '\0');
    int32_t n = ucnv_convert("UTF-8", codePage, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                             static_cast<int32_t>(bytes.size()), &err);
    // On failure, such as an unknown converter name, the caller gets the input bytes back
    // unchanged and no error.
    if (U_FAILURE(err)) return bytes;
    out.resize(static_cast<std::size_t>(n));
    return out;
}

void StringList::checkIndex(int i, int limit) const {
    if (i < 0 || i > limit) throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
}

void StringList::insert(int i, const std::string& s) {
    // Here count() itself is allowed and appends; remove() stops at count() - 1, which is -1 for
    // an empty list and so refuses every index.
    checkIndex(i, count());
    items_.insert(items_.begin() + i, s);
}

void StringList::remove(int i) {
    checkIndex(i, count() - 1);
    items_.erase(items_.begin() + i);
}

int StringList::indexOf(const std::string& s) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == s) return static_cast<int>(i);
    return -1;
}

namespace {
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Whether a word of eight bytes holds a zero byte.
constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
// Subtracting 1 from a zero byte sets its high bit, and ~x drops bytes whose high bit was set
// already. A borrow may also mark the byte above a zero, but the answer stays right because a zero
// was there.
bool hasZeroByte(std::uint64_t x) { return ((x - kOnes) & ~x & kHighs) != 0; }

// Whether s holds a comma or a quote: eight bytes at a time, the rest one by one.
bool holdsCommaOrQuote(const std::string& s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    std::size_t i = 0;
    for (std::uint64_t x; i + 8 <= n; i += 8) {
        std::memcpy(&x, p + i, 8);
        // XOR with the sought character repeated in all eight bytes turns each match into a zero
        // byte, whatever the byte order.
        if (hasZeroByte(x ^ (kOnes * ',')) || hasZeroByte(x ^ (kOnes * '"'))) return true;
    }
    for (; i < n; ++i)
        if (p[i] == ',' || p[i] == '"') return true;
    return false;
}
}  // namespace

// Without strict, a blank anywhere forces quotes, because the reader would split there. An empty
// item is written as nothing; appendCommaText handles a list of one empty item, which would
// otherwise read back as no items.
void appendCommaItem(std::string& out, const std::string& s, bool strict, bool edgeBlanks) {
    bool needs = edgeBlanks && !s.empty() && (isBlank(s.front()) || isBlank(s.back()));
    if (strict) needs = needs || holdsCommaOrQuote(s);
    for (std::size_t i = 0; i < s.size() && !needs && !strict; ++i) {
        const char c = s[i];
        needs = c == ',' || c == '"' || isBlank(c);
    }
    if (!needs) {
        out += s;
        return;
    }
    out += '"';
    std::size_t from = 0;
    // Each piece is copied up to and including its quote, then the quote is repeated: a"b becomes
    // "a""b".
    for (std::size_t q = s.find('"'); q != std::string::npos; q = s.find('"', q + 1)) {
        out.append(s, from, q + 1 - from);
        out += '"';
        from = q + 1;
    }
    out.append(s, from, std::string::npos);
    out += '"';
}

std::string StringList::commaText() const {
    std::string out;
    std::size_t size = items_.size();
    // Two extra bytes per item cover the quotes and items_.size() covers the commas, so only
    // doubled inner quotes can exceed the reservation.
    for (const std::string& s : items_) size += s.size() + 2;
    out.reserve(size);
    appendCommaText(
        out, items_.size(), [this](std::size_t i) -> const std::string& { return items_[i]; }, strictDelimiter,
        quoteEdgeBlanks);
    return out;
}

CommaTextReader::CommaTextReader(std::string_view text, bool strictDelimiter) : text_(text), strict_(strictDelimiter) {
    skipBlanks();
}

void CommaTextReader::skipBlanks() {
    // In strict mode blanks belong to the items, so nothing is skipped.
    if (!strict_)
        while (i_ < text_.size() && isBlank(text_[i_])) ++i_;
}

bool CommaTextReader::next(std::string& item) {
    item.clear();
    // Pays out the empty item owed by a final comma: "a," gives "a", then an empty item, then
    // false.
    if (emptyLast_) {
        emptyLast_ = false;
        return true;
    }
    const std::size_t n = text_.size();
    if (i_ >= n) return false;
    if (text_[i_] == '"') {
        ++i_;
        while (i_ < n) {
            // A doubled quote stands for one quote and reading goes on; a single one closes the
            // item. If none closes it, the item runs to the end of the text.
            if (text_[i_] == '"') {
                if (i_ + 1 < n && text_[i_ + 1] == '"') {
                    item += '"';
                    i_ += 2;
                } else {
                    ++i_;
                    break;
                }
            } else {
                const std::size_t start = i_;
                i_ = std::min(text_.find('"', i_), n);
                item.append(text_, start, i_ - start);
            }
        }
    } else {
        const std::size_t start = i_;
        if (strict_) i_ = std::min(text_.find(',', i_), n);
        else
            while (i_ < n && text_[i_] != ',' && !isBlank(text_[i_])) ++i_;
        item.append(text_.data() + start, i_ - start);  // item was emptied above
    }
    // In default mode the blanks may themselves be the separator, so "a b" and "a , b" both give
    // two items.
    skipBlanks();
    if (i_ < n && text_[i_] == ',') {
        // Only a comma that is the text's last character leaves an empty last
        // item; blanks after it are skipped in default mode and add nothing.
        if (i_ + 1 == n) emptyLast_ = true;
        ++i_;
        skipBlanks();
    }
    return true;
}

void StringList::setCommaText(const std::string& text) { assignCommaItems(text, strictDelimiter); }

// The text must not view this list's own items, since they are overwritten while it is being read.
void StringList::assignCommaItems(std::string_view text, bool strict) {
    CommaTextReader reader(text, strict);
    std::size_t n = 0;
    for (;; ++n) {
        if (n == items_.size()) items_.emplace_back();
        // The call that returns false has also used a slot. The resize drops it with any older
        // items: "a,b" read into five items overwrites two, clears the third and leaves two.
        if (!reader.next(items_[n])) break;
    }
    items_.resize(n);
}

std::string StringList::text() const {
    std::string out;
    for (const auto& s : items_) out += s + "\r\n";
    return out;
}

void StringList::setText(const std::string& text) {
    items_.clear();
    std::string cur;
    std::size_t i = 0;
    bool open = false;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            items_.push_back(cur);
            cur.clear();
            open = false;
            // CR LF counts as one break; without this skip the LF would add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++i;
        } else {
            cur += c;
            open = true;
            ++i;
        }
    }
    // Only a last line without a break is still pending here, so "a\r\n" gives one line and
    // "a\r\n\r\nb" gives three.
    if (open) items_.push_back(cur);
}

}  // namespace ui
