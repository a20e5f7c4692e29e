#include "project/cipher.h"

#include <cstring>

#include <iconv.h>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <cstring>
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

// out may be utf8 itself when the code page is single-byte: what is written
// never overtakes what is still to be read.
bool convertToCodePage(const std::string& utf8, const std::string& codePage, std::string& out) {
    if (const SingleByteTable* t = singleByteTable(codePage)) {
        // Never longer than the UTF-8 text: write straight into a buffer of that size.
        out.resize(utf8.size());
        char* o = out.data();
        bool whole = true;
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
            int held = 0;  // negative once a character has no byte
            while (twoByte(i)) {
                const int b = from[((static_cast<unsigned char>(in[i]) & 0x1F) << 6) |
                                   (static_cast<unsigned char>(in[i + 1]) & 0x3F)];
                held |= b;
                *o++ = b < 0 ? '?' : static_cast<char>(b);
                i += 2;
            }
            if (held < 0) whole = false;
            if (i >= size || static_cast<unsigned char>(in[i]) < 0x80 || twoByte(i)) continue;
            const std::size_t n = utf8UnitLength(in + i, size - i);
            const long cp = codePointOf(in + i, n);
            const int b = cp >= 0 && cp < 0x10000 ? from[static_cast<std::size_t>(cp)] : -1;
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

namespace {

// The two lowercase hex digits of every byte value, as they lie in memory.
struct HexPairs {
    std::array<std::array<char, 2>, 256> pair{};
    HexPairs() {
        static const char digits[] = "0123456789abcdef";
        for (int b = 0; b < 256; ++b) pair[static_cast<std::size_t>(b)] = {digits[b >> 4], digits[b & 15]};
    }
};
const HexPairs kHexPairs;

// Enciphers size bytes of data into the 2 * size chars at out, in one pass.
void encodeInto(char* out, const char* data, std::size_t size, const std::string& key) {
    const std::size_t keyLength = key.size();
    const auto& pairs = kHexPairs.pair;
    if (!keyLength) {
        for (std::size_t i = 0; i < size; ++i)
            std::memcpy(out + 2 * i, pairs[static_cast<unsigned char>(data[i])].data(), 2);
        return;
    }
    const char* k = key.data();
    std::size_t i = 0, j = 0;
#if defined(__SSE2__) || defined(_M_X64)
    // Sixteen bytes at a time: the key stream is read from the key repeated,
    // starting at the key position of the block.
    if (size >= 16) {
        std::string stream;
        while (stream.size() < keyLength + 16) stream += key;
        const __m128i mask = _mm_set1_epi8(0x0F), nine = _mm_set1_epi8(9), zero = _mm_set1_epi8('0'),
                      letters = _mm_set1_epi8('a' - '0' - 10);
        auto digits = [&](__m128i nibbles) {
            return _mm_add_epi8(_mm_add_epi8(nibbles, zero), _mm_and_si128(_mm_cmpgt_epi8(nibbles, nine), letters));
        };
        for (; i + 16 <= size; i += 16) {
            const __m128i v =
                _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(stream.data() + j)));
            const __m128i hi = digits(_mm_and_si128(_mm_srli_epi16(v, 4), mask));
            const __m128i lo = digits(_mm_and_si128(v, mask));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(hi, lo));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(hi, lo));
            j = (j + 16) % keyLength;
        }
    }
#endif
    for (; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(data[i] ^ k[j]);
        std::memcpy(out + 2 * i, pairs[b].data(), 2);
        if (++j == keyLength) j = 0;
    }
}

}  // namespace

std::string EncodeProjectText(const std::string& data, const std::string& key) {
    std::string out;
    out.resize(data.size() * 2);
    encodeInto(out.data(), data.data(), data.size(), key);
    return out;
}

std::string EncodeProjectFile(const std::string& data, const std::string& key) {
    std::string out;
    out.resize(data.size() * 2 + 2);
    encodeInto(out.data(), data.data(), data.size(), key);
    out[out.size() - 2] = '\r';
    out[out.size() - 1] = '\n';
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

void toCodePageInPlace(std::string& text, const std::string& codePage) {
    if (!isUtf8(codePage) && singleByteTable(codePage)) convertToCodePage(text, codePage, text);
    else text = toCodePage(text, codePage);
}

std::string fromCodePage(const std::string& bytes, const std::string& codePage) {
    // iconv passes sequences beyond U+10FFFF through; each broken unit becomes U+FFFD.
    if (isUtf8(codePage)) return ui::isValidUtf8(bytes) ? bytes : ui::toUtf8From(bytes, "UTF-8");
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
                        const Packed& p = packed[static_cast<unsigned char>(*in)];
                        std::memcpy(o, p.utf8, 4);
                        o += p.size;
                    }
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
