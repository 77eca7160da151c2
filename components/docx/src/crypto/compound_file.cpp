// Compound-file reading and writing through libgsf.
#include "crypto/compound_file.h"

#include <glib-object.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace inkwright::docx::detail {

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

std::string take_error(GError* error, const char* fallback) {
  if (error == nullptr) return fallback;
  std::string text = error->message != nullptr ? error->message : fallback;
  g_error_free(error);
  return text;
}

std::string output_error(GsfOutput* out, const char* fallback) {
  const GError* error = out != nullptr ? gsf_output_error(out) : nullptr;
  return error != nullptr && error->message != nullptr ? error->message : fallback;
}

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

}  // namespace

bool has_compound_signature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 8 && std::equal(bytes.begin(), bytes.begin() + 8, kSignature);
}

struct CompoundReader::Impl {
  GPtr<GsfInput> input;
  GPtr<GsfInfile> root;
  [[nodiscard]] GsfInput* child(std::string_view path) const;
};

CompoundReader::CompoundReader(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
CompoundReader::CompoundReader(CompoundReader&&) noexcept = default;
CompoundReader& CompoundReader::operator=(CompoundReader&&) noexcept = default;
CompoundReader::~CompoundReader() = default;

std::expected<CompoundReader, std::string> CompoundReader::open(
    std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::unexpected(std::string("the file is empty"));
  ensure_gsf();
  auto impl = std::make_unique<Impl>();
  impl->input.reset(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()),
                                         FALSE));
  if (!impl->input) return std::unexpected(std::string("cannot wrap the bytes"));
  GError* error = nullptr;
  impl->root.reset(gsf_infile_msole_new(impl->input.get(), &error));
  if (!impl->root) return std::unexpected(take_error(error, "not an OLE2 file"));
  if (error != nullptr) g_error_free(error);
  return CompoundReader(std::move(impl));
}

// Looks up a path of names separated by '/' below the root.
GsfInput* CompoundReader::Impl::child(std::string_view path) const {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    names.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::vector<const char*> pointers;
  for (const std::string& name : names) pointers.push_back(name.c_str());
  pointers.push_back(nullptr);
  return gsf_infile_child_by_aname(root.get(), pointers.data());
}

CompoundEntryKind CompoundReader::kind(std::string_view path) const {
  GPtr<GsfInput> child(m_impl->child(path));
  if (!child) return CompoundEntryKind::Missing;
  // A compound-file child that is a storage reports its child count; a
  // stream reports -1.
  if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
    return CompoundEntryKind::Storage;
  }
  return CompoundEntryKind::Stream;
}

std::expected<std::vector<std::uint8_t>, CompoundReadError> CompoundReader::read_stream(
    std::string_view path, std::uint64_t limit) const {
  GPtr<GsfInput> child(m_impl->child(path));
  if (!child) {
    return std::unexpected(CompoundReadError{CompoundReadError::Kind::Unreadable, "no such stream"});
  }
  if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
    return std::unexpected(CompoundReadError{CompoundReadError::Kind::Unreadable, "it is a storage"});
  }
  const gsf_off_t size = gsf_input_size(child.get());
  if (size < 0) {
    return std::unexpected(CompoundReadError{CompoundReadError::Kind::Unreadable, "unknown size"});
  }
  if (static_cast<std::uint64_t>(size) > limit) {
    return std::unexpected(CompoundReadError{CompoundReadError::Kind::TooLarge, {}});
  }
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size));
  constexpr std::size_t kChunk = 1 << 16;
  std::size_t done = 0;
  while (done < out.size()) {
    const std::size_t n = std::min(kChunk, out.size() - done);
    if (gsf_input_read(child.get(), n, out.data() + done) == nullptr) {
      return std::unexpected(CompoundReadError{CompoundReadError::Kind::Unreadable,
                                               "the stream's sectors can't be read"});
    }
    done += n;
  }
  return out;
}

std::expected<std::vector<std::uint8_t>, std::string> write_compound_file(
    std::span<const CompoundEntry> entries) {
  ensure_gsf();
  GPtr<GsfOutput> sink(gsf_output_memory_new());
  if (!sink) return std::unexpected(std::string("cannot create the output"));
  GPtr<GsfOutfile> root(gsf_outfile_msole_new_full(sink.get(), 512, 64));
  if (!root) return std::unexpected(std::string("cannot create the compound file"));

  // Storages by their joined path, closed children-first at the end.
  std::map<std::string, GPtr<GsfOutfile>> storages;
  std::vector<std::string> created;
  auto close_storages = [&]() -> std::expected<void, std::string> {
    std::string failure;
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
      GsfOutput* out = GSF_OUTPUT(storages[*it].get());
      if (!gsf_output_is_closed(out) && !gsf_output_close(out) && failure.empty()) {
        failure = output_error(out, "closing a storage failed");
      }
    }
    if (!failure.empty()) return std::unexpected(failure);
    return {};
  };

  for (const CompoundEntry& entry : entries) {
    if (entry.path.empty()) continue;
    GsfOutfile* parent = root.get();
    std::string joined;
    const std::size_t storage_count = entry.storage ? entry.path.size() : entry.path.size() - 1;
    for (std::size_t i = 0; i < storage_count; ++i) {
      joined += '/';
      joined += entry.path[i];
      auto found = storages.find(joined);
      if (found == storages.end()) {
        GsfOutput* made = gsf_outfile_new_child(parent, entry.path[i].c_str(), TRUE);
        if (made == nullptr) {
          (void)close_storages();
          return std::unexpected("cannot create the storage " + entry.path[i]);
        }
        found = storages.emplace(joined, GPtr<GsfOutfile>(GSF_OUTFILE(made))).first;
        created.push_back(joined);
      }
      parent = found->second.get();
    }
    if (entry.storage) continue;
    GPtr<GsfOutput> stream(gsf_outfile_new_child(parent, entry.path.back().c_str(), FALSE));
    if (!stream) {
      (void)close_storages();
      return std::unexpected("cannot create the stream " + entry.path.back());
    }
    const bool wrote = entry.data.empty() ||
                       gsf_output_write(stream.get(), entry.data.size(), entry.data.data());
    if (!wrote || !gsf_output_close(stream.get())) {
      std::string text = output_error(stream.get(), "writing a stream failed");
      (void)close_storages();
      return std::unexpected(text);
    }
  }
  if (auto closed = close_storages(); !closed) return std::unexpected(closed.error());
  if (!gsf_output_close(GSF_OUTPUT(root.get()))) {
    return std::unexpected(output_error(GSF_OUTPUT(root.get()), "finishing the file failed"));
  }
  const gsf_off_t size = gsf_output_size(sink.get());
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
  if (size < 0 || (size > 0 && data == nullptr)) {
    return std::unexpected(std::string("the compound file is empty"));
  }
  return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace inkwright::docx::detail
