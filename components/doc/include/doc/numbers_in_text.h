// Numbers typed as text (table cells, formula fields, dialog fields): reading them
// with group separators, decimal comma or point, signs, percent and currency signs,
// and writing computed numbers back in a language's form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace inkwright::doc {

/// The language part of a tag: the text before the first "_" or "-" (all of it
/// when there is neither), trimmed of white space and in ASCII lower case; empty
/// for a missing tag.
[[nodiscard]] std::string language_code(std::optional<std::string_view> tag);

/// ',' or '.': the decimal separator of the tag's locale; '.' for a missing tag.
[[nodiscard]] char decimal_separator(std::optional<std::string_view> tag);

/// The slice left after removing white space and currency signs from both ends.
[[nodiscard]] std::string_view trim_space_and_currency(std::string_view text);

/// The slice without surrounding currency signs, a trailing currency word of one
/// to three letters or full stops ("EUR", "zł", "kr.") and a leading three-letter
/// upper-case currency code ("USD").
[[nodiscard]] std::string_view strip_currency(std::string_view text);

/// The number a typed text stands for, or nothing when it is not a number. A
/// trailing "%" is dropped without scaling the value.
[[nodiscard]] std::optional<double> parse_number_text(std::string_view text,
                                                      std::optional<std::string_view> tag);

/// A computed number as stored in a cell or field: whole numbers in digits, others
/// with two decimals; "0" for values that are not finite; the tag's decimal
/// separator; no group separators.
[[nodiscard]] std::string format_decimal(double value, std::optional<std::string_view> tag);

}  // namespace inkwright::doc
