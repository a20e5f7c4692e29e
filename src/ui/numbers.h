// Number reading and writing as the program's users see it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ui {

// Raised when a text is not a whole number; the message is the one the user sees.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& text);
};

// Optional leading blanks, a sign, decimal digits and nothing after, within
// 32 bits; anything else raises ConvertError.
std::int32_t strToInt(const std::string& text);

// As strToInt, also accepting "0x"/"$" hexadecimal (for stored flags).
std::int32_t strToIntHex(const std::string& text);

std::string intToStr(std::int64_t v);

// Decimal with the given separator, optional sign and exponent, no thousands
// separator, blanks around allowed. Returns false when it is not a number.
bool tryStrToFloat(const std::string& text, char decimalSeparator, double& out);

// Sum format: 15 significant digits, shortest form, scientific below 1E-4 or
// from 1E15 on, "0" for zero.
std::string formatGeneral(double v, char decimalSeparator);

}  // namespace ui
