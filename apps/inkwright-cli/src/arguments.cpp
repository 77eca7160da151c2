// The argument grammar every command shares.
#include "arguments.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace inkwright::cli {

namespace {

const CliOption* find_option(OptionTable table, std::string_view name) {
  for (const CliOption& option : table) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The index after the argument at `i` in the walk of the option check: an
// option that takes a value steps over the next argument unless that one
// looks like an option itself. Unknown options step over nothing.
std::size_t next_index(Args args, OptionTable table, std::size_t i) {
  if (!looks_like_option(args[i])) return i + 1;
  const CliOption* option = find_option(table, args[i]);
  if (option && option->arity == OptionArity::Value && i + 1 < args.size() &&
      !looks_like_option(args[i + 1])) {
    return i + 2;
  }
  return i + 1;
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// An unsigned decimal integer with an optional leading "+" and nothing else;
// nothing on any other text or on overflow.
std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (!is_ascii_digit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The standard decimal forms: an optional sign, then digits with an optional
// point and exponent, or a spelling of infinity or not-a-number. Leading or
// trailing spaces and hexadecimal forms are refused.
bool is_decimal_float_text(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (equals_ignoring_ascii_case(text, "inf") || equals_ignoring_ascii_case(text, "infinity") ||
      equals_ignoring_ascii_case(text, "nan")) {
    return true;
  }
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && is_ascii_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_ascii_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < text.size() && is_ascii_digit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == text.size();
}

// Reads text already checked by is_decimal_float_text, independently of the
// process locale. Overflow gives infinity and underflow zero, as they should.
double read_decimal_float(const std::string& text) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(text.c_str(), nullptr, c_locale);
}

// The first index of `name`, and whether it occurs again later.
struct Occurrence {
  std::size_t index;
  bool repeated;
};

std::optional<Occurrence> find_occurrence(Args args, std::string_view name) {
  auto first = std::ranges::find(args, name);
  if (first == args.end()) return std::nullopt;
  const bool repeated = std::find(first + 1, args.end(), name) != args.end();
  return Occurrence{static_cast<std::size_t>(first - args.begin()), repeated};
}

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

}  // namespace

bool looks_like_option(std::string_view arg) { return arg.size() >= 2 && arg.starts_with("--"); }

std::expected<void, std::string> check_options(std::string_view command, Args args, OptionTable table) {
  for (std::size_t i = 0; i < args.size(); i = next_index(args, table, i)) {
    const std::string& arg = args[i];
    if (looks_like_option(arg) && !find_option(table, arg)) {
      return std::unexpected(cat({command, ": unknown option --", std::string_view(arg).substr(2)}));
    }
  }
  return {};
}

std::vector<std::size_t> positional_indices(Args args, OptionTable table) {
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < args.size(); i = next_index(args, table, i)) {
    if (!looks_like_option(args[i])) indices.push_back(i);
  }
  return indices;
}

std::vector<std::string> positional_args(Args args, OptionTable table) {
  std::vector<std::string> out;
  for (std::size_t i : positional_indices(args, table)) out.push_back(args[i]);
  return out;
}

std::optional<std::string> option_value(Args args, std::string_view name) {
  auto it = std::ranges::find(args, name);
  if (it == args.end() || it + 1 == args.end()) return std::nullopt;
  return *(it + 1);
}

bool has_flag(Args args, std::string_view name) { return std::ranges::find(args, name) != args.end(); }

std::expected<std::optional<std::uint64_t>, std::string> page_option(std::string_view command, Args args) {
  const auto occurrence = find_occurrence(args, "--page");
  if (!occurrence) return std::nullopt;
  if (occurrence->repeated) return std::unexpected(cat({command, ": duplicate --page option"}));
  const std::size_t value_index = occurrence->index + 1;
  if (value_index >= args.size() || looks_like_option(args[value_index])) {
    return std::unexpected(cat({command, ": --page requires a value"}));
  }
  const std::string& value = args[value_index];
  const auto page = parse_unsigned(value);
  if (!page) {
    return std::unexpected(cat({command, ": invalid --page `", value, "`: not a valid integer"}));
  }
  if (*page == 0) {
    return std::unexpected(cat({command, ": invalid --page `0`: page numbers start at 1"}));
  }
  return *page;
}

std::expected<std::optional<double>, std::string> scale_option(std::string_view command, Args args) {
  const auto occurrence = find_occurrence(args, "--scale");
  if (!occurrence) return std::nullopt;
  if (occurrence->repeated) return std::unexpected(cat({command, ": duplicate --scale option"}));
  const std::size_t value_index = occurrence->index + 1;
  if (value_index >= args.size() || looks_like_option(args[value_index])) {
    return std::unexpected(cat({command, ": --scale requires a value"}));
  }
  const std::string& value = args[value_index];
  if (!is_decimal_float_text(value)) {
    return std::unexpected(cat({command, ": invalid --scale `", value, "`: not a number"}));
  }
  const double scale = read_decimal_float(value);
  if (!(scale > 0.0) || std::isinf(scale)) {
    return std::unexpected(
        cat({command, ": invalid --scale `", value, "`: scale must be a positive number"}));
  }
  return scale;
}

CmdValue split_cmd_value(std::string_view value) {
  const std::size_t equals = value.find('=');
  if (equals == std::string_view::npos) return CmdValue{std::string(value), std::nullopt};
  return CmdValue{std::string(value.substr(0, equals)), std::string(value.substr(equals + 1))};
}

std::expected<base::JsonValue, std::string> cmd_params(const CmdValue& value) {
  if (!value.params_json) return base::JsonValue::object();
  auto params = base::parse_json(*value.params_json);
  if (!params) return std::unexpected(cat({value.id, ": bad JSON params: ", params.error().text()}));
  return std::move(*params);
}

std::expected<std::vector<CmdValue>, std::string> run_cmd_values(Args args) {
  std::vector<CmdValue> values;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--cmd") continue;
    if (i + 1 == args.size()) return std::unexpected(std::string("--cmd needs a value"));
    values.push_back(split_cmd_value(args[i + 1]));
    ++i;  // the value is never read as an option of its own
  }
  return values;
}

std::vector<CmdValue> zotero_cmd_values(Args args) {
  std::vector<CmdValue> values;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    // The walk resumes at the very next argument, so "--cmd --cmd x" takes
    // "--cmd" as the first id and then "x" as the second.
    if (args[i] == "--cmd") values.push_back(split_cmd_value(args[i + 1]));
  }
  return values;
}

std::expected<std::uint16_t, std::string> parse_port(std::string_view value) {
  const auto port = parse_unsigned(value);
  if (!port || *port > std::numeric_limits<std::uint16_t>::max()) {
    return std::unexpected(cat({"bad port `", value, "`"}));
  }
  return static_cast<std::uint16_t>(*port);
}

}  // namespace inkwright::cli
