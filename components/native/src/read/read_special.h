// Readers of the values inside drawings and stories whose native form is not
// a plain record: line dashes, path segments, shape fills and the tagged
// block, inline object and equation node.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <doc/block.h>
#include <doc/drawing.h>
#include <doc/inline_object.h>
#include <doc/math.h>

#include "read/read_core.h"
#include "read/read_rules.h"
#include "read/read_special_values.h"

namespace inkwright::native::read {

/// A preset dash by name, or {"custom": [[dash, gap], ...]}.
template <>
struct ReadSpecial<doc::LineDash> {
  static constexpr bool kReadSpecial = true;
  template <class C>
  static Status read(C& c, doc::LineDash& out) {
    switch (c.json.peek_value()) {
      case JsonPeek::String: {
        out = doc::LineDash{};
        return read_enum(c, out.style);
      }
      case JsonPeek::Object: {
        std::string_view key;
        if (auto st = open_name_object(c, key); !st) return st;
        doc::DashStyle style{};
        if (auto st = match_enum(c, key, style); !st) return st;
        out = doc::LineDash{style, {}};
        if (style == doc::DashStyle::Custom) {
          if (auto st = read_value(c, out.custom); !st) return st;
        } else if (auto st = read_unit_content(c); !st) {
          return st;
        }
        return close_name_object(c);
      }
      case JsonPeek::End: return fail_eof_value(c);
      default: return fail_not_name(c);
    }
  }
};

/// "close", or {"move": [x, y]}, {"line": [x, y]}, {"cubic": [six numbers]}.
template <>
struct ReadSpecial<doc::PathSeg> {
  static constexpr bool kReadSpecial = true;
  static constexpr std::array kNames = {"move"sv, "line"sv, "cubic"sv, "close"sv};
  static constexpr std::array kVariants = {"tuple variant PathSeg::Move"sv, "tuple variant PathSeg::Line"sv,
                                           "tuple variant PathSeg::Cubic"sv};

  template <class C, std::size_t N>
  static Status read_numbers(C& c, std::array<float, N>& out, std::string_view variant) {
    if (c.json.peek_value() != JsonPeek::Array) return fail_type(c, variant);
    if (auto open = c.json.begin_array(); !open) return fail(c, std::move(open.error()));
    for (std::size_t i = 0; i < N; ++i) {
      auto more = c.json.array_step(i == 0);
      if (!more) return fail(c, std::move(more.error()));
      if (!*more)
        return fail_here(c, base::json_invalid_length(i, std::string(variant) + " with " + std::to_string(N) + " elements"));
      if (auto st = read_float(c, out[i]); !st) return st;
    }
    return check(c, c.json.array_end());
  }

  template <class C>
  static Status read(C& c, doc::PathSeg& out) {
    switch (c.json.peek_value()) {
      case JsonPeek::String: {
        auto s = c.json.read_string(c.text);
        if (!s) return fail(c, std::move(s.error()));
        auto i = match_name(kNames, *s);
        if (!i) return fail_here(c, base::json_unknown_variant(*s, kNames));
        if (*i != 3) return fail_here(c, base::json_invalid_type("unit variant", kVariants[*i]));
        out = doc::PathClose{};
        return {};
      }
      case JsonPeek::Object: {
        std::string_view key;
        if (auto st = open_name_object(c, key); !st) return st;
        auto i = match_name(kNames, key);
        if (!i) return fail_here(c, base::json_unknown_variant(key, kNames));
        Status st;
        switch (*i) {
          case 0: {
            std::array<float, 2> p{};
            st = read_numbers(c, p, kVariants[0]);
            out = doc::PathMove{p[0], p[1]};
            break;
          }
          case 1: {
            std::array<float, 2> p{};
            st = read_numbers(c, p, kVariants[1]);
            out = doc::PathLine{p[0], p[1]};
            break;
          }
          case 2: {
            doc::PathCubic cubic;
            st = read_numbers(c, cubic.pts, kVariants[2]);
            out = cubic;
            break;
          }
          default:
            st = read_unit_content(c);
            out = doc::PathClose{};
            break;
        }
        if (!st) return st;
        return close_name_object(c);
      }
      case JsonPeek::End: return fail_eof_value(c);
      default: return fail_not_name(c);
    }
  }
};

/// A shape fill: a bare colour is an opaque solid fill; otherwise an object
/// tagged by "type" ("solid" or "gradient"). The value is read whole and each
/// form tried on it; when none fits, one message says so.
template <>
struct ReadSpecial<doc::Fill> {
  static constexpr bool kReadSpecial = true;
  template <class C>
  static Status read(C& c, doc::Fill& out) {
    auto value = c.json.read_value();
    if (!value) return fail(c, std::move(value.error()));
    if (value->is_array() || value->is_string()) {
      if (auto rgb = rgb_from_value(*value)) {
        out = doc::SolidFill{*rgb, 0.0f};
        return {};
      }
    }
    if (value->is_array() || value->is_object()) {
      const std::string text = value_text_tag_first(*value);
      SliceCtx again(base::JsonSliceSource(text), c.json.remaining_depth());
      FillForm form;
      if (read_tagged(again, form, tag_info<FillForm>()) && check(again, again.json.finish())) {
        if (auto* solid = std::get_if<doc::SolidFill>(&form))
          out = *solid;
        else
          out = doc::Shared<doc::Gradient>(std::move(std::get<doc::Gradient>(form)));
        return {};
      }
    }
    return fail_here(c, std::string(kAnyFormMessage));
  }
};

/// A story block, tagged by "kind".
template <>
struct ReadSpecial<doc::Block> {
  static constexpr bool kReadSpecial = true;
  static constexpr std::array kTags = {"para"sv, "table"sv};
  static constexpr std::array kRecords = {"Paragraph"sv, "Table"sv};
  template <class C>
  static Status read(C& c, doc::Block& out) {
    static constexpr TagInfo kInfo{"kind", kTags, {}, kRecords, "internally tagged enum Block"};
    return read_tagged(c, out.v, kInfo);
  }
};

template <>
struct ReadSpecial<doc::InlineObject> {
  static constexpr bool kReadSpecial = true;
  template <class C>
  static Status read(C& c, doc::InlineObject& out) {
    return read_tagged(c, out.v, tag_info<doc::InlineObject::Value>());
  }
};

template <>
struct ReadSpecial<doc::MNode> {
  static constexpr bool kReadSpecial = true;
  template <class C>
  static Status read(C& c, doc::MNode& out) {
    return read_tagged(c, out.v, tag_info<doc::MNode::Value>());
  }
};

}  // namespace inkwright::native::read
