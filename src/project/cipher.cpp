#include "project/cipher.h"

#include <cstring>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "ui/ini.h"
#include "ui/text.h"

namespace quotaris {

namespace {

struct HexTable {
    std::array<signed char, 256> value{};
    HexTable() {
        value.fill(-1);
        for (int c = '0'; c <= '9'; ++c) value[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) value[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) value[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'A' + 10);
    }
};
const HexTable kHex;

int hexValue(char c) { return kHex.value[static_cast<unsigned char>(c)]; }

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("Unknown code page \"" + (to == "UTF-8" ? from : to) + "\"");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in, putting replacement for each input unit the target cannot
    // hold and skipping unitLength(in) bytes of it. Returns false when something was replaced.
    template <class UnitLength>
    bool convert(const std::string& in, std::string& out, const std::string& replacement, UnitLength unitLength) {
        bool whole = true;
        out.clear();
        out.reserve(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buffer[4096];
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL: one unit that cannot be converted.
                if (errno == EINVAL) incomplete = true;
                whole = false;
                out += replacement;
                std::size_t skip = std::min(left, unitLength(src, left));
                src += skip;
                left -= skip;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            } else if (r > 0) {
                // Some converters map unconvertible characters themselves.
                whole = false;
            }
        }
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &room);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return whole;
    }

    bool incomplete = false;  // input ended inside a character

private:
    iconv_t cd_;
};

std::size_t utf8UnitLength(const char* s, std::size_t left) {
    unsigned char c = static_cast<unsigned char>(*s);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (n > left) return left;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return i;
    return n;
}

std::size_t oneByte(const char*, std::size_t) { return 1; }

bool isUtf8(const std::string& codePage) {
    std::string l = ui::lowerAscii(codePage);
    return l == "utf-8" || l == "utf8";
}

// A single-byte code page as two tables, built once: byte -> UTF-8 and back.
struct SingleByteTable {
    std::string name;
    std::array<std::string, 256> toUtf8;
    std::vector<std::int16_t> fromCodePoint = std::vector<std::int16_t>(0x10000, -1);  // BMP -> byte
};

// The code point of one well-formed UTF-8 unit of n bytes; -1 when it is not one.
long codePointOf(const char* s, std::size_t n) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (n == 1) return c < 0x80 ? c : -1;
    long cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t i = 1; i < n; ++i) {
        const unsigned char d = static_cast<unsigned char>(s[i]);
        if ((d & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (d & 0x3F);
    }
    return cp;
}

const SingleByteTable* singleByteTable(const std::string& codePage) {
    static std::mutex guard;
    static std::vector<std::unique_ptr<SingleByteTable>> tables;
    static std::vector<std::string> multiByte;
    std::lock_guard<std::mutex> lock(guard);
    for (const auto& t : tables)
        if (t->name == codePage) return t.get();
    for (const auto& m : multiByte)
        if (m == codePage) return nullptr;
    auto t = std::make_unique<SingleByteTable>();
    t->name = codePage;
    Converter c("UTF-8", codePage);
    for (int b = 0; b < 256; ++b) {
        std::string in(1, static_cast<char>(b)), out;
        c.incomplete = false;
        if (!c.convert(in, out, "\xEF\xBF\xBD", oneByte)) out = "\xEF\xBF\xBD";
        if ((b < 128 && out != in) || c.incomplete) {  // not ASCII-compatible: leave it to the converter
            multiByte.push_back(codePage);
            return nullptr;
        }
        t->toUtf8[static_cast<std::size_t>(b)] = out;
        if (out != "\xEF\xBF\xBD") {
            long cp = codePointOf(out.data(), utf8UnitLength(out.data(), out.size()));
            if (cp >= 0 && cp < 0x10000) t->fromCodePoint[static_cast<std::size_t>(cp)] = static_cast<std::int16_t>(b);
        }
    }
    tables.push_back(std::move(t));
    return tables.back().get();
}

bool convertToCodePage(const std::string& utf8, const std::string& codePage, std::string& out) {
    if (const SingleByteTable* t = singleByteTable(codePage)) {
        // Never longer than the UTF-8 text: write straight into a buffer of that size.
        out.resize(utf8.size());
        char* o = out.data();
        bool whole = true;
        const char* in = utf8.data();
        const std::size_t size = utf8.size();
        for (std::size_t i = 0; i < size;) {
            unsigned char c = static_cast<unsigned char>(in[i]);
            if (c < 0x80) {
                *o++ = static_cast<char>(c);
                ++i;
                continue;
            }
            std::size_t n;
            long cp;
            if ((c >> 5) == 6 && i + 1 < size && (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80) {
                // Two-byte characters (Cyrillic, most of Latin) without the general walk.
                n = 2;
                cp = (static_cast<long>(c & 0x1F) << 6) | (static_cast<unsigned char>(in[i + 1]) & 0x3F);
            } else {
                n = utf8UnitLength(in + i, size - i);
                cp = codePointOf(in + i, n);
            }
            const int b = cp >= 0 && cp < 0x10000 ? t->fromCodePoint[static_cast<std::size_t>(cp)] : -1;
            if (b < 0) whole = false;
            *o++ = b < 0 ? '?' : static_cast<char>(b);
            i += n;
        }
        out.resize(static_cast<std::size_t>(o - out.data()));
        return whole;
    }
    // Converters that map what they cannot hold to a byte of their own are
    // asked for strict conversion; each refused character becomes "?".
    Converter c(codePage, "UTF-8");
    return c.convert(utf8, out, "?", utf8UnitLength);
}

}  // namespace

std::string EncodeProjectText(const std::string& data, const std::string& key) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.resize(data.size() * 2);
    const std::size_t keyLength = key.size();
    for (std::size_t i = 0; i < data.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(data[i]);
        if (keyLength) b ^= static_cast<unsigned char>(key[i % keyLength]);
        out[2 * i] = digits[b >> 4];
        out[2 * i + 1] = digits[b & 15];
    }
    return out;
}

std::string DecodeProjectText(const std::string& cipher, const std::string& key, bool& allHex) {
    const std::size_t n = cipher.size() / 2;
    const std::size_t keyLength = key.size();
    std::string out;
    out.resize(n);
    bool hex = true;
    for (std::size_t p = 0; p < n; ++p) {
        int hi = hexValue(cipher[2 * p]), lo = hexValue(cipher[2 * p + 1]);
        unsigned char v;
        if (hi < 0 || lo < 0) {
            v = 32;
            hex = false;
        } else {
            v = static_cast<unsigned char>(hi * 16 + lo);
        }
        if (keyLength) v ^= static_cast<unsigned char>(key[p % keyLength]);
        out[p] = static_cast<char>(v);
    }
    allHex = hex;
    return out;
}

std::string DecodeProjectText(const std::string& cipher, const std::string& key) {
    bool allHex = true;
    return DecodeProjectText(cipher, key, allHex);
}

std::string defaultProjectKey() { return QUOTARIS_DEFAULT_PROJECT_KEY; }

ProjectCipherSettings readCipherSettings(const std::string& settingsPath) {
    ProjectCipherSettings s;
    s.key = defaultProjectKey();
    ui::IniProfile settings(settingsPath);
    s.key = settings.readString("Project", "Key", s.key);
    std::string page = settings.readString("Project", "CodePage", s.codePage);
    if (!page.empty()) s.codePage = page;
    return s;
}

std::string toCodePage(const std::string& utf8, const std::string& codePage) {
    std::string out;
    if (isUtf8(codePage)) {
        // Text that is not well-formed UTF-8 gets "?" for each broken unit.
        Converter c("UTF-8", "UTF-8");
        c.convert(utf8, out, "?", utf8UnitLength);
        return out;
    }
    convertToCodePage(utf8, codePage, out);
    return out;
}

std::string fromCodePage(const std::string& bytes, const std::string& codePage) {
    if (!isUtf8(codePage))
        if (const SingleByteTable* t = singleByteTable(codePage)) {
            // Each byte's UTF-8 in four bytes and its length: every byte stores
            // four and moves on by the length, into a buffer of the longest the
            // text can become.
            struct Packed {
                char utf8[4];
                std::size_t size;
            };
            std::array<Packed, 256> packed{};
            std::size_t longest = 1;
            for (int b = 0; b < 256; ++b) {
                Packed& p = packed[static_cast<std::size_t>(b)];
                if (b < 0x80) {
                    p.utf8[0] = static_cast<char>(b);
                    p.size = 1;
                    continue;
                }
                const std::string& u = t->toUtf8[static_cast<std::size_t>(b)];
                p.size = u.size();
                std::memcpy(p.utf8, u.data(), std::min<std::size_t>(u.size(), 4));
                longest = std::max(longest, p.size);
            }
            std::string out;
            out.resize(bytes.size() * longest + 4);
            char* o = out.data();
            if (longest <= 4) {
                for (char b : bytes) {
                    const Packed& p = packed[static_cast<unsigned char>(b)];
                    std::memcpy(o, p.utf8, 4);
                    o += p.size;
                }
            } else {
                // A byte that stands for more than one character.
                for (char b : bytes) {
                    const unsigned char u = static_cast<unsigned char>(b);
                    if (u < 0x80) *o++ = b;
                    else o = std::copy(t->toUtf8[u].begin(), t->toUtf8[u].end(), o);
                }
            }
            out.resize(static_cast<std::size_t>(o - out.data()));
            return out;
        }
    Converter c("UTF-8", isUtf8(codePage) ? "UTF-8" : codePage);
    std::string out;
    std::size_t (*unit)(const char*, std::size_t) = isUtf8(codePage) ? utf8UnitLength : oneByte;
    c.convert(bytes, out, "\xEF\xBF\xBD", unit);
    return out;
}

bool codePageHolds(const std::string& utf8, const std::string& codePage) {
    if (isUtf8(codePage)) return true;
    std::string out;
    return convertToCodePage(utf8, codePage, out);
}

bool codePageKnown(const std::string& codePage) {
    iconv_t cd = iconv_open(codePage.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

std::vector<std::string_view> splitProjectLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 32 + 1);
    forEachProjectLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::vector<std::string> splitProjectLines(const std::string& text) {
    const std::vector<std::string_view> views = splitProjectLineViews(text);
    return {views.begin(), views.end()};
}

std::string cipherTextOf(const std::string& fileBytes) {
    std::size_t end = 0;
    while (end < fileBytes.size() && fileBytes[end] != '\r' && fileBytes[end] != '\n') ++end;
    return fileBytes.substr(0, end);
}

bool isProjectFileName(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return dot != std::string::npos && ui::equalsAsciiCI(name.substr(dot), ".project");
}

}  // namespace quotaris
