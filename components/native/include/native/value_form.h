// The JSON value form of one record: the record walk on the value back end.
#pragma once

#include <base/json.h>

#include <native/record_writer.h>
#include <native/value_out.h>

namespace inkwright::native {

template <class T>
base::JsonValue to_value(const T& v) {
  ValueOut out;
  put(out, v);
  return out.take();
}

}  // namespace inkwright::native
