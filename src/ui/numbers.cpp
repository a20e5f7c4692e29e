/*
 * Converts between text and numbers under fixed rules of its own. Integers go through one parser
 * that reports failure, which the two public functions turn into ConvertError. Floating-point text
 * is checked and rewritten with a point before strtod sees it, and output is built from 15
 * significant digits with the caller's separator.
 */
#include "ui/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ui {

ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value.") {}

namespace {
// Leading blanks are accepted, trailing ones are not. out is written only on success.
bool parseInt(const std::string& text, bool allowHex, std::int32_t& out) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    int base = 10;
    if (allowHex && i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (allowHex && i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches empty text, a lone sign and a hex prefix without digits.
    if (i >= n) return false;
    std::int64_t v = 0;
    for (; i < n; ++i) {
        char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * base + d;
        // Stopping here keeps v far from overflowing 64 bits however long the text is; the exact
        // range is checked below.
        if (v > (std::int64_t{1} << 32)) return false;
    }
    if (neg) v = -v;
    // "$FFFFFFFF" becomes 4294967295 - 4294967296 = -1. With a minus sign there is no wrapping, so
    // "-$FFFFFFFF" fails the range check.
    if (base == 16 && !neg && v <= 0xFFFFFFFFLL && v > std::numeric_limits<std::int32_t>::max())
        v -= (std::int64_t{1} << 32);  // hex reads as the 32-bit pattern
    // Checked after the sign is applied, so "-2147483648" passes and "2147483648" does not.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}
}  // namespace

std::int32_t strToInt(const std::string& text) {
    std::int32_t v;
    if (!parseInt(text, false, v)) throw ConvertError(text);
    return v;
}

std::int32_t strToIntHex(const std::string& text) {
    std::int32_t v;
    if (!parseInt(text, true, v)) throw ConvertError(text);
    return v;
}

std::string intToStr(std::int64_t v) { return std::to_string(v); }

// Checks the form itself because strtod alone would also take "inf", "nan" and hex. With ',' as
// sep, "1,5", ",5" and "5," pass, while "1.5" stops at the point and fails. out is left alone on
// failure.
bool tryStrToFloat(const std::string& text, char sep, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    if (b == e) return false;
    std::string s;
    std::size_t i = b;
    if (text[i] == '+' || text[i] == '-') s += text[i++];
    bool digits = false, point = false;
    for (; i < e; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            s += c;
            digits = true;
        } else if (c == sep && !point) {
            s += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        s += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) s += text[i++];
        bool expDigits = false;
        for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i) {
            s += text[i];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (i != e) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // "1e999" is well formed but overflows to infinity, so it is refused.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string formatGeneral(double v, char sep) {
    if (v == 0 || !std::isfinite(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);  // 15 significant digits
    // buf: [-]d.dddddddddddddde[+-]XX
    std::string s = buf;
    bool neg = s[0] == '-';
    if (neg) s.erase(0, 1);
    std::size_t ePos = s.find('e');
    // Read from the printed text, so it already reflects a carry from rounding, as when 9.99...
    // becomes 1.0 with the next exponent.
    int exp = std::atoi(s.c_str() + ePos + 1);
    std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    // 1e15 gives "1E15" and 0.000015 gives "1", sep, "5E-5"; the exponent has no plus sign or
    // padding.
    if (exp < -4 || exp >= 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += sep + digits.substr(1);
        out += "E" + std::to_string(exp);
    } else if (exp < 0) {
        out = "0";
        out += sep;
        // For 0.00012, digits is "12" and exp is -4, so three zeros go between the separator and
        // the digits.
        out += std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    } else {
        // 1234.5 has digits "12345" and exp 3, so four digits precede the separator; 1500 has only
        // "15" and is filled up with two zeros.
        std::size_t intLen = static_cast<std::size_t>(exp) + 1;
        if (digits.size() <= intLen) {
            out = digits + std::string(intLen - digits.size(), '0');
        } else {
            out = digits.substr(0, intLen) + sep + digits.substr(intLen);
        }
    }
    return neg ? "-" + out : out;
}

}  // namespace ui
