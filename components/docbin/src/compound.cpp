// The compound file through libgsf: opened from memory, streams read whole.
#include <glib-object.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <mutex>

#include "internal.h"

namespace inkwright::docbin::detail {

namespace {
void ensure_gsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}
struct Unref {
  void operator()(gpointer object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <class T>
using GPtr = std::unique_ptr<T, Unref>;
}  // namespace

struct CompoundFile::Impl {
  GPtr<GsfInput> input;
  GPtr<GsfInfile> root;
};

CompoundFile::CompoundFile(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
CompoundFile::CompoundFile(CompoundFile&&) noexcept = default;
CompoundFile& CompoundFile::operator=(CompoundFile&&) noexcept = default;
CompoundFile::~CompoundFile() = default;

std::expected<CompoundFile, std::string> CompoundFile::open(View bytes) {
  if (bytes.empty()) return std::unexpected(std::string("the file is empty"));
  ensure_gsf();
  auto impl = std::make_unique<Impl>();
  impl->input.reset(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
  if (!impl->input) return std::unexpected(std::string("cannot wrap the bytes"));
  GError* error = nullptr;
  impl->root.reset(gsf_infile_msole_new(impl->input.get(), &error));
  if (!impl->root) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : "not an OLE2 file";
    if (error != nullptr) g_error_free(error);
    return std::unexpected(text);
  }
  if (error != nullptr) g_error_free(error);
  return CompoundFile(std::move(impl));
}

std::optional<Bytes> CompoundFile::read_stream(std::string_view name, std::uint64_t limit,
                                               std::uint64_t* too_long) const {
  const std::string owned(name);
  GPtr<GsfInput> child(gsf_infile_child_by_name(m_impl->root.get(), owned.c_str()));
  if (!child) return std::nullopt;
  if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) return std::nullopt;
  const gsf_off_t size = gsf_input_size(child.get());
  if (size < 0) return std::nullopt;
  if (static_cast<std::uint64_t>(size) > limit) {
    if (too_long != nullptr) *too_long = static_cast<std::uint64_t>(size);
    return std::nullopt;
  }
  Bytes out(static_cast<std::size_t>(size));
  if (size > 0 && gsf_input_read(child.get(), static_cast<std::size_t>(size), out.data()) == nullptr) {
    return std::nullopt;
  }
  return out;
}

}  // namespace inkwright::docbin::detail
