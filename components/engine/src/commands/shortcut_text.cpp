// Splitting shortcut fields into their alternatives and the canonical text
// of one key combination.
#include <array>
#include <cstdint>

#include "base/unicode.h"
#include "engine/command_catalogue.h"

namespace inkwright::engine {
namespace {

// Longest text accepted as one combination, in bytes.
constexpr std::size_t kMaxShortcutBytes = 48;

constexpr std::array<std::string_view, 15> kNamedKeys = {
    "Left", "Right",    "Up",    "Down", "Home",      "End",    "PageUp", "PageDown",
    "Enter", "Tab", "Backspace", "Delete", "Escape", "Space", "Insert"};

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ascii_ci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

bool is_control(char32_t cp) { return cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F); }

// "F" and 1 to 24 in decimal; digits are read while the value stays below 256.
std::optional<std::string> function_key(std::string_view key) {
  if (key.size() < 2 || (key[0] != 'F' && key[0] != 'f')) return std::nullopt;
  unsigned value = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 255) return std::nullopt;
  }
  if (value < 1 || value > 24) return std::nullopt;
  return "F" + std::to_string(value);
}

std::optional<std::string> key_name(std::string_view key) {
  if (key.empty()) return std::nullopt;
  base::Utf8Char first = base::decode_utf8(key, 0);
  if (first.length == key.size()) {
    if (!first.valid || base::is_white_space(first.code_point) || is_control(first.code_point))
      return std::nullopt;
    return base::upper_of(first.code_point);
  }
  if (key.size() <= 15) {
    for (std::string_view named : kNamedKeys)
      if (equals_ascii_ci(key, named)) return std::string(named);
  }
  return function_key(key);
}

}  // namespace

std::vector<std::string_view> shortcut_alternatives(std::string_view field) {
  std::vector<std::string_view> out;
  if (field.empty()) return out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = field.find(kShortcutSeparator, start);
    if (at == std::string_view::npos) {
      out.push_back(field.substr(start));
      return out;
    }
    out.push_back(field.substr(start, at - start));
    start = at + kShortcutSeparator.size();
  }
}

std::optional<std::string> normalize_shortcut(std::string_view text) {
  text = base::trim_white_space(text);
  if (text.empty() || text.size() > kMaxShortcutBytes) return std::nullopt;

  std::string_view modifiers;
  std::string_view key;
  if (text.size() >= 2 && text.ends_with("++")) {
    key = "+";
    modifiers = text.substr(0, text.size() - 2);
  } else if (std::size_t plus = text.rfind('+'); plus != std::string_view::npos) {
    key = text.substr(plus + 1);
    modifiers = text.substr(0, plus);
  } else {
    key = text;
  }

  // Mod, Ctrl, Alt, Shift: the order of the canonical text.
  constexpr std::array<std::string_view, 4> kModifiers = {"Mod", "Ctrl", "Alt", "Shift"};
  std::array<bool, 4> seen{};
  std::size_t start = 0;
  while (start <= modifiers.size()) {
    std::size_t end = modifiers.find('+', start);
    if (end == std::string_view::npos) end = modifiers.size();
    std::string_view piece = modifiers.substr(start, end - start);
    if (!piece.empty()) {
      bool known = false;
      for (std::size_t i = 0; i < kModifiers.size(); ++i) {
        if (equals_ascii_ci(piece, kModifiers[i])) {
          seen[i] = true;
          known = true;
        }
      }
      if (!known) return std::nullopt;
    }
    start = end + 1;
  }

  auto name = key == "+" ? std::optional<std::string>("+") : key_name(key);
  if (!name) return std::nullopt;

  std::string out;
  for (std::size_t i = 0; i < kModifiers.size(); ++i) {
    if (!seen[i]) continue;
    out += kModifiers[i];
    out += '+';
  }
  out += *name;
  return out;
}

}  // namespace inkwright::engine
