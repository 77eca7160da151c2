// Helpers of the reader tests: one record read from a text on either road
// (the stream road through a tiny buffer, so that values straddle refills),
// with nothing but white space allowed after it.
#pragma once

#include <expected>
#include <sstream>
#include <string>
#include <string_view>

#include <base/json_reader.h>

#include "read/read_walk.h"

namespace inkwright::native_test {

enum class Road { Slice, Stream };
inline constexpr Road kRoads[] = {Road::Slice, Road::Stream};

inline const char* road_name(Road road) { return road == Road::Slice ? "slice" : "stream"; }

template <class T, class C>
std::expected<T, base::JsonReadError> read_top(C& c) {
  T value{};
  if (!native::read::read_value(c, value) || !native::read::check(c, c.json.finish()))
    return std::unexpected(std::move(c.error));
  return value;
}

template <class T>
std::expected<T, base::JsonReadError> read_as(Road road, std::string_view text) {
  if (road == Road::Slice) {
    native::read::SliceCtx c(base::JsonSliceSource{text});
    return read_top<T>(c);
  }
  std::istringstream in{std::string(text)};
  native::read::StreamCtx c(base::JsonStreamSource::from_istream(in, 3));
  return read_top<T>(c);
}

/// The error's text, or "ok".
template <class T>
std::string outcome(const std::expected<T, base::JsonReadError>& r) {
  return r ? std::string("ok") : r.error().text();
}

}  // namespace inkwright::native_test
