// The built-in list presets.
#include "doc/list_presets.h"

#include <array>

#include "base/unicode.h"

namespace inkwright::doc {
namespace {

using F = NumFormat;

struct PresetName {
  std::string_view name;
  ListPresetKind kind;
};
constexpr std::array<PresetName, 18> kPresetNames = {{
    {"bullet", ListPresetKind::Bullet},
    {"number", ListPresetKind::Numbered},
    {"numbered", ListPresetKind::Numbered},
    {"numberedParen", ListPresetKind::NumberedParen},
    {"outline", ListPresetKind::Outline},
    {"upperLetter", ListPresetKind::UpperLetter},
    {"lowerLetter", ListPresetKind::LowerLetter},
    {"lowerLetterDot", ListPresetKind::LowerLetterDot},
    {"lowerRoman", ListPresetKind::LowerRoman},
    {"legal", ListPresetKind::Legal},
    {"multilevel", ListPresetKind::Legal},
    {"ganada", ListPresetKind::Ganada},
    {"ganadaParen", ListPresetKind::GanadaParen},
    {"chosung", ListPresetKind::Chosung},
    {"koreanCounting", ListPresetKind::KoreanCounting},
    {"circled", ListPresetKind::Circled},
    {"decimalEnclosedCircle", ListPresetKind::Circled},
    {"koreanOfficial", ListPresetKind::KoreanOfficial},
}};

constexpr std::array<char32_t, 3> kStandardBullets = {0x2022, 0x25CB, 0x25AA};

struct KoreanPair {
  NumFormat format;
  std::string_view tmpl;
};
constexpr std::array<KoreanPair, 8> kKoreanCycle = {{
    {F::Decimal, "%."},
    {F::Ganada, "%."},
    {F::Decimal, "%)"},
    {F::Ganada, "%)"},
    {F::Decimal, "(%)"},
    {F::Ganada, "(%)"},
    {F::DecimalEnclosedCircle, "%"},
    {F::Chosung, "%."},
}};

std::string placeholder(std::size_t n, std::string_view suffix) {
  return "%" + std::to_string(n) + std::string(suffix);
}

float f(std::size_t v) { return static_cast<float>(v); }

/// Formats of a numbered preset for i mod 3 = 0, 1, 2 and its closing text.
struct Cycle3 {
  std::array<NumFormat, 3> formats;
  std::string_view suffix;
};

Level numbered_level(std::size_t i, NumFormat format, std::string_view suffix) {
  Level level;
  level.format = format;
  level.text = placeholder(i + 1, suffix);
  level.indent = 36 * f(i + 1);
  level.hanging = 18;
  return level;
}

Level korean_level(std::size_t i, ListPresetKind kind) {
  std::pair<NumFormat, std::string_view> first;
  switch (kind) {
    case ListPresetKind::Ganada: first = {F::Ganada, "%."}; break;
    case ListPresetKind::GanadaParen: first = {F::Ganada, "(%)"}; break;
    case ListPresetKind::Chosung: first = {F::Chosung, "%."}; break;
    case ListPresetKind::KoreanCounting: first = {F::KoreanCounting, "%."}; break;
    case ListPresetKind::Circled: first = {F::DecimalEnclosedCircle, "%"}; break;
    default: first = {F::Decimal, "%."}; break;
  }
  auto [format, text] = korean_cycle_level(i, first);
  Level level;
  level.format = format;
  level.text = std::move(text);
  if (kind == ListPresetKind::KoreanOfficial) {
    level.indent = 20 * f(i + 1) + 4;
    level.hanging = 20;
  } else {
    level.indent = 36 * f(i + 1);
    level.hanging = 18;
  }
  return level;
}

Level preset_level(const ListPreset& preset, std::size_t i) {
  switch (preset.kind) {
    case ListPresetKind::Bullet: return bullet_level(i, kStandardBullets[i % 3]);
    case ListPresetKind::CustomBullet: return bullet_level(i, i == 0 ? preset.bullet : kStandardBullets[i % 3]);
    case ListPresetKind::Numbered: return numbered_level(i, std::array{F::Decimal, F::LowerLetter, F::LowerRoman}[i % 3], ".");
    case ListPresetKind::NumberedParen:
      return numbered_level(i, std::array{F::Decimal, F::LowerLetter, F::LowerRoman}[i % 3], ")");
    case ListPresetKind::Outline: {
      constexpr std::array<NumFormat, 5> kOutline = {F::UpperRoman, F::UpperLetter, F::Decimal, F::LowerLetter,
                                                     F::LowerRoman};
      return numbered_level(i, i < kOutline.size() ? kOutline[i] : F::Decimal, ".");
    }
    case ListPresetKind::UpperLetter:
      return numbered_level(i, std::array{F::UpperLetter, F::LowerLetter, F::LowerRoman}[i % 3], ".");
    case ListPresetKind::LowerLetter:
      return numbered_level(i, std::array{F::LowerLetter, F::LowerRoman, F::Decimal}[i % 3], ")");
    case ListPresetKind::LowerLetterDot:
      return numbered_level(i, std::array{F::LowerLetter, F::LowerRoman, F::Decimal}[i % 3], ".");
    case ListPresetKind::LowerRoman:
      return numbered_level(i, std::array{F::LowerRoman, F::LowerLetter, F::Decimal}[i % 3], ".");
    case ListPresetKind::Legal: {
      Level level;
      level.format = F::Decimal;
      level.text.clear();
      for (std::size_t k = 1; k <= i + 1; ++k) level.text += placeholder(k, ".");
      level.indent = 18 + 25 * f(i);
      level.hanging = 18 + 7 * f(i);
      return level;
    }
    case ListPresetKind::Ganada:
    case ListPresetKind::GanadaParen:
    case ListPresetKind::Chosung:
    case ListPresetKind::KoreanCounting:
    case ListPresetKind::Circled:
    case ListPresetKind::KoreanOfficial: return korean_level(i, preset.kind);
  }
  return Level{};
}

}  // namespace

Level bullet_level(std::size_t index, char32_t bullet) {
  Level level;
  level.text = base::encode_utf8(bullet);
  level.format = F::Bullet;
  level.indent = 36 * f(index + 1);
  level.hanging = 18;
  if (bullet == 0x2022 || bullet == 0x25CB || bullet == 0x25AA)
    level.chr.font = "Arial";
  else if (bullet >= 0x80 && bullet != 0x2013)
    level.chr.font = "Segoe UI Symbol";
  return level;
}

std::pair<NumFormat, std::string> korean_cycle_level(std::size_t index, std::pair<NumFormat, std::string_view> level0) {
  KoreanPair pair{level0.first, level0.second};
  if (index > 0) {
    std::size_t p = 0;
    for (std::size_t k = 0; k < kKoreanCycle.size(); ++k) {
      if (kKoreanCycle[k].format == level0.first && kKoreanCycle[k].tmpl == level0.second) {
        p = k;
        break;
      }
    }
    pair = kKoreanCycle[(p + index) % kKoreanCycle.size()];
  }
  const std::string n = std::to_string(index + 1);
  std::string text;
  for (char c : pair.tmpl) {
    if (c == '%')
      text += "%" + n;
    else
      text += c;
  }
  return {pair.format, text};
}

std::vector<Level> list_preset_levels(const ListPreset& preset, std::size_t first, std::size_t last) {
  std::vector<Level> levels;
  for (std::size_t i = first; i < last; ++i) levels.push_back(preset_level(preset, i));
  return levels;
}

std::optional<ListPreset> list_preset_from_name(std::string_view name) {
  for (const auto& p : kPresetNames)
    if (p.name == name) return ListPreset{p.kind, 0};
  const auto ch = base::decode_utf8(name, 0);
  if (ch.length > 0 && ch.valid && ch.length == name.size()) return ListPreset{ListPresetKind::CustomBullet, ch.code_point};
  return std::nullopt;
}

}  // namespace inkwright::doc
