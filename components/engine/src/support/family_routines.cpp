// Small routines of the command families.
#include <engine/family_routines.h>

#include <array>

#include <base/ascii.h>
#include <base/unicode.h>
#include <doc/document.h>
#include <doc/style_sheet.h>
#include <doc/walks.h>

namespace inkwright::engine {

namespace {

constexpr char32_t kObjectChar = 0xFFFC;

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<char32_t> char_code(std::string_view digits) {
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  char32_t value = 0;
  for (char c : digits) {
    const int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(d);
  }
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  if (is_control(value) || value == kObjectChar) return std::nullopt;
  return value;
}

// The script group a two-letter code belongs to, empty for none.
std::string_view script_group(std::string_view code) {
  struct Member {
    std::string_view code;
    std::string_view group;
  };
  static constexpr std::array<Member, 24> kMembers = {{
      {"ru", "ru"}, {"uk", "ru"}, {"be", "ru"}, {"bg", "ru"}, {"sr", "ru"}, {"mk", "ru"}, {"kk", "ru"},
      {"ky", "ru"}, {"mn", "ru"}, {"tg", "ru"}, {"el", "el"}, {"ar", "ar"}, {"fa", "ar"}, {"ur", "ar"},
      {"ps", "ar"}, {"ku", "ar"}, {"sd", "ar"}, {"ug", "ar"}, {"he", "he"}, {"yi", "he"}, {"th", "th"},
      {"ko", "ko"}, {"ja", "ja"}, {"zh", "zh"},
  }};
  for (const Member& member : kMembers)
    if (member.code == code) return member.group;
  return {};
}

std::string without_spaces_and_underscores(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '_') out.push_back(c);
  return out;
}

}  // namespace

std::size_t prefix_len_before_object(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t walked = 0; walked < count && at < text.size(); ++walked) {
    const auto ch = base::decode_utf8(text, at);
    if (ch.code_point == kObjectChar) break;
    at += ch.length;
  }
  return at;
}

std::optional<std::pair<std::size_t, char32_t>> hex_code_before(std::string_view text, std::size_t end,
                                                                std::span<const std::size_t> starts) {
  if (end > text.size()) return std::nullopt;
  for (std::size_t i = starts.size(); i-- > 0;) {
    std::size_t start = starts[i];
    if (start >= end) continue;
    if (start != 0 && !base::is_char_boundary(text, start)) continue;
    const auto value = char_code(text.substr(start, end - start));
    if (!value) continue;
    if (start >= 2 && (text[start - 2] == 'U' || text[start - 2] == 'u') && text[start - 1] == '+') start -= 2;
    return std::pair{start, *value};
  }
  return std::nullopt;
}

std::optional<doc::Path> last_path_inside(std::span<const doc::Path> paths, const doc::Path& prefix) {
  for (std::size_t i = paths.size(); i-- > 0;) {
    const doc::Path& path = paths[i];
    if (path.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin())) return path;
  }
  return std::nullopt;
}

doc::Pos paragraph_unit_end(const doc::Document& document, const doc::Pos& pos, std::uint64_t off) {
  if (auto next = doc::next_paragraph_path(document, pos.story, pos.path)) {
    const bool same_parent = !pos.path.empty() && next->size() == pos.path.size() &&
                             std::equal(pos.path.begin(), pos.path.end() - 1, next->begin());
    if (same_parent) return doc::Pos{pos.story, std::move(*next), 0};
  }
  return doc::Pos{pos.story, pos.path, off};
}

std::string next_move_name(std::uint32_t& counter, const std::set<std::string>* used) {
  while (true) {
    std::string name = "move" + std::to_string(counter);
    ++counter;
    if (!used || !used->contains(name)) return name;
  }
}

void clear_revision_marks(doc::CharProps& props, InsertionMark insertion, DeletionMark deletion) {
  if (insertion == InsertionMark::Clear) props.ins.reset();
  if (deletion == DeletionMark::Clear) props.del.reset();
}

void clear_style(doc::ParaProps& props) { props.style.reset(); }

void clear_style(doc::CharProps& props) { props.style.reset(); }

void clear_char_formatting(doc::CharProps& props) {
  doc::CharProps kept;
  kept.style = std::move(props.style);
  kept.lang = std::move(props.lang);
  kept.no_proof = props.no_proof;
  kept.rtl = props.rtl;
  kept.link = std::move(props.link);
  kept.ins = props.ins;
  kept.del = props.del;
  kept.fmt_change = std::move(props.fmt_change);
  props = std::move(kept);
}

void clear_para_formatting(doc::ParaProps& props) {
  doc::ParaProps kept;
  kept.style = std::move(props.style);
  kept.numbering = std::move(props.numbering);
  kept.num_change = std::move(props.num_change);
  kept.fmt_change = std::move(props.fmt_change);
  props = std::move(kept);
}

bool style_name_taken(const doc::StyleSheet& styles, std::string_view id, std::string_view name) {
  for (const doc::Style& style : styles.styles)
    if (style.id != id && base::ascii_iequals(style.name, name)) return true;
  return false;
}

std::optional<std::string> map_style_id(std::string_view source_id, const doc::StyleSheet& source,
                                        const doc::StyleSheet& target,
                                        const std::map<std::string, std::string>& id_map) {
  if (auto mapped = id_map.find(std::string(source_id)); mapped != id_map.end()) return mapped->second;
  const doc::Style* found = nullptr;
  for (const doc::Style& style : source.styles) {
    if (style.id == source_id) {
      found = &style;
      break;
    }
  }
  if (!found) return std::nullopt;
  for (const doc::Style& style : target.styles)
    if (base::ascii_iequals(style.name, found->name)) return style.id;
  return std::nullopt;
}

std::optional<std::string> match_merge_field(std::span<const std::string> fields,
                                             std::span<const std::string> aliases) {
  for (const std::string& field : fields) {
    const std::string bare = without_spaces_and_underscores(field);
    for (const std::string& alias : aliases)
      if (base::ascii_iequals(bare, alias)) return field;
  }
  return std::nullopt;
}

bool script_matches_language(std::string_view script, std::string_view language) {
  std::string primary(language.substr(0, language.find('-')));
  for (char& c : primary) c = base::ascii_lower(c);
  const std::string_view script_of_voice = script_group(script);
  const std::string_view script_of_language = script_group(primary);
  if (script_of_voice == script_of_language) return true;
  return script == "zh" && (script_of_language == "ja" || script_of_language == "ko");
}

}  // namespace inkwright::engine
