/*
 * Turns project text into hex cipher text and back, and supplies what surrounds that: key and code
 * page settings, line splitting and the file name test. Both encoders size their result first and
 * let one shared routine fill it. To read a file, cut its bytes with cipherTextOf before decoding,
 * because a line end left on would be decoded as a bad pair. Exclusive or undoes itself, so
 * decoding needs the very key used for encoding. The only shared state is two constant lookup
 * tables.
 */
#include "project/cipher.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include <array>
#include <cstring>
#include <vector>

#include "ui/ini.h"
#include "ui/text.h"

namespace quotaris {

namespace {

// Maps a character to its hex value, taking both letter cases: 'b' and 'B' give 11. Everything
// else gives -1, which is why the elements are signed.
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

// The cast matters where char is signed: a byte from 0x80 up would otherwise become a huge index.
int hexValue(char c) { return kHex.value[static_cast<unsigned char>(c)]; }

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
    // An empty key must leave here: below, the key stream would never grow and the remainder would
    // divide by zero.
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
        // A block reads 16 bytes from j, and j stays below the key length, so key length + 16
        // bytes are enough. A key of 3 bytes is repeated up to 21.
        std::string stream;
        while (stream.size() < keyLength + 16) stream += key;
        const __m128i mask = _mm_set1_epi8(0x0F), nine = _mm_set1_epi8(9), zero = _mm_set1_epi8('0'),
                      letters = _mm_set1_epi8('a' - '0' - 10);
        // Nibbles above 9 get a further 39 to reach the letters: 11 + 48 + 39 is 98, 'b', while 7
        // + 48 is 55, '7'.
        auto digits = [&](__m128i nibbles) {
            return _mm_add_epi8(_mm_add_epi8(nibbles, zero), _mm_and_si128(_mm_cmpgt_epi8(nibbles, nine), letters));
        };
        for (; i + 16 <= size; i += 16) {
            const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(stream.data() + j)));
            // The shift works on 16-bit lanes and drags bits of the neighbouring byte along; the
            // mask removes them.
            const __m128i hi = digits(_mm_and_si128(_mm_srli_epi16(v, 4), mask));
            const __m128i lo = digits(_mm_and_si128(v, mask));
            // Interleaving puts each high digit before its low one: the first store holds the
            // pairs of bytes 0 to 7, the second those of 8 to 15.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(hi, lo));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(hi, lo));
            // With a key of 5 bytes, j goes 0, 1, 2 from block to block.
            j = (j + 16) % keyLength;
        }
    }
#endif
    // Finishes the bytes left after the blocks, or does all of them without SSE2; i and j carry
    // on, so both ways give the same text.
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
    // An odd last character has no partner and is dropped without clearing allHex.
    const std::size_t n = cipher.size() / 2;
    const std::size_t keyLength = key.size();
    std::string out;
    out.resize(n);
    bool hex = true;
    // The key position runs beside the pair number: no division per byte.
    for (std::size_t p = 0, j = 0; p < n; ++p) {
        int hi = hexValue(cipher[2 * p]), lo = hexValue(cipher[2 * p + 1]);
        unsigned char v;
        if (hi < 0 || lo < 0) {
            v = 32;
            hex = false;
        } else {
            v = static_cast<unsigned char>(hi * 16 + lo);
        }
        if (keyLength) {
            v ^= static_cast<unsigned char>(key[j]);
            if (++j == keyLength) j = 0;
        }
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
    // The built-in key is passed as the default for a missing entry.
    s.key = settings.readString("Project", "Key", s.key);
    std::string page = settings.readString("Project", "CodePage", "");
    s.codePage = page.empty() ? systemCodePage() : page;
    return s;
}

// The views point into the caller's text and must not outlive it.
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
    // Without a line break this is the whole content.
    return fileBytes.substr(0, end);
}

bool isProjectFileName(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searching only the last path element keeps a dot in a folder name from counting:
    // "a.project/b" fails, while a bare ".project" passes.
    std::size_t dot = name.rfind('.');
    return dot != std::string::npos && ui::equalsAsciiCI(name.substr(dot), ".project");
}

}  // namespace quotaris
