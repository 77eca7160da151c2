// Theme font references of runs and the language-to-script rule that picks
// the complex-script theme font.
#include <array>

#include "docx/ooxml_values.h"
#include "docx/read_props.h"

namespace inkwright::docx {
namespace {

constexpr std::string_view kFallbackCsFont = "Times New Roman";

constexpr std::array<std::string_view, 36> kScripts = {
    "Arab", "Armn", "Beng", "Cans", "Cher", "Cyrl", "Deva", "Ethi", "Geor", "Grek", "Gujr", "Guru",
    "Hang", "Hans", "Hant", "Hebr", "Jpan", "Khmr", "Knda", "Laoo", "Latn", "Mlym", "Mong", "Mymr",
    "Orya", "Sinh", "Syrc", "Taml", "Telu", "Tfng", "Thaa", "Thai", "Tibt", "Uigh", "Viet", "Yiii"};

bool iequals(std::string_view a, std::string_view b) { return ascii_lower(a) == ascii_lower(b); }

std::vector<std::string_view> split_subtags(std::string_view tag) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= tag.size(); ++i) {
    if (i == tag.size() || tag[i] == '-' || tag[i] == '_') {
      out.push_back(tag.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> resolve_theme_font(const DocxReadContext& ctx, std::string_view reference) {
  const bool major = reference.size() >= 5 && reference.starts_with("major");
  const std::string& latin = major ? ctx.major_latin : ctx.minor_latin;
  if (reference.ends_with("Bidi")) {
    if (!ctx.bidi_script) return std::string(kFallbackCsFont);
    std::string candidate;
    if (*ctx.bidi_script == "Latn") {
      candidate = latin;
    } else {
      for (const auto& f : major ? ctx.major_scripts : ctx.minor_scripts) {
        if (f.script == *ctx.bidi_script) {
          candidate = f.typeface;
          break;
        }
      }
    }
    if (!candidate.empty()) return candidate;
    const std::string& cs = major ? ctx.major_cs : ctx.minor_cs;
    if (!cs.empty()) return cs;
    return std::string(kFallbackCsFont);
  }
  if (latin.empty()) return std::nullopt;
  return latin;
}

std::string_view script_for_language(std::string_view tag) {
  const auto subtags = split_subtags(tag);
  for (const auto sub : subtags)
    for (const auto script : kScripts)
      if (iequals(sub, script)) return script;
  const std::string primary = ascii_lower(subtags.empty() ? tag : subtags.front());
  const auto any_subtag = [&](std::initializer_list<std::string_view> wanted) {
    for (const auto sub : subtags)
      for (const auto w : wanted)
        if (iequals(sub, w)) return true;
    return false;
  };
  struct Entry {
    std::string_view lang;
    std::string_view script;
  };
  static constexpr Entry kTable[] = {
      {"ar", "Arab"}, {"fa", "Arab"}, {"ur", "Arab"}, {"ps", "Arab"}, {"sd", "Arab"}, {"ckb", "Arab"},
      {"prs", "Arab"}, {"ug", "Uigh"}, {"vi", "Viet"}, {"he", "Hebr"}, {"yi", "Hebr"}, {"dv", "Thaa"},
      {"th", "Thai"}, {"hi", "Deva"}, {"mr", "Deva"}, {"ne", "Deva"}, {"sa", "Deva"}, {"kok", "Deva"},
      {"bn", "Beng"}, {"as", "Beng"}, {"gu", "Gujr"}, {"or", "Orya"}, {"ta", "Taml"}, {"te", "Telu"},
      {"kn", "Knda"}, {"ml", "Mlym"}, {"si", "Sinh"}, {"lo", "Laoo"}, {"km", "Khmr"}, {"bo", "Tibt"},
      {"my", "Mymr"}, {"am", "Ethi"}, {"ti", "Ethi"}, {"iu", "Cans"}, {"ii", "Yiii"}, {"ka", "Geor"},
      {"hy", "Armn"}, {"el", "Grek"}, {"ja", "Jpan"}, {"ko", "Hang"}, {"syr", "Syrc"}, {"chr", "Cher"},
  };
  if (primary == "pa") return any_subtag({"pk"}) ? "Arab" : "Guru";
  if (primary == "zh") return any_subtag({"hk", "mo", "tw"}) ? "Hant" : "Hans";
  for (const auto& e : kTable)
    if (e.lang == primary) return e.script;
  return "Latn";
}

}  // namespace inkwright::docx
