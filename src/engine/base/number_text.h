// Numbers and flags to and from text, whatever the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// The whole text must be the number, apart from blanks around it; a '+' or '-' may lead. Anything else, or a
// number out of range, gives nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// Decimals and an exponent are allowed, and so are "NaN" and "Infinity".
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// Digits of either case, without sign or prefix.
std::optional<uint32_t> ParseHex(std::string_view text);
// "true" or "false", in any case.
std::optional<bool> ParseBool(std::string_view text);

// The default forms: up to 7 significant digits for a float and 15 for a double, as in "0.1", "1E-05",
// "1.5E+20", "NaN" and "-Infinity". Zero has no sign.
std::string NumberText(float number);
std::string NumberText(double number);
// The same notation with the fewest digits that read back as the same number.
std::string ShortestText(float number);
std::string ShortestText(double number);
// Exactly `decimals` places. Rounds the default form's digits, halves away from zero: 1.005 gives "1.01".
std::string FixedText(float number, int decimals);
std::string FixedText(double number, int decimals);

constexpr std::string_view BoolText(bool flag) { return flag ? "True" : "False"; }

}  // namespace lantern
