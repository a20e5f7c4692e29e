/*
 * Turns an edit password into a salted PBKDF2 verifier and later tests typed text against it.
 * makePasswordVerifier draws a salt, derives the hash and writes both in hex after the iteration
 * count. parse takes that line apart again, and passwordMatches repeats the derivation with the
 * stored salt and count. Text that parse refuses is taken for a clear password and compared by
 * digest.
 */
#include "editmode/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace quotaris {

namespace {
// Form of a verifier: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
constexpr const char* kScheme = "pbkdf2-sha256";
// Written into each new verifier and read back from there, so a changed value leaves stored
// verifiers usable. It must stay within the limit of 10000000 that parse sets.
constexpr int kIterations = 100000;
constexpr std::size_t kSaltBytes = 16;
// parse demands exactly this hash length: with another value, verifiers already stored would be
// taken for clear passwords.
constexpr std::size_t kHashBytes = 32;

std::string toHex(const unsigned char* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// Takes lowercase digits only, as toHex writes them. After false, out may hold the bytes read so
// far; empty text gives true and no bytes, so parse checks the sizes itself.
bool fromHex(std::string_view s, std::vector<unsigned char>& out) {
    if (s.size() % 2 != 0) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < s.size(); i += 2) {
        int hi = nibble(s[i]), lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

std::array<unsigned char, kHashBytes> derive(const std::string& password, const std::vector<unsigned char>& salt,
                                             int iterations) {
    std::array<unsigned char, kHashBytes> out{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                          out.data()) != 1)
        throw std::runtime_error("password derivation failed");
    return out;
}

struct Parsed {
    int iterations = 0;
    std::vector<unsigned char> salt, hash;
};

bool parse(const std::string& stored, Parsed& p) {
    std::string_view s = stored;
    std::string_view scheme = kScheme;
    // The length test comes first so that s[13], the place right after the 13 characters of the
    // scheme, exists.
    if (s.size() <= scheme.size() + 1 || s.substr(0, scheme.size()) != scheme || s[scheme.size()] != '$') return false;
    s.remove_prefix(scheme.size() + 1);
    auto d1 = s.find('$');
    if (d1 == std::string_view::npos) return false;
    auto d2 = s.find('$', d1 + 1);
    if (d2 == std::string_view::npos || s.find('$', d2 + 1) != std::string_view::npos) return false;
    auto it = s.substr(0, d1);
    auto [end, ec] = std::from_chars(it.data(), it.data() + it.size(), p.iterations);
    // The end test refuses a count with trailing characters, such as "100x"; the upper bound
    // limits how long one check can take.
    if (ec != std::errc() || end != it.data() + it.size() || p.iterations < 1 || p.iterations > 10000000) return false;
    if (!fromHex(s.substr(d1 + 1, d2 - d1 - 1), p.salt) || p.salt.empty()) return false;
    return fromHex(s.substr(d2 + 1), p.hash) && p.hash.size() == kHashBytes;
}

// Digest of a text, so that two texts of any lengths compare in time that does not depend on where they differ.
std::array<unsigned char, SHA256_DIGEST_LENGTH> digest(const std::string& s) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> out{};
    SHA256(reinterpret_cast<const unsigned char*>(s.data()), s.size(), out.data());
    return out;
}
}  // namespace

std::string makePasswordVerifier(const std::string& password) {
    // No password is stored as an empty string, which passwordMatches meets with empty typed text
    // only.
    if (password.empty()) return {};
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("no random source for the password salt");
    auto hash = derive(password, salt, kIterations);
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + toHex(salt.data(), salt.size()) + "$" +
           toHex(hash.data(), hash.size());
}

bool isPasswordVerifier(const std::string& stored) {
    Parsed p;
    return parse(stored, p);
}

bool passwordMatches(const std::string& stored, const std::string& typed) {
    if (stored.empty()) return typed.empty();
    Parsed p;
    if (!parse(stored, p)) {
        auto a = digest(stored), b = digest(typed);
        return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
    }
    auto hash = derive(typed, p.salt, p.iterations);
    return CRYPTO_memcmp(hash.data(), p.hash.data(), hash.size()) == 0;
}

}  // namespace quotaris
