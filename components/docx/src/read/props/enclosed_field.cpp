// Enclosed characters read from an EQ field: the instruction is brought into
// its canonical form, and the enlarge switch is decided from the font sizes of
// the instruction pieces, since producers draw an enlarged symbol by giving
// its instruction text a bigger size rather than by writing the switch.
#include "docx/read_fields.h"

#include <algorithm>

#include <doc/enclosed.h>

namespace inkwright::docx {
namespace {

constexpr float kSizeSlack = 0.01f;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t skip_space(std::string_view t, std::size_t i) {
  while (i < t.size() && is_space(t[i])) ++i;
  return i;
}

// Byte offsets of the first character of the two arguments of an
// "eq \o...(a,b)" instruction; none when the text has another shape.
std::optional<std::pair<std::size_t, std::size_t>> argument_offsets(std::string_view t) {
  std::size_t i = skip_space(t, 0);
  if (i + 2 > t.size() || lower(t[i]) != 'e' || lower(t[i + 1]) != 'q') return std::nullopt;
  i = skip_space(t, i + 2);
  if (i + 1 >= t.size() || t[i] != '\\' || lower(t[i + 1]) != 'o') return std::nullopt;
  i += 2;
  for (;;) {
    i = skip_space(t, i);
    if (i >= t.size()) return std::nullopt;
    if (t[i] == '(') break;
    if (t[i] != '\\' || i + 2 >= t.size() || lower(t[i + 1]) != 'a') return std::nullopt;
    i += 3;
  }
  const std::size_t first = skip_space(t, i + 1);
  int depth = 0;
  for (std::size_t k = i + 1; k < t.size(); ++k) {
    const char c = t[k];
    if (c == '\\') {
      ++k;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth == 0) return std::nullopt;
      --depth;
    } else if ((c == ',' || c == ';') && depth == 0) {
      return std::pair{first, skip_space(t, k + 1)};
    }
  }
  return std::nullopt;
}

// The size of the last piece starting at or before the offset; the outer
// none means no piece starts there (unrecorded).
std::optional<std::optional<float>> size_at(std::span<const InstrPiece> pieces, std::size_t offset) {
  std::optional<std::optional<float>> found;
  for (const InstrPiece& p : pieces) {
    if (p.first <= offset) found = p.second;
  }
  return found;
}

}  // namespace

bool enclosure_symbol_enlarged(std::optional<float> symbol, std::optional<float> text, std::optional<float> field) {
  if (!symbol) return false;
  const float s = *symbol;
  if (text) return s > *text + kSizeSlack && (!field || *text >= *field - kSizeSlack);
  return !field || s > *field + kSizeSlack;
}

std::optional<std::pair<std::string, std::string>> enclosed_field_form(std::string_view instr,
                                                                       std::span<const InstrPiece> pieces,
                                                                       std::optional<float> field_size,
                                                                       std::string_view collected_result) {
  auto enclosure = doc::parse_enclosure_field(instr);
  if (!enclosure) return std::nullopt;
  enclosure->enlarge = false;
  if (const auto args = argument_offsets(instr)) {
    // The symbol may stand in either argument; the parser tells which by
    // trying the first one as a shape.
    const auto parsed = doc::parse_overstrike_field(instr);
    const bool symbol_first = parsed && !parsed->args.empty() && doc::enclosure_from_char(parsed->args[0]);
    const std::size_t symbol_at = symbol_first ? args->first : args->second;
    const std::size_t text_at = symbol_first ? args->second : args->first;
    const auto s = size_at(pieces, symbol_at);
    const auto t = size_at(pieces, text_at);
    enclosure->enlarge = enclosure_symbol_enlarged(s ? *s : std::nullopt, t ? *t : std::nullopt, field_size);
  }
  std::string result = collected_result.empty() ? enclosure->text : std::string(collected_result);
  return std::pair{doc::enclosure_field_instr(*enclosure), std::move(result)};
}

}  // namespace inkwright::docx
