// The non-template pieces of native reading: name matching, the strict base64
// decoder with its messages, colours from values read whole, and the texts a
// tagged record is read again from.
#include <array>
#include <cctype>
#include <string>

#include "read/read_walk_props.h"

namespace inkwright::native::read {

std::string RecordName::text() const {
  if (family.empty()) return std::string(name);
  std::string out = "variant ";
  out += family;
  out += "::";
  if (!name.empty()) {
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    out += name.substr(1);
  }
  return out;
}

std::optional<std::size_t> match_name(std::span<const std::string_view> names, std::string_view text) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return i;
  return std::nullopt;
}

std::optional<std::size_t> match_name(const NameTable& table, std::string_view text) {
  if (auto i = match_name(table.names, text)) return i;
  for (const auto& [alias, value] : table.aliases)
    if (alias == text) return value;
  return std::nullopt;
}

std::string unknown_name(const NameTable& table, std::string_view text) {
  return base::json_unknown_variant(text, table.listed.empty() ? table.names : table.listed);
}

template <class C>
Status read_name(C& c, const NameTable& table, std::size_t& out) {
  auto match = [&](std::string_view text) -> Status {
    auto i = match_name(table, text);
    if (!i) return fail_here(c, unknown_name(table, text));
    out = *i;
    return {};
  };
  if constexpr (C::kHeld) {
    switch (c.json.peek_value()) {
      case JsonPeek::String: {
        auto s = c.json.read_string(c.text);
        if (!s) return fail(c, std::move(s.error()));
        return match(*s);
      }
      case JsonPeek::Object: {
        std::string_view key;
        if (auto st = open_name_object(c, key); !st) return st;
        if (auto m = match(key); !m) return m;
        if (auto st = read_unit_content(c); !st) return st;
        return close_name_object(c);
      }
      default: return fail_not_name(c);
    }
  } else {
    switch (c.json.peek_value()) {
      case JsonPeek::End: return fail_eof_value(c);
      case JsonPeek::String: {
        auto s = c.json.read_string(c.text);
        if (!s) return fail(c, std::move(s.error()));
        return match(*s);
      }
      case JsonPeek::Object: {
        if (auto open = c.json.begin_object(); !open) return fail(c, std::move(open.error()));
        if (c.json.skip_ws() == '}') return fail(c, c.json.error_at_next("expected value"));
        auto more = c.json.object_step(true);
        if (!more) return fail(c, std::move(more.error()));
        auto key = c.json.read_key(c.key);
        if (!key) return fail(c, std::move(key.error()));
        if (auto m = match(*key); !m) return m;
        if (c.json.peek_value() != JsonPeek::Null) return fail_type(c, "unit");
        if (auto n = c.json.read_null(); !n) return fail(c, std::move(n.error()));
        const int close = c.json.skip_ws();
        if (close == -1) return fail(c, c.json.error_at_end("EOF while parsing an object"));
        if (close != '}') return fail(c, c.json.error_at_next("expected value"));
        c.json.bump();
        c.json.leave_level();
        return {};
      }
      default: return fail(c, c.json.error_at_next("expected value"));
    }
  }
}

template <class C>
Status read_tag(C& c, std::span<const std::string_view> names, std::size_t& out) {
  if (c.json.peek_value() != JsonPeek::String) return fail_type(c, "variant identifier");
  auto s = c.json.read_string(c.text);
  if (!s) return fail(c, std::move(s.error()));
  auto i = match_name(names, *s);
  if (!i) return fail_here(c, base::json_unknown_variant(*s, names));
  out = *i;
  return {};
}

template Status read_name(SliceCtx&, const NameTable&, std::size_t&);
template Status read_name(StreamCtx&, const NameTable&, std::size_t&);
template Status read_name(TreeCtx&, const NameTable&, std::size_t&);
template Status read_tag(SliceCtx&, std::span<const std::string_view>, std::size_t&);
template Status read_tag(StreamCtx&, std::span<const std::string_view>, std::size_t&);
template Status read_tag(TreeCtx&, std::span<const std::string_view>, std::size_t&);

namespace {

constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> kDecode = [] {
  std::array<std::uint8_t, 256> t{};
  t.fill(kInvalid);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
  return t;
}();

std::string invalid_symbol(std::size_t offset, unsigned char byte) {
  return "Invalid symbol " + std::to_string(byte) + ", offset " + std::to_string(offset) + ".";
}

}  // namespace

// Whole groups of four first (any "=" there is a stray symbol); the last
// group, complete or not, then settles padding, length and the unused bits.
std::expected<std::vector<std::uint8_t>, std::string> base64_decode_strict(std::string_view text) {
  std::vector<std::uint8_t> out;
  if (text.empty()) return out;
  const std::size_t rem = text.size() % 4;
  if (rem == 1) {
    const auto last = static_cast<unsigned char>(text.back());
    if (last != '=' && kDecode[last] == kInvalid) return std::unexpected(invalid_symbol(text.size() - 1, last));
  }
  const std::size_t body = rem == 0 ? text.size() - 4 : text.size() - rem;
  out.reserve(text.size() / 4 * 3 + 3);
  for (std::size_t i = 0; i < body; i += 4) {
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      const std::uint8_t v = kDecode[b];
      if (v == kInvalid) return std::unexpected(invalid_symbol(i + k, b));
      group = (group << 6) | v;
    }
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    out.push_back(static_cast<std::uint8_t>(group >> 8));
    out.push_back(static_cast<std::uint8_t>(group));
  }
  std::array<std::uint8_t, 4> morsels{};
  std::size_t count = 0;
  std::size_t padding = 0;
  std::size_t first_padding = 0;
  unsigned char last_symbol = 0;
  for (std::size_t k = body; k < text.size(); ++k) {
    const auto b = static_cast<unsigned char>(text[k]);
    const std::size_t in_group = k - body;
    if (b == '=') {
      if (in_group < 2) return std::unexpected(invalid_symbol(k, b));
      if (padding == 0) first_padding = k;
      ++padding;
      continue;
    }
    if (padding > 0) return std::unexpected(invalid_symbol(first_padding, '='));
    const std::uint8_t v = kDecode[b];
    if (v == kInvalid) return std::unexpected(invalid_symbol(k, b));
    last_symbol = b;
    morsels[count++] = v;
  }
  if (count < 2) return std::unexpected("Invalid input length: " + std::to_string(body + count));
  if ((padding + count) % 4 != 0) return std::unexpected(std::string("Invalid padding"));
  const std::uint32_t bits = (std::uint32_t{morsels[0]} << 26) | (std::uint32_t{morsels[1]} << 20) |
                             (std::uint32_t{morsels[2]} << 14) | (std::uint32_t{morsels[3]} << 8);
  const std::size_t bytes = count * 6 / 8;
  const std::uint32_t unused = ~std::uint32_t{0} >> (bytes * 8);
  if ((bits & unused) != 0)
    return std::unexpected("Invalid last symbol " + std::to_string(last_symbol) + ", offset " +
                           std::to_string(body + count - 1) + ".");
  for (std::size_t k = 0; k < bytes; ++k) out.push_back(static_cast<std::uint8_t>(bits >> (24 - 8 * k)));
  return out;
}

namespace {

// Where a key goes in an object written for a second reading: the keys that
// name the variant of a tagged record first. A record tagged by "type" or
// "t" may have a field "kind" of its own (a shape's kind, a fraction's), and
// no record tagged by "kind" has a "type" or "t", so that order always puts
// the tag in front.
int key_rank(std::string_view key) {
  if (key == "t") return 0;
  if (key == "type") return 1;
  if (key == "kind") return 2;
  return 3;
}

// Compact text of a value whose objects list tag keys first, so that a tagged
// record inside is read straight through again rather than gathered anew.
void append_value_text(std::string& text, const base::JsonValue& value) {
  if (const base::JsonArray* a = value.as_array()) {
    text += '[';
    for (std::size_t i = 0; i < a->size(); ++i) {
      if (i > 0) text += ',';
      append_value_text(text, (*a)[i]);
    }
    text += ']';
    return;
  }
  const base::JsonObject* object = value.as_object();
  if (!object) {
    text += base::to_json_text(value);
    return;
  }
  text += '{';
  bool first = true;
  for (int rank = 0; rank < 4; ++rank) {
    for (const auto& [key, member] : *object) {
      if (key_rank(key) != rank) continue;
      if (!first) text += ',';
      first = false;
      text += base::to_json_text(base::JsonValue(key));
      text += ':';
      append_value_text(text, member);
    }
  }
  text += '}';
}

}  // namespace

std::string value_text_tag_first(const base::JsonValue& value) {
  std::string text;
  append_value_text(text, value);
  return text;
}

std::expected<doc::Rgb, std::string> rgb_from_value(const base::JsonValue& value) {
  if (const std::string* s = value.as_string()) {
    if (auto rgb = doc::color_from_hex(*s)) return *rgb;
    return std::unexpected(base::json_invalid_value(base::json_found_string(*s), kRgbExpect));
  }
  const base::JsonArray* a = value.as_array();
  if (!a) return std::unexpected(base::json_invalid_type(base::json_found(value), kRgbExpect));
  if (a->size() < 3) return std::unexpected(base::json_invalid_length(a->size(), kRgbExpect));
  if (a->size() > 3) return std::unexpected(base::json_invalid_length(4, kRgbExpect));
  std::array<std::uint8_t, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) {
    const base::JsonValue& e = (*a)[i];
    if (!e.is_integer()) return std::unexpected(base::json_invalid_type(base::json_found(e), "u8"));
    auto u = e.as_u64();
    if (!u || *u > 255) return std::unexpected(base::json_invalid_value(base::json_found(e), "u8"));
    v[i] = static_cast<std::uint8_t>(*u);
  }
  return doc::Rgb{v[0], v[1], v[2]};
}

std::expected<doc::Color, std::string> color_from_value(const base::JsonValue& value) {
  if (const std::string* s = value.as_string()) {
    if (auto color = doc::color_from_str(*s)) return *color;
    return std::unexpected(base::json_invalid_value(base::json_found_string(*s), kColorTextExpect));
  }
  const base::JsonObject* object = value.as_object();
  if (!object) return std::unexpected(base::json_invalid_type(base::json_found(value), "string or map"));
  if (object->size() != 1)
    return std::unexpected(base::json_invalid_value(base::kJsonFoundMap, "map with a single key"));
  const auto& [key, content] = *object->begin();
  if (key == "Auto") {
    if (!content.is_null()) return std::unexpected(base::json_invalid_type(base::json_found(content), "unit"));
    return doc::Color::automatic();
  }
  if (key == "Rgb") {
    auto rgb = rgb_from_value(content);
    if (!rgb) return std::unexpected(std::move(rgb.error()));
    return doc::Color::from_rgb(*rgb);
  }
  static constexpr std::array kNames = {"Auto"sv, "Rgb"sv};
  return std::unexpected(base::json_unknown_variant(key, kNames));
}

template <class C>
Status fail_type(C& c, std::string_view what) {
  auto found = c.json.read_found();
  if (!found) return fail(c, std::move(found.error()));
  return fail_here(c, base::json_invalid_type(*found, what));
}

INKWRIGHT_READ_SCALARS(, SliceCtx)
INKWRIGHT_READ_SCALARS(, StreamCtx)
INKWRIGHT_READ_SCALARS(, TreeCtx)

template <class C>
Status read_list_of(C& c, void* list, ElementFn<C> element) {
  if (c.json.peek_value() != JsonPeek::Array) return fail_type(c, "a sequence");
  if (auto open = c.json.begin_array(); !open) return fail(c, std::move(open.error()));
  for (bool first = true;; first = false) {
    auto more = c.json.array_step(first);
    if (!more) return fail(c, std::move(more.error()));
    if (!*more) return {};
    if (auto st = element(c, list); !st) return st;
  }
}

template Status read_list_of(SliceCtx&, void*, ElementFn<SliceCtx>);
template Status read_list_of(StreamCtx&, void*, ElementFn<StreamCtx>);
template Status read_list_of(TreeCtx&, void*, ElementFn<TreeCtx>);

template <class C>
Status read_record_of(C& c, void* rec, const RecordTable<C>& table, RecordName name, void (*reset)(void*)) {
  switch (c.json.peek_value()) {
    case JsonPeek::Object:
      if (auto open = c.json.begin_object(); !open) return fail(c, std::move(open.error()));
      reset(rec);
      return read_members_of(c, rec, table, true, {});
    case JsonPeek::Array:
      if (auto open = c.json.begin_array(); !open) return fail(c, std::move(open.error()));
      reset(rec);
      return read_elements_of(c, rec, table, name, true);
    case JsonPeek::End: return fail_eof_value(c);
    default: return fail_type(c, name.expectation());
  }
}

template Status read_record_of(SliceCtx&, void*, const RecordTable<SliceCtx>&, RecordName, void (*)(void*));
template Status read_record_of(StreamCtx&, void*, const RecordTable<StreamCtx>&, RecordName, void (*)(void*));
template Status read_record_of(TreeCtx&, void*, const RecordTable<TreeCtx>&, RecordName, void (*)(void*));

template <class C>
Status read_members_of(C& c, void* rec, const RecordTable<C>& table, bool first, std::string_view reserved) {
  const std::size_t n = table.keys.size();
  std::uint64_t seen = 0;
  for (;; first = false) {
    auto more = c.json.object_step(first);
    if (!more) return fail(c, std::move(more.error()));
    if (!*more) break;
    auto key = c.json.read_key(c.key);
    if (!key) return fail(c, std::move(key.error()));
    if (!reserved.empty() && *key == reserved) return fail_here(c, base::json_duplicate_field(reserved));
    const auto index = match_name(table.keys, *key);
    if (!index) {
      if (auto skipped = c.json.skip_value(); !skipped) return fail(c, std::move(skipped.error()));
      continue;
    }
    const std::uint64_t bit = std::uint64_t{1} << *index;
    if (seen & bit) return fail_here(c, base::json_duplicate_field(table.keys[*index]));
    seen |= bit;
    if (auto st = table.fields[*index](c, rec); !st) return st;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (!(seen & (std::uint64_t{1} << i)) && table.absent[i] == Absent::Required)
      return fail_here(c, base::json_missing_field(table.keys[i]));
  if (table.finish) table.finish(rec);
  return {};
}

template <class C>
Status read_elements_of(C& c, void* rec, const RecordTable<C>& table, RecordName name, bool first) {
  const std::size_t n = table.keys.size();
  for (std::size_t i = 0; i < n; ++i, first = false) {
    auto more = c.json.array_step(first);
    if (!more) return fail(c, std::move(more.error()));
    if (!*more) {
      // The array ended: the fields from here on take their defaults, unless
      // one of them must be given.
      for (std::size_t j = i; j < n; ++j)
        if (table.absent[j] != Absent::Default)
          return fail_here(c, base::json_invalid_length(j, base::json_struct_expectation(name.text(), n)));
      if (table.finish) table.finish(rec);
      return {};
    }
    if (auto st = table.fields[i](c, rec); !st) return st;
  }
  if (auto end = c.json.array_end(); !end) return fail(c, std::move(end.error()));
  if (table.finish) table.finish(rec);
  return {};
}

namespace {

/// Restores the road's rules when the rest of a tagged record is read.
struct RulesScope {
  TreeReader& reader;
  const RoadRules* saved;
  ~RulesScope() { reader.set_rules(saved); }
};

}  // namespace

/// A tagged record held whole: the members are walked once for the tag (a
/// second tag is refused), then the other members (or the elements after the
/// tag) are read as the variant, by the buffered rules on every road.
Status read_tagged_held(TreeCtx& c, void* variant, const TagInfo& info, std::span<const AltFn<TreeCtx>> alternatives) {
  std::size_t tag = 0;
  bool object_form = false;
  switch (c.json.peek_value()) {
    case JsonPeek::Object: {
      if (auto open = c.json.begin_object(); !open) return fail(c, std::move(open.error()));
      const BufferedMap& members = c.json.open_map();
      std::optional<std::size_t> at;
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].first != info.key) continue;
        if (at) return fail_here(c, base::json_duplicate_field(info.key));
        at = i;
        c.json.take_member(i);
        if (auto st = read_tag(c, info.tags, tag); !st) return st;
      }
      if (!at) return fail_here(c, base::json_missing_field(info.key));
      c.json.hide_member(*at);
      object_form = true;
      break;
    }
    case JsonPeek::Array: {
      if (auto open = c.json.begin_array(); !open) return fail(c, std::move(open.error()));
      auto more = c.json.array_step(true);
      if (!more) return fail(c, std::move(more.error()));
      if (!*more) return fail_here(c, base::json_missing_field(info.key));
      if (auto st = read_tag(c, info.tags, tag); !st) return st;
      c.json.rebase();
      break;
    }
    default: return fail_type(c, info.expectation);
  }
  RulesScope scope{c.json, c.json.set_rules(&kBufferedRules)};
  return alternatives[tag](c, variant, info, object_form);
}

template <class C>
Status read_tagged_of(C& c, void* variant, const TagInfo& info, std::span<const AltFn<C>> alternatives,
                      std::span<const AltFn<TreeCtx>> again) {
  if constexpr (C::kHeld) return read_tagged_held(c, variant, info, alternatives);
  switch (c.json.peek_value()) {
    case JsonPeek::Object: {
      if (auto open = c.json.begin_object(); !open) return fail(c, std::move(open.error()));
      auto more = c.json.object_step(true);
      if (!more) return fail(c, std::move(more.error()));
      if (!*more) return fail_here(c, base::json_missing_field(info.key));
      auto key = c.json.read_key(c.key);
      if (!key) return fail(c, std::move(key.error()));
      if (*key == info.key) {
        std::size_t tag = 0;
        if (auto st = read_tag(c, info.tags, tag); !st) return st;
        return alternatives[tag](c, variant, info, true);
      }
      // The tag comes later: gather the members, then read them held.
      BufferedMap members;
      bool tagged = false;
      for (;;) {
        if (*key == info.key) {
          if (tagged) return fail_here(c, base::json_duplicate_field(info.key));
          tagged = true;
        }
        std::string name(*key);
        auto value = buffer_text_value(c.json, c.text);
        if (!value) return fail(c, std::move(value.error()));
        members.emplace_back(std::move(name), std::move(*value));
        more = c.json.object_step(false);
        if (!more) return fail(c, std::move(more.error()));
        if (!*more) break;
        key = c.json.read_key(c.key);
        if (!key) return fail(c, std::move(key.error()));
      }
      if (!tagged) return fail_here(c, base::json_missing_field(info.key));
      const BufferedValue held(std::move(members));
      TreeCtx second(TreeSource{&held, &kBufferedRules}, c.json.remaining_depth());
      if (!read_tagged_held(second, variant, info, again)) {
        JsonReadError e = std::move(second.error);
        e.line = c.json.line();
        e.column = c.json.column();
        return fail(c, std::move(e));
      }
      return {};
    }
    case JsonPeek::Array: {
      if (auto open = c.json.begin_array(); !open) return fail(c, std::move(open.error()));
      auto more = c.json.array_step(true);
      if (!more) return fail(c, std::move(more.error()));
      if (!*more) return fail_here(c, base::json_missing_field(info.key));
      std::size_t tag = 0;
      if (auto st = read_tag(c, info.tags, tag); !st) return st;
      return alternatives[tag](c, variant, info, false);
    }
    case JsonPeek::End: return fail_eof_value(c);
    default: return fail_type(c, info.expectation);
  }
}

template Status read_tagged_of(SliceCtx&, void*, const TagInfo&, std::span<const AltFn<SliceCtx>>,
                               std::span<const AltFn<TreeCtx>>);
template Status read_tagged_of(StreamCtx&, void*, const TagInfo&, std::span<const AltFn<StreamCtx>>,
                               std::span<const AltFn<TreeCtx>>);
template Status read_tagged_of(TreeCtx&, void*, const TagInfo&, std::span<const AltFn<TreeCtx>>,
                               std::span<const AltFn<TreeCtx>>);

template Status read_members_of(SliceCtx&, void*, const RecordTable<SliceCtx>&, bool, std::string_view);
template Status read_members_of(StreamCtx&, void*, const RecordTable<StreamCtx>&, bool, std::string_view);
template Status read_members_of(TreeCtx&, void*, const RecordTable<TreeCtx>&, bool, std::string_view);
template Status read_elements_of(SliceCtx&, void*, const RecordTable<SliceCtx>&, RecordName, bool);
template Status read_elements_of(StreamCtx&, void*, const RecordTable<StreamCtx>&, RecordName, bool);
template Status read_elements_of(TreeCtx&, void*, const RecordTable<TreeCtx>&, RecordName, bool);

NATIVE_READ_DEFINE(doc::Rgb)

}  // namespace inkwright::native::read
