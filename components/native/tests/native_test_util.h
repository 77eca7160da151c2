// Helpers of the native format tests: a record written in each text form, and
// the pretty text stripped of its layout white space.
#pragma once

#include <string>
#include <string_view>

#include <base/json_writer.h>

#include "write/describe_records.h"
#include <native/record_writer.h>
#include <native/value_out.h>

namespace inkwright::native_test {

template <class T>
std::string pretty(const T& v) {
  std::string s;
  base::JsonWriter w(s, base::JsonStyle::Pretty);
  native::put(w, v);
  return s;
}

template <class T>
std::string compact(const T& v) {
  std::string s;
  base::JsonWriter w(s, base::JsonStyle::Compact);
  native::put(w, v);
  return s;
}

template <class T>
base::JsonValue value(const T& v) {
  native::ValueOut out;
  native::put(out, v);
  return out.take();
}

/// The text without the white space that stands outside strings.
inline std::string strip_layout(std::string_view text) {
  std::string out;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      out.push_back(c);
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == ' ' || c == '\n') continue;
    if (c == '"') in_string = true;
    out.push_back(c);
  }
  return out;
}

}  // namespace inkwright::native_test
