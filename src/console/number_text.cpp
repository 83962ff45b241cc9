#include "console/number_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace trebolix {
namespace {

constexpr int kSignificantDigits = 7;

}  // namespace

std::string numberText(float value) {
  const std::string sign = std::signbit(value) && value != 0.0f ? "-" : " ";
  if (std::isnan(value)) {
    return " nan";
  }
  if (std::isinf(value)) {
    return sign + "inf";
  }
  if (value == 0.0f) {
    return " 0";
  }

  // "d.dddddde+XX": the digits rounded to 7 significant places, and the exponent.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1,
                std::fabs(static_cast<double>(value)));
  std::string digits;
  const char* p = scientific;
  for (; *p != 'e'; ++p) {
    if (*p != '.') {
      digits += *p;
    }
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  const int digitCount = static_cast<int>(digits.size());

  if (exponent <= 6 && exponent - digitCount >= -8) {
    if (exponent < 0) {
      return sign + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= wholeDigits) {
      return sign + digits + std::string(wholeDigits - digits.size(), '0');
    }
    return sign + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
  }

  std::string text = sign;
  text += digits.front();
  if (digitCount > 1) {
    text += '.';
    text.append(digits, 1);
  }
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                std::abs(exponent));
  return text + exponentText;
}

std::string numberItem(float value) {
  return numberText(value) + " ";
}

std::string charText(int code) {
  return std::string(1, static_cast<char>(code));
}

}  // namespace trebolix
