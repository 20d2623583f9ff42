/*
 * Parses text with from_chars and writes numbers by way of Decimal, a string of digits with a
 * decimal point position. ToDecimal produces the digits, RoundToPlaces shortens them where a fixed
 * count of places is asked for, and WriteFixed or WriteGeneral lays them out. Working on decimal
 * digits keeps binary rounding errors out of the later steps.
 */
#include "engine/base/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/core.h>

#include "engine/base/text_util.h"

namespace lantern {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kMaxDecimals = 99;

template <class T>
std::optional<T> ParseWhole(std::string_view text, auto... options) {
  T number;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, options...);
  // Text left over after the number is a failure too, so "12a" gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

template <class T>
std::optional<T> ParseSigned(std::string_view text) {
  text = Trim(text);
  // from_chars accepts no leading '+'. The sign is left on "+-5", which then fails instead of
  // being read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  const std::optional<T> number = ParseWhole<T>(text);
  // Integers are finite, so they return here.
  if (!number || std::isfinite(*number)) return number;
  // from_chars also takes words that are no numbers here, such as "inf" and "nan(x)".
  return text == "NaN" || TrimStart(text, "-") == "Infinity" ? number : std::nullopt;
}

// A finite number as its significant digits, of which zero has none, and the count of places before the
// point.
struct Decimal {
  bool negative;
  std::string digits;
  // The value is 0.DIGITS times ten to this power: 12.5 is "125" with point 2, and 0.05 is "5"
  // with point -1.
  int point;

  // Places beyond either end read as zero, so callers need no bounds checks.
  char DigitAt(int place) const { return place >= 0 && place < std::ssize(digits) ? digits[place] : '0'; }
};

// Without a precision, the fewest digits that identify the number.
Decimal ToDecimal(auto number, auto... precision) {
  char buffer[32];
  // With an empty pack this is the to_chars overload for the shortest form. Otherwise one digit
  // stands before the point, so the count after it is one less.
  const auto result = std::to_chars(buffer, std::end(buffer), std::abs(number), std::chars_format::scientific,
                                    (precision - 1)...);
  const std::string_view text(buffer, result.ptr);
  const size_t exponent = text.find('e');
  const std::string digits = ReplaceAll(text.substr(0, exponent), ".", "");
  // Zero loses all its digits here. As -0.0 < 0 is false, it loses its sign as well.
  return {number < 0, std::string(TrimEnd(digits, "0")), *ParseInt(text.substr(exponent + 1)) + 1};
}

// Cuts the digits behind the last kept place and carries upwards if the first one dropped is 5 or
// more. 1.005 to 2 places is "1005" with point 1: kept is 3, the digit there is '5', and "100"
// becomes "101". 9.99 to 1 place leaves "99", which is trimmed to nothing and becomes "1" with
// point 2, so 10.0.
void RoundToPlaces(Decimal& number, int decimals) {
  const int kept = number.point + decimals;
  const bool up = number.DigitAt(kept) >= '5';
  number.digits.resize(std::clamp<int>(kept, 0, number.digits.size()));
  // Nines that would carry over turn into zeros, which are not stored. When rounding down, zeros
  // are trimmed so that a number rounded away has no digits, and -0.001 to 2 places is written as
  // "0.00".
  number.digits.resize(TrimEnd(number.digits, up ? "9" : "0").size());
  if (!up) return;
  if (number.digits.empty()) {
    number.digits = "1";
    ++number.point;
  } else {
    ++number.digits.back();
  }
}

std::string WriteFixed(const Decimal& number, int decimals) {
  std::string text = number.negative && !number.digits.empty() ? "-" : "";
  if (number.point <= 0) text += '0';
  for (int place = std::min(number.point, 0); place < number.point; ++place) text += number.DigitAt(place);
  if (decimals > 0) text += '.';
  for (int place = 0; place < decimals; ++place) text += number.DigitAt(number.point + place);
  return text;
}

// Plain notation covers exponents from -4 up to the precision: with 7 digits, 1234567 stays as it
// is and 10000000 becomes "1E+07". A longer digit string raises the limit, so the float 16777216
// keeps its 8 digits in the shortest form.
std::string WriteGeneral(const Decimal& number, int precision) {
  const int count = number.digits.size();
  const int exponent = number.point - 1;
  if (exponent >= -4 && exponent < std::max(precision, count))
    return WriteFixed(number, count - number.point);
  // Point 1 puts a single digit in front: "15" with point 21 gives "1.5E+20".
  return fmt::format("{}E{:+03}", WriteFixed({number.negative, number.digits, 1}, count - 1), exponent);
}

std::string WriteNonFinite(double number) {
  return std::isnan(number) ? "NaN" : number < 0 ? "-Infinity" : "Infinity";
}

std::string DefaultForm(double number, int precision) {
  return std::isfinite(number) ? WriteGeneral(ToDecimal(number, precision), precision)
                               : WriteNonFinite(number);
}

// The number keeps its own type, because the shortest digits depend on it: 0.1f widened to double
// would need 0.10000000149011612.
std::string ShortestForm(auto number, int precision) {
  return std::isfinite(number) ? WriteGeneral(ToDecimal(number), precision) : WriteNonFinite(number);
}

std::string FixedForm(double number, int precision, int decimals) {
  if (!std::isfinite(number)) return WriteNonFinite(number);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // Rounding to the type's digits comes first. The double nearest to 1.005 lies slightly below it,
  // and would round down to 1.00 if its exact value were used.
  Decimal decimal = ToDecimal(number, precision);
  RoundToPlaces(decimal, decimals);
  return WriteFixed(decimal, decimals);
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseSigned<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseSigned<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseSigned<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseSigned<double>(text); }
std::optional<uint32_t> ParseHex(std::string_view text) { return ParseWhole<uint32_t>(Trim(text), 16); }

std::optional<bool> ParseBool(std::string_view text) {
  for (const bool flag : {true, false}) {
    if (EqualsIgnoringCase(Trim(text), BoolText(flag))) return flag;
  }
  return std::nullopt;
}

std::string NumberText(float number) { return DefaultForm(number, kFloatDigits); }
std::string NumberText(double number) { return DefaultForm(number, kDoubleDigits); }
std::string ShortestText(float number) { return ShortestForm(number, kFloatDigits); }
std::string ShortestText(double number) { return ShortestForm(number, kDoubleDigits); }
std::string FixedText(float number, int decimals) { return FixedForm(number, kFloatDigits, decimals); }
std::string FixedText(double number, int decimals) { return FixedForm(number, kDoubleDigits, decimals); }

}  // namespace lantern
