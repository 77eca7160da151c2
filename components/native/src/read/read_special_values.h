// Readers of the small values whose native form is not a plain record:
// colours, byte buffers, single characters and line spacings, with the pieces
// of a name's object form that other hand-written readers share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <base/unicode.h>
#include <doc/colour.h>
#include <doc/para_props.h>
#include <doc/shared.h>

#include "read/read_core.h"

namespace inkwright::native::read {

inline constexpr std::string_view kRgbExpect = "`[r, g, b]`, `RRGGBB` or `#RRGGBB`";
inline constexpr std::string_view kColorTextExpect = "`auto`, `RRGGBB` or `#RRGGBB`";
inline constexpr std::string_view kBytesExpect = "base64 text or an array of bytes";
inline constexpr std::string_view kLineSpacingExpect = "adjacently tagged enum LineSpacing";
inline constexpr std::string_view kAnyFormMessage = "data did not match any variant of untagged enum AnyForm";

/// An `Rgb` from a value read whole (the value of a colour object's "Rgb"):
/// the message of the failure, if any.
[[nodiscard]] std::expected<doc::Rgb, std::string> rgb_from_value(const base::JsonValue& value);
/// A `Color`: automatic or an `Rgb`, from a value read whole.
[[nodiscard]] std::expected<doc::Color, std::string> color_from_value(const base::JsonValue& value);
/// The text of a value read whole, for a second reading: in every object the
/// keys that name a tagged record's variant come first.
[[nodiscard]] std::string value_text_tag_first(const base::JsonValue& value);

/// [r, g, b] of three bytes, or six hexadecimal digits with an optional "#".
template <class C>
Status read_rgb(C& c, doc::Rgb& out) {
  switch (c.json.peek_value()) {
    case JsonPeek::Array: {
      if (auto open = c.json.begin_array(); !open) return fail(c, std::move(open.error()));
      std::array<std::uint8_t, 3> v{};
      for (std::size_t i = 0; i < 3; ++i) {
        auto more = c.json.array_step(i == 0);
        if (!more) return fail(c, std::move(more.error()));
        if (!*more) return fail_here(c, base::json_invalid_length(i, kRgbExpect));
        if (auto st = read_int(c, v[i]); !st) return st;
      }
      auto more = c.json.array_step(false);
      if (!more) return fail(c, std::move(more.error()));
      if (*more) {
        if (auto skipped = c.json.skip_value(); !skipped) return fail(c, std::move(skipped.error()));
        return fail_here(c, base::json_invalid_length(4, kRgbExpect));
      }
      out = doc::Rgb{v[0], v[1], v[2]};
      return {};
    }
    case JsonPeek::String: {
      auto s = c.json.read_string(c.text);
      if (!s) return fail(c, std::move(s.error()));
      if (auto rgb = doc::color_from_hex(*s)) {
        out = *rgb;
        return {};
      }
      return fail_here(c, base::json_invalid_value(base::json_found_string(*s), kRgbExpect));
    }
    case JsonPeek::End: return fail_eof_value(c);
    default: return fail_type(c, kRgbExpect);
  }
}

template <>
struct ReadSpecial<doc::Rgb> {
  static constexpr bool kReadSpecial = true;
  template <class C>
  static Status read(C& c, doc::Rgb& out) {
    return read_rgb(c, out);
  }
};

/// The run colour: the value is read whole first, so that its text and
/// object forms can be told apart; its errors stand after it.
template <>
struct ReadSpecial<doc::Color> {
  static constexpr bool kReadSpecial = true;
  template <class C>
  static Status read(C& c, doc::Color& out) {
    auto value = c.json.read_value();
    if (!value) return fail(c, std::move(value.error()));
    auto color = color_from_value(*value);
    if (!color) return fail_here(c, std::move(color.error()));
    out = *color;
    return {};
  }
};

/// A byte buffer of the media maps: base64 text or an array of bytes.
template <>
struct ReadSpecial<doc::Shared<std::vector<std::uint8_t>>> {
  static constexpr bool kReadSpecial = true;
  template <class C>
  static Status read(C& c, doc::Shared<std::vector<std::uint8_t>>& out) {
    switch (c.json.peek_value()) {
      case JsonPeek::String: {
        auto s = c.json.read_string(c.text);
        if (!s) return fail(c, std::move(s.error()));
        auto bytes = base64_decode_strict(*s);
        if (!bytes) return fail_here(c, std::string(c.rules().base64_prefix) + bytes.error());
        out = doc::Shared<std::vector<std::uint8_t>>(std::move(*bytes));
        return {};
      }
      case JsonPeek::Array: {
        std::vector<std::uint8_t> bytes;
        if (auto st = read_list(c, bytes); !st) return st;
        out = doc::Shared<std::vector<std::uint8_t>>(std::move(bytes));
        return {};
      }
      case JsonPeek::End: return fail_eof_value(c);
      default: return fail_type(c, kBytesExpect);
    }
  }
};

/// One character, written as a string that holds exactly it.
template <>
struct ReadSpecial<char32_t> {
  static constexpr bool kReadSpecial = true;
  template <class C>
  static Status read(C& c, char32_t& out) {
    if (c.json.peek_value() != JsonPeek::String) return fail_type(c, "a character");
    auto s = c.json.read_string(c.text);
    if (!s) return fail(c, std::move(s.error()));
    const base::Utf8Char ch = base::decode_utf8(*s, 0);
    if (ch.length == 0 || !ch.valid || ch.length != s->size())
      return fail_here(c, base::json_invalid_value(base::json_found_string(*s), "a character"));
    out = ch.code_point;
    return {};
  }
};

/// Where a name was expected and neither a string nor an object stands: the
/// text reader finds no value it can take there; a held value says what it is.
template <class C>
Status fail_not_name(C& c) {
  if constexpr (C::kHeld)
    return fail_type(c, "string or map");
  else
    return fail(c, c.json.error_at_next("expected value"));
}

/// The close of a name's one-key object form: "}" and nothing else.
template <class C>
Status close_name_object(C& c) {
  if constexpr (C::kHeld) {
    auto more = c.json.object_step(false);
    if (!more) return fail(c, std::move(more.error()));
    return {};
  } else {
    const int close = c.json.skip_ws();
    if (close == -1) return fail(c, c.json.error_at_end("EOF while parsing an object"));
    if (close != '}') return fail(c, c.json.error_at_next("expected value"));
    c.json.bump();
    c.json.leave_level();
    return {};
  }
}

/// The opening of a name's object form, up to its key: the key, or an error
/// (on text "expected value" for an empty object; a held object must have
/// exactly one member).
template <class C>
Status open_name_object(C& c, std::string_view& key) {
  if (auto open = c.json.begin_object(); !open) return fail(c, std::move(open.error()));
  if constexpr (C::kHeld) {
    if (c.json.open_map().size() != 1)
      return fail_here(c, base::json_invalid_value(base::kJsonFoundMap, "map with a single key"));
  } else {
    if (c.json.skip_ws() == '}') return fail(c, c.json.error_at_next("expected value"));
  }
  auto more = c.json.object_step(true);
  if (!more) return fail(c, std::move(more.error()));
  auto read = c.json.read_key(c.key);
  if (!read) return fail(c, std::move(read.error()));
  key = *read;
  return {};
}

/// The content of a variant without any: null (or, where the road allows
/// it, an empty object).
template <class C>
Status read_unit_content(C& c) {
  if constexpr (C::kHeld) {
    const BufferedValue* v = c.json.pending();
    if (c.rules().unit_takes_empty_map && v && v->kind() == BufferedValue::Kind::Map && v->as_map().empty())
      return check(c, c.json.skip_value());
  }
  if (c.json.peek_value() != JsonPeek::Null) return fail_type(c, "unit");
  return check(c, c.json.read_null());
}

/// A line spacing: {"rule": name, "value": number} in either key order, or
/// [rule, value].
template <>
struct ReadSpecial<doc::LineSpacing> {
  static constexpr bool kReadSpecial = true;

  template <class C>
  static Status value_from(C& c, const base::JsonValue& held, float& out) {
    auto d = held.as_f64();
    if (!d) return fail_here(c, base::json_invalid_type(base::json_found(held), "f32"));
    const auto f = static_cast<float>(*d);
    if (!std::isfinite(f)) return fail_here(c, "number out of range");
    out = f;
    return {};
  }

  template <class C>
  static Status read(C& c, doc::LineSpacing& out) {
    switch (c.json.peek_value()) {
      case JsonPeek::Object: {
        if (auto open = c.json.begin_object(); !open) return fail(c, std::move(open.error()));
        std::optional<doc::LineSpacing::Rule> rule;
        std::optional<float> value;
        std::optional<base::JsonValue> held;
        for (bool first = true;; first = false) {
          auto more = c.json.object_step(first);
          if (!more) return fail(c, std::move(more.error()));
          if (!*more) break;
          auto key = c.json.read_key(c.key);
          if (!key) return fail(c, std::move(key.error()));
          if (*key == "rule") {
            if (rule) return fail_here(c, base::json_duplicate_field("rule"));
            doc::LineSpacing::Rule r{};
            if (auto st = read_enum(c, r); !st) return st;
            rule = r;
            if (held) {
              float v = 0;
              if (auto st = value_from(c, *held, v); !st) return st;
              value = v;
            }
          } else if (*key == "value") {
            if (value || held) return fail_here(c, base::json_duplicate_field("value"));
            if (rule) {
              float v = 0;
              if (auto st = read_float(c, v); !st) return st;
              value = v;
            } else {
              auto v = c.json.read_value();
              if (!v) return fail(c, std::move(v.error()));
              held = std::move(*v);
            }
          } else if (auto skipped = c.json.skip_value(); !skipped) {
            return fail(c, std::move(skipped.error()));
          }
        }
        if (!rule) return fail_here(c, base::json_missing_field("rule"));
        if (!value) return fail_here(c, base::json_missing_field("value"));
        out = doc::LineSpacing{*rule, *value};
        return {};
      }
      case JsonPeek::Array: {
        if (auto open = c.json.begin_array(); !open) return fail(c, std::move(open.error()));
        auto more = c.json.array_step(true);
        if (!more) return fail(c, std::move(more.error()));
        if (!*more) return fail_here(c, base::json_invalid_length(0, kLineSpacingExpect));
        std::size_t rule = 0;
        if (auto st = read_tag(c, doc::kLineSpacingRuleNames, rule); !st) return st;
        more = c.json.array_step(false);
        if (!more) return fail(c, std::move(more.error()));
        if (!*more) return fail_here(c, base::json_invalid_length(1, kLineSpacingExpect));
        float v = 0;
        if (auto st = read_float(c, v); !st) return st;
        if (auto end = c.json.array_end(); !end) return fail(c, std::move(end.error()));
        out = doc::LineSpacing{static_cast<doc::LineSpacing::Rule>(rule), v};
        return {};
      }
      case JsonPeek::End: return fail_eof_value(c);
      default: return fail_type(c, kLineSpacingExpect);
    }
  }
};

}  // namespace inkwright::native::read
