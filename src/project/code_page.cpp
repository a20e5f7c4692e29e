#include "project/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf8.h>
#include <unicode/ustring.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // std::min stays a function
#endif
#include <windows.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "ui/text.h"

namespace quotaris {

namespace {

constexpr const char* kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

struct ConverterClose {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

Converter openConverter(const std::string& codePage) {
    // ICU takes an empty name for its default converter, which is no code page.
    if (codePage.empty()) return nullptr;
    UErrorCode err = U_ZERO_ERROR;
    Converter c(ucnv_open(codePage.c_str(), &err));
    if (U_FAILURE(err)) return nullptr;
    return c;
}

std::size_t utf8UnitLength(const char* s, std::size_t left) {
    std::size_t n = ui::utf8CharLength(static_cast<unsigned char>(*s));
    if (n > left) return left;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return i;
    return n;
}

// The code point of one well-formed UTF-8 unit of n bytes; -1 when it is not one.
long codePointOf(const char* s, std::size_t n) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (n != ui::utf8CharLength(c)) return -1;  // cut short
    if (n == 1) return c < 0x80 ? c : -1;
    long cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t i = 1; i < n; ++i) {
        const unsigned char d = static_cast<unsigned char>(s[i]);
        if ((d & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (d & 0x3F);
    }
    return cp;
}

// A single-byte code page as two tables: byte -> UTF-8 and back. Each
// byte's UTF-8 (one UTF-16 unit, so at most three bytes) is kept in four
// bytes with its length: a conversion stores four and moves on by the length.
struct SingleByteTable {
    struct Packed {
        char utf8[4];
        std::uint8_t size;
        std::uint8_t undefined;  // 1 when the byte reads as U+FFFD
    };
    std::array<Packed, 256> toUtf8{};
    std::vector<std::int16_t> fromCodePoint = std::vector<std::int16_t>(0x10000, -1);  // BMP -> byte
};

// The tables of an ASCII-compatible single-byte page, from the converter's
// exact mappings; nullptr for any other page, which the converter handles.
std::unique_ptr<SingleByteTable> singleByteTableOf(UConverter* c) {
    if (ucnv_getMaxCharSize(c) != 1) return nullptr;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    if (U_FAILURE(err)) return nullptr;
    auto t = std::make_unique<SingleByteTable>();
    std::array<UChar, 256> character{};
    bool graphicInC1 = false;  // a character other than a control among 0x80-0x9F
    for (int b = 0; b < 256; ++b) {
        const char in = static_cast<char>(b);
        UChar units[4];
        err = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(c, units, 4, &in, 1, &err);
        const auto i = static_cast<std::size_t>(b);
        character[i] = U_SUCCESS(err) && n == 1 ? units[0] : 0xFFFD;
        if (b >= 0x80 && b < 0xA0 && (character[i] < 0x80 || character[i] >= 0xA0)) graphicInC1 = true;
    }
    for (int b = 0; b < 256; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // A page with characters in 0x80-0x9F leaves the other bytes there
        // undefined; ICU's tables fill them with the control of the same value.
        if (graphicInC1 && b >= 0x80 && b < 0xA0 && character[i] == b) character[i] = 0xFFFD;
        std::string out = kReplacementUtf8;
        if (character[i] != 0xFFFD) {
            char utf8[8];
            int32_t length = 0;
            err = U_ZERO_ERROR;
            u_strToUTF8(utf8, sizeof utf8, &length, &character[i], 1, &err);
            if (U_SUCCESS(err)) out.assign(utf8, static_cast<std::size_t>(length));
        }
        if (b < 0x80 && out != std::string(1, static_cast<char>(b))) return nullptr;
        std::memcpy(t->toUtf8[i].utf8, out.data(), out.size());
        t->toUtf8[i].size = static_cast<std::uint8_t>(out.size());
        t->toUtf8[i].undefined = out == kReplacementUtf8;
        if (out != kReplacementUtf8) t->fromCodePoint[character[i]] = static_cast<std::int16_t>(b);
    }
    // The ASCII characters are written as their own bytes (the runs of ASCII
    // are copied as they stand), and nothing else as a NUL or a line end.
    for (std::size_t cp = 0; cp < t->fromCodePoint.size(); ++cp) {
        const std::int16_t b = t->fromCodePoint[cp];
        if (cp < 0x80 ? b != static_cast<std::int16_t>(cp) : b == 0 || b == '\n' || b == '\r') return nullptr;
    }
    return t;
}

// Reading: what the source cannot read becomes the given character, and is counted.
struct Unreadable {
    UChar character;
    std::size_t met = 0;
};

void replaceUnreadable(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                       UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR) return;
    Unreadable& u = *static_cast<Unreadable*>(const_cast<void*>(context));
    ++u.met;
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &u.character, 1, 0, err);
}

// Writing: what the target cannot hold becomes its substitute, "?", and is counted.
void replaceUnheld(const void* context, UConverterFromUnicodeArgs* args, const UChar* units, int32_t length,
                   UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* err) {
    if (reason <= UCNV_IRREGULAR) ++*static_cast<std::size_t*>(const_cast<void*>(context));
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, err);
}

// What a conversion replaced.
struct Replaced {
    std::size_t unheld = 0;  // characters the target cannot hold
    bool broken = false;     // units the source cannot read (broken UTF-8, say)
    std::size_t unread = 0;  // how many of those
    bool whole() const { return !unheld && !broken; }
};

// in from one code page to another through ICU; false when something was
// replaced, with what in replaced when it is given.
bool convert(const std::string& fromPage, UChar unreadable, const std::string& toPage, const std::string& in,
             std::string& out, Replaced* replaced = nullptr) {
    Converter from = openConverter(fromPage), to = openConverter(toPage);
    if (!from) throw std::runtime_error("Unknown code page \"" + fromPage + "\"");
    if (!to) throw std::runtime_error("Unknown code page \"" + toPage + "\"");
    Unreadable unread{unreadable};
    std::size_t unheld = 0;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(from.get(), replaceUnreadable, &unread, nullptr, nullptr, &err);
    ucnv_setFromUCallBack(to.get(), replaceUnheld, &unheld, nullptr, nullptr, &err);
    // As bytes: every page taken writes "?" as its own byte, and setting a
    // string instead makes ICU clone the converter, which for some
    // (x11-compound-text) ends in a crash.
    ucnv_setSubstChars(to.get(), "?", 1, &err);
    if (U_FAILURE(err)) throw std::runtime_error("Unknown code page \"" + toPage + "\"");
    out.clear();
    out.reserve(in.size() + in.size() / 2 + 16);
    std::array<char, 1 << 14> buffer;
    std::array<UChar, 1 << 12> pivot;
    UChar* pivotSource = pivot.data();
    UChar* pivotTarget = pivot.data();
    const char* source = in.data();
    bool failed = false;
    for (bool reset = true;; reset = false) {
        char* target = buffer.data();
        err = U_ZERO_ERROR;
        ucnv_convertEx(to.get(), from.get(), &target, buffer.data() + buffer.size(), &source, in.data() + in.size(),
                       pivot.data(), &pivotSource, &pivotTarget, pivot.data() + pivot.size(), reset, true, &err);
        out.append(buffer.data(), static_cast<std::size_t>(target - buffer.data()));
        if (err == U_BUFFER_OVERFLOW_ERROR) continue;
        failed = U_FAILURE(err);
        break;
    }
    if (replaced) *replaced = {unheld, failed || unread.met, unread.met};
    return !failed && !unread.met && !unheld;
}

// What is known of one code page, found out once per name.
struct Page {
    std::string name;
    bool known = false;  // known, and fit to hold a project
    bool utf8 = false;
    std::unique_ptr<SingleByteTable> table;
};

// The characters beyond ASCII as one UTF-8 text: the whole BMP but the
// surrogates, and every 16th character of the planes above it (a page writes
// those as it writes their neighbours; all of them would cost a conversion
// of four megabytes).
const std::string& charactersBeyondAscii() {
    static const std::string text = [] {
        std::string t;
        t.reserve(260000);
        for (UChar32 cp = 0x80; cp <= 0x10FFFF; cp += cp < 0x10000 ? 1 : 16) {
            if (cp >= 0xD800 && cp <= 0xDFFF) continue;
            char unit[4];
            int32_t n = 0;
            U8_APPEND_UNSAFE(unit, n, cp);
            t.append(unit, static_cast<std::size_t>(n));
        }
        return t;
    }();
    return text;
}

// Whether a code page can carry a project: the markup and the line ends must
// be written as their own bytes and read back as them, no other character
// may be written with a line-end byte, and none with a NUL byte (which ends
// the text). UTF-16 and UTF-32 in every form, UCS-2 and UCS-4, SCSU, BOCU-1,
// UTF-7 and the EBCDIC pages fail this; the conversions decide, not a list
// of names. The other ASCII controls may be written otherwise as long as they
// come back: several pages (Shift_JIS among them) exchange 0x1A, 0x1C, 0x7F.
bool carriesProject(const std::string& codePage) {
    std::string markup = "\t\n\r";
    for (char c = ' '; c < 0x7F; ++c) markup += c;
    std::string written, read;
    try {
        for (char c : markup) {
            const std::string one(1, c);
            convert("UTF-8", u'?', codePage, one, written);
            convert(codePage, 0xFFFD, "UTF-8", one, read);
            if (written != one || read != one) return false;
        }
        convert("UTF-8", u'?', codePage, markup, written);
        if (written != markup) return false;
        convert("UTF-8", u'?', codePage, charactersBeyondAscii(), written);
    } catch (const std::runtime_error&) {
        return false;
    }
    return written.find_first_of(std::string("\0\n\r", 3)) == std::string::npos;
}

const Page& page(const std::string& codePage) {
    static std::mutex guard;
    static std::vector<std::unique_ptr<Page>> pages;
    std::lock_guard<std::mutex> lock(guard);
    for (const auto& p : pages)
        if (p->name == codePage) return *p;
    auto p = std::make_unique<Page>();
    p->name = codePage;
    if (Converter c = openConverter(codePage)) {
        UErrorCode err = U_ZERO_ERROR;
        const char* name = ucnv_getName(c.get(), &err);
        p->utf8 = U_SUCCESS(err) && std::strcmp(name, "UTF-8") == 0;
        if (!p->utf8) p->table = singleByteTableOf(c.get());
        p->known = p->utf8 || p->table || carriesProject(codePage);
    }
    pages.push_back(std::move(p));
    return *pages.back();
}

const Page& knownPage(const std::string& codePage) {
    const Page& p = page(codePage);
    if (!p.known) throw std::runtime_error("Unknown code page \"" + codePage + "\"");
    return p;
}

// out may be utf8 itself when the code page is single-byte: what is written
// never overtakes what is still to be read.
Replaced convertToCodePage(const std::string& utf8, const Page& page, std::string& out) {
    if (const SingleByteTable* t = page.table.get()) {
        // Never longer than the UTF-8 text: write straight into a buffer of that size.
        out.resize(utf8.size());
        char* o = out.data();
        Replaced replaced;
        std::size_t unheld = 0;
        const char* in = utf8.data();
        const std::size_t size = utf8.size();
        // The table in a local: stores through o may alias anything, so a
        // member would be loaded again for every character.
        const std::int16_t* from = t->fromCodePoint.data();
        auto twoByte = [&](std::size_t i) {
            return i + 1 < size && (static_cast<unsigned char>(in[i]) & 0xE0) == 0xC0 &&
                   (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80;
        };
        // The text goes in runs: ASCII (eight bytes at a time, then byte by
        // byte), then two-byte characters (Cyrillic, most of Latin), then one
        // character of any other kind.
        for (std::size_t i = 0; i < size;) {
            std::uint64_t word;
            while (i + 8 <= size && (std::memcpy(&word, in + i, 8), (word & 0x8080808080808080ull) == 0)) {
                std::memcpy(o, &word, 8);
                o += 8;
                i += 8;
            }
            while (i < size && static_cast<unsigned char>(in[i]) < 0x80) *o++ = in[i++];
            while (twoByte(i)) {
                const int b = from[((static_cast<unsigned char>(in[i]) & 0x1F) << 6) |
                                   (static_cast<unsigned char>(in[i + 1]) & 0x3F)];
                unheld += b < 0;
                *o++ = b < 0 ? '?' : static_cast<char>(b);
                i += 2;
            }
            if (i >= size || static_cast<unsigned char>(in[i]) < 0x80 || twoByte(i)) continue;
            const std::size_t n = utf8UnitLength(in + i, size - i);
            const long cp = codePointOf(in + i, n);
            const int b = cp >= 0 && cp < 0x10000 ? from[static_cast<std::size_t>(cp)] : -1;
            if (b < 0 && cp < 0) replaced.broken = true;
            else if (b < 0) ++unheld;
            *o++ = b < 0 ? '?' : static_cast<char>(b);
            i += n;
        }
        out.resize(static_cast<std::size_t>(o - out.data()));
        replaced.unheld = unheld;
        return replaced;
    }
    if (page.utf8 && ui::isValidUtf8(utf8)) {
        if (&out != &utf8) out = utf8;
        return {};
    }
    // Text that is not well-formed UTF-8 gets "?" for each broken unit.
    Replaced replaced;
    convert("UTF-8", u'?', page.name, utf8, out, &replaced);
    return replaced;
}

std::string fromSingleByte(const std::string& bytes, const SingleByteTable& t, std::size_t& unread) {
    std::string out;
    out.resize(bytes.size() * 3 + 4);
    char* o = out.data();
    // Runs of ASCII (names, numbers, markup) go eight bytes at a time.
    const char* in = bytes.data();
    const char* const end = in + bytes.size();
    while (in < end) {
        std::uint64_t word;
        while (end - in >= 8 && (std::memcpy(&word, in, 8), (word & 0x8080808080808080ull) == 0)) {
            std::memcpy(o, &word, 8);
            o += 8;
            in += 8;
        }
        const char* const stop = std::min(end, in + 8);
        for (; in < stop; ++in) {
            const SingleByteTable::Packed& p = t.toUtf8[static_cast<unsigned char>(*in)];
            std::memcpy(o, p.utf8, 4);
            o += p.size;
            unread += p.undefined;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace

std::string toCodePage(const std::string& utf8, const std::string& codePage) {
    std::string out;
    convertToCodePage(utf8, knownPage(codePage), out);
    return out;
}

std::size_t toCodePageInPlace(std::string& text, const std::string& codePage) {
    const Page& p = knownPage(codePage);
    if (p.table) return convertToCodePage(text, p, text).unheld;
    if (p.utf8 && ui::isValidUtf8(text)) return 0;
    std::string out;
    const std::size_t unheld = convertToCodePage(text, p, out).unheld;
    text = std::move(out);
    return unheld;
}

std::string fromCodePage(const std::string& bytes, const std::string& codePage, std::size_t* unreadable) {
    const Page& p = knownPage(codePage);
    std::size_t unread = 0;
    std::string out;
    if (p.table) {
        out = fromSingleByte(bytes, *p.table, unread);
    } else if (p.utf8 && ui::isValidUtf8(bytes)) {
        out = bytes;
    } else {
        Replaced replaced;
        convert(codePage, 0xFFFD, "UTF-8", bytes, out, &replaced);
        unread = replaced.unread;
    }
    if (unreadable) *unreadable = unread;
    return out;
}

bool codePageHolds(const std::string& utf8, const std::string& codePage) {
    const Page& p = knownPage(codePage);
    if (p.utf8) return true;
    std::string out;
    return convertToCodePage(utf8, p, out).whole();
}

std::size_t unheldCharacters(const std::string& utf8, const std::string& codePage) {
    const Page& p = knownPage(codePage);
    if (p.utf8) return 0;
    std::string out;
    return convertToCodePage(utf8, p, out).unheld;
}

bool codePageUsable(const std::string& codePage) { return page(codePage).known; }

std::string codePageForLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t underscore = name.find('_');
    const std::string language = name.substr(0, underscore);
    const std::string territory = underscore == std::string::npos ? std::string() : name.substr(underscore + 1);
    if (language == "zh") {
        if (territory.empty() || territory == "CN" || territory == "SG") return "GB18030";
        if (territory == "TW" || territory == "HK") return "Big5";
    }
    return "windows-1251";
}

std::string localeFromEnvironment() {
    // An empty variable counts as one not set.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string codePageForWindowsNumber(unsigned number) {
    switch (number) {
    case 65001: return "UTF-8";
    case 936: return "GB18030";
    case 950: return "Big5";
    case 932: return "Shift_JIS";
    default: break;
    }
    const std::string name = "windows-" + std::to_string(number);
    return codePageUsable(name) ? name : "windows-1251";
}

std::string systemCodePage() {
#ifdef _WIN32
    return codePageForWindowsNumber(GetACP());
#else
    return codePageForLocale(localeFromEnvironment());
#endif
}

}  // namespace quotaris
