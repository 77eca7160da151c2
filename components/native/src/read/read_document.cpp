// The document record and the recovery snapshot envelope, and the two entry
// points: `.json` bytes read where they lie, snapshots read through a stream.
#include <native/native_read.h>

#include "read/read_walk.h"

namespace inkwright::native {

namespace read {

NATIVE_READ_DEFINE(doc::Document)
NATIVE_READ_DEFINE(Snapshot)

namespace {

/// One top record, then nothing but white space.
template <class C, class T>
std::expected<T, base::JsonReadError> read_top(C& c) {
  T value{};
  if (!read_value(c, value) || !check(c, c.json.finish())) return std::unexpected(std::move(c.error));
  return value;
}

}  // namespace

}  // namespace read

std::expected<doc::Document, base::JsonReadError> read_document_json(std::string_view bytes) {
  read::SliceCtx c(base::JsonSliceSource{bytes});
  return read::read_top<read::SliceCtx, doc::Document>(c);
}

std::expected<Snapshot, base::JsonReadError> read_snapshot_json(base::JsonStreamSource source) {
  // The reading state owns the source: it ends, and releases the source,
  // when this call returns, whatever the outcome.
  read::StreamCtx c(std::move(source));
  return read::read_top<read::StreamCtx, Snapshot>(c);
}

}  // namespace inkwright::native

NATIVE_READ_HELD(doc::Document, document)
NATIVE_READ_HELD(doc::Source, source)
