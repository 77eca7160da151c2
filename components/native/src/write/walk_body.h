// What a walk file compiles: the walk of each record of its family for every
// output. Only the walk_*.cpp files include this.
#pragma once

#include "write/describe_records.h"
#include "write/describe_values.h"
#include "write/walked_records.h"

namespace inkwright::native {

template <class Out, class T>
void put_walked(Out& out, const T& v) {
  put_inline(out, v);
}

}  // namespace inkwright::native

// One output per file: a family's walks for all four outputs in one file took
// minutes to compile.
#define INKWRIGHT_NATIVE_INSTANTIATE_ONE(Out, T) template void put_walked<Out, T>(Out&, const T&);
#define INKWRIGHT_NATIVE_WALK_PRETTY(T) INKWRIGHT_NATIVE_INSTANTIATE_ONE(::inkwright::native::PrettyOut, T)
#define INKWRIGHT_NATIVE_WALK_COMPACT(T) INKWRIGHT_NATIVE_INSTANTIATE_ONE(::inkwright::native::CompactOut, T)
#define INKWRIGHT_NATIVE_WALK_WRITER(T) INKWRIGHT_NATIVE_INSTANTIATE_ONE(::inkwright::base::JsonWriter, T)
#define INKWRIGHT_NATIVE_WALK_VALUE(T) INKWRIGHT_NATIVE_INSTANTIATE_ONE(::inkwright::native::ValueOut, T)
