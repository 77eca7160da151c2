// Readers of the small records and names that commands take as arguments
// from JSON values: document positions, caret positions inside equations, and
// the names of measurement units, wrap styles and shape kinds.
#include <doc/drawing.h>
#include <doc/math.h>
#include <doc/pos.h>

#include "read/read_walk_props.h"
#include "write/describe_values.h"

namespace inkwright::native {

using namespace std::string_view_literals;

template <>
struct Names<Unit> {
  static constexpr std::array names = {"inches"sv, "centimeters"sv, "millimeters"sv, "points"sv, "picas"sv};
};

namespace read {

template <>
struct ReadDescribe<doc::Pos> {
  using R = doc::Pos;
  static constexpr auto fields =
      doc::FieldList{doc::field("story", &R::story), doc::field("path", &R::path), doc::field("off", &R::off)};
};
template <>
struct ReadRules<doc::Pos> {
  static constexpr std::string_view name = "Pos";
  static constexpr FieldRule rules[] = {required("story"), required("path"), named_int("off", "usize", Absent::Required)};
};

template <>
struct ReadDescribe<doc::MathPos> {
  using R = doc::MathPos;
  static constexpr auto fields = doc::FieldList{doc::field("path", &R::path), doc::field("off", &R::off)};
};
template <>
struct ReadRules<doc::MathPos> {
  static constexpr std::string_view name = "MathPos";
  static constexpr FieldRule rules[] = {named_int("off", "usize")};
};

/// "body", or {"part": id}; {"body": null} names the body too.
template <>
struct ReadSpecial<doc::StoryRef> {
  static constexpr bool kReadSpecial = true;
  static constexpr std::array kNames = {"body"sv, "part"sv};

  template <class C>
  static Status select(C& c, std::string_view name, std::size_t& out) {
    auto i = match_name(kNames, name);
    if (!i) return fail_here(c, base::json_unknown_variant(name, kNames));
    out = *i;
    return {};
  }

  template <class C>
  static Status read(C& c, doc::StoryRef& out) {
    std::size_t i = 0;
    switch (c.json.peek_value()) {
      case JsonPeek::String: {
        auto s = c.json.read_string(c.text);
        if (!s) return fail(c, std::move(s.error()));
        if (auto st = select(c, *s, i); !st) return st;
        // A part without its id says too little to stand for any story.
        if (i == 1) return fail_here(c, base::json_invalid_type("unit variant", "newtype variant"));
        out = doc::StoryRef::body();
        return {};
      }
      case JsonPeek::Object: {
        std::string_view key;
        if (auto st = open_name_object(c, key); !st) return st;
        if (auto st = select(c, key, i); !st) return st;
        if (i == 0) {
          if (auto st = read_unit_content(c); !st) return st;
          out = doc::StoryRef::body();
        } else {
          std::uint32_t id = 0;
          if (auto st = read_int(c, id); !st) return st;
          out = doc::StoryRef::of_part(id);
        }
        return close_name_object(c);
      }
      case JsonPeek::End: return fail_eof_value(c);
      default: return fail_not_name(c);
    }
  }
};

}  // namespace read

namespace {

/// A name read as a command gives it: the name alone, or an object whose one
/// member is the name with null as its value.
template <class E>
HeldRead<E> name_from_value(base::JsonValue value) {
  const BufferedValue held = buffer_value(std::move(value));
  return read::read_held<E>(held, read::kValueRules);
}

}  // namespace

HeldRead<Unit> unit_from_value(base::JsonValue value) { return name_from_value<Unit>(std::move(value)); }
HeldRead<doc::WrapKind> wrap_from_value(base::JsonValue value) {
  return name_from_value<doc::WrapKind>(std::move(value));
}
HeldRead<doc::ShapeKind> shape_kind_from_value(base::JsonValue value) {
  return name_from_value<doc::ShapeKind>(std::move(value));
}

}  // namespace inkwright::native

NATIVE_READ_HELD(doc::Pos, pos)
NATIVE_READ_HELD(doc::MathPos, math_pos)
