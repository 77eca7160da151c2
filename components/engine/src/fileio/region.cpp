// Locale tags, the region's paper and unit, and the locale of the process.
#include "engine/region.h"

#include <array>

#include "base/unicode.h"

namespace inkwright::engine {
namespace {

constexpr std::array<std::string_view, 14> kLetterRegions = {
    "BZ", "CA", "CL", "CO", "CR", "GT", "MX", "NI", "PA", "PH", "PR", "SV", "US", "VE"};
constexpr std::array<std::string_view, 3> kInchRegions = {"LR", "MM", "US"};

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

Locale en_us() { return Locale{"en", "US", std::nullopt, std::nullopt}; }

// The variable's value when it is set, valid UTF-8 and usable.
std::optional<std::string> usable(const base::EnvLookup& env, const char* name) {
  auto value = env(name);
  if (!value || !base::is_valid_utf8(*value) || !is_usable_locale_value(*value))
    return std::nullopt;
  return value;
}

// The system's preferred interface language: the message locale, else the
// first entry of the LANGUAGE list.
std::string platform_language(const base::EnvLookup& env) {
  if (auto messages = usable(env, "LC_MESSAGES")) return *messages;
  if (auto list = env("LANGUAGE"); list && base::is_valid_utf8(*list)) {
    const std::string first = list->substr(0, list->find(':'));
    if (is_usable_locale_value(first)) return first;
  }
  return {};
}

}  // namespace

bool is_letter_region(std::string_view region) {
  for (auto r : kLetterRegions)
    if (r == region) return true;
  return false;
}

bool is_inch_region(std::string_view region) {
  for (auto r : kInchRegions)
    if (r == region) return true;
  return false;
}

PaperSize default_paper_for_region(std::string_view region) {
  return is_letter_region(region) ? kLetterPaper : kA4Paper;
}

PaperSize paper_for_locale(const Locale& locale) {
  if (locale.paper == kPaperLetter) return kLetterPaper;
  if (locale.paper == kPaperA4) return kA4Paper;
  return default_paper_for_region(locale.region);
}

bool locale_uses_inches(const Locale& locale) {
  if (locale.units == kUnitsInches) return true;
  if (locale.units == kUnitsMetric) return false;
  return is_inch_region(locale.region);
}

bool is_usable_locale_value(std::string_view text) {
  const std::string_view value = base::trim_white_space(text);
  if (value.empty() || value == "C" || value == "c") return false;
  if (ascii_lower(value) == "posix") return false;
  return !value.starts_with("C.");
}

Locale parse_locale_tag(std::string_view text) {
  std::string_view value = text.substr(0, text.find_first_of(".@"));
  value = base::trim_white_space(value);
  if (value.empty() || value == "C" || value == "c" || ascii_lower(value) == "posix")
    return en_us();
  std::size_t end = value.find_first_of("-_");
  const std::string_view language = value.substr(0, end);
  if (language.size() < 2 || language.size() > 3) return en_us();
  for (char c : language)
    if (!is_ascii_alpha(c)) return en_us();
  Locale locale{ascii_lower(language), "", std::nullopt, std::nullopt};
  while (end != std::string_view::npos) {
    const std::size_t start = end + 1;
    end = value.find_first_of("-_", start);
    const std::string_view subtag = value.substr(start, end == std::string_view::npos ? end : end - start);
    if (subtag.size() == 1) break;
    if (subtag.size() == 2 && is_ascii_alpha(subtag[0]) && is_ascii_alpha(subtag[1])) {
      locale.region = ascii_upper(subtag);
      break;
    }
    if (subtag.size() == 3 && is_ascii_digit(subtag[0]) && is_ascii_digit(subtag[1]) &&
        is_ascii_digit(subtag[2])) {
      locale.region = std::string(subtag);
      break;
    }
  }
  if (locale.region.empty() && locale.language == "en") locale.region = "US";
  return locale;
}

Locale apply_locale_overrides(Locale locale, const std::optional<std::string>& lc_paper,
                              const std::optional<std::string>& lc_measurement) {
  if (lc_paper && is_usable_locale_value(*lc_paper)) {
    locale.paper = std::string(is_letter_region(parse_locale_tag(*lc_paper).region) ? kPaperLetter
                                                                                    : kPaperA4);
  }
  if (lc_measurement && is_usable_locale_value(*lc_measurement)) {
    locale.units = std::string(
        is_inch_region(parse_locale_tag(*lc_measurement).region) ? kUnitsInches : kUnitsMetric);
  }
  return locale;
}

Locale system_locale_from(const base::EnvLookup& env) {
  for (const char* name : {"INKWRIGHT_REGION", "LC_ALL"})
    if (auto value = usable(env, name)) return parse_locale_tag(*value);
  std::string base_value;
  if (auto numeric = usable(env, "LC_NUMERIC"))
    base_value = *numeric;
  else if (auto lang = usable(env, "LANG"))
    base_value = *lang;
  else
    base_value = platform_language(env);
  return apply_locale_overrides(parse_locale_tag(base_value), usable(env, "LC_PAPER"),
                                usable(env, "LC_MEASUREMENT"));
}

Locale system_locale() {
  return system_locale_from([](const char* name) { return base::env_var(name); });
}

}  // namespace inkwright::engine
