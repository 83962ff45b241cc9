// The texts that the program prints or compares: a number as BASIC-style text and a
// single character from its code.
#pragma once

#include <string>

namespace trebolix {

// The text of a 32-bit value: a blank before a value >= 0 or "-" before a negative one,
// then up to 7 significant digits without trailing zeros, in fixed form (no "0" before
// the point: 0.5 gives " .5") or, for very large or small values, exponent form
// (ten million gives " 1E+07"). Infinities and NaN, which the program never prints,
// give " inf", "-inf" and " nan".
std::string numberText(float value);

// A number as the program prints it: its numberText followed by one blank (" 7 ").
std::string numberItem(float value);

// The one-character text of a code 0..255.
std::string charText(int code);

}  // namespace trebolix
