// Locates Hunspell pairs on disk and decodes them to UTF-8.
#include "proof/dictionary_files.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <mutex>
#include <shared_mutex>
#include <system_error>

#include "base/unicode.h"
#include "proof/language_modules.h"
#include "proof/user_words.h"

namespace inkwright::proof {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 67108864;
constexpr std::size_t kCodePageWindow = 8192;

std::shared_mutex g_folder_lock;
std::optional<std::filesystem::path> g_folder;

bool is_regular(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) && !ec;
}

using ByteTable = std::array<char32_t, 128>;

// The upper half of a single-byte code page, taken from ICU's converter once.
ByteTable upper_half(const char* name) {
  ByteTable table{};
  UErrorCode status = U_ZERO_ERROR;
  UConverter* conv = ucnv_open(name, &status);
  for (int b = 0; b < 128; ++b) {
    table[static_cast<std::size_t>(b)] = base::kReplacementChar;
    if (U_FAILURE(status) || !conv) continue;
    char byte = static_cast<char>(0x80 + b);
    const char* src = &byte;
    UErrorCode err = U_ZERO_ERROR;
    ucnv_reset(conv);
    UChar32 cp = ucnv_getNextUChar(conv, &src, src + 1, &err);
    if (U_SUCCESS(err) && cp != 0x1A && cp >= 0) table[static_cast<std::size_t>(b)] = static_cast<char32_t>(cp);
  }
  if (conv) ucnv_close(conv);
  return table;
}

std::string decode_single_byte(std::string_view bytes, const ByteTable& table, unsigned first_mapped) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    char32_t cp = b < first_mapped ? char32_t{b} : table[b - 0x80u];
    base::append_utf8(out, cp);
  }
  return out;
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string encoding_name(std::string_view aff_bytes) {
  std::string head = base::sanitize_utf8(aff_bytes.substr(0, std::min(aff_bytes.size(), kCodePageWindow)));
  std::string_view text = head;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    if (line.ends_with('\r')) line.remove_suffix(1);
    while (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    if (line.starts_with("SET ")) {
      std::string_view name = line.substr(4);
      while (!name.empty()) {
        auto c = base::decode_utf8(name, 0);
        if (!base::is_white_space(c.code_point)) break;
        name.remove_prefix(c.length);
      }
      while (!name.empty()) {
        auto c = base::decode_utf8_before(name, name.size());
        if (!base::is_white_space(c.code_point)) break;
        name.remove_suffix(c.length);
      }
      return std::string(name);
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return "UTF-8";
}

std::string display(const std::filesystem::path& p) { return p.string(); }

}  // namespace

void set_dictionaries_folder(std::optional<std::filesystem::path> folder) {
  {
    std::unique_lock lock(g_folder_lock);
    g_folder = std::move(folder);
  }
  clear_load_failures();
  bump_proofing_generation();
}

std::vector<std::filesystem::path> find_dictionary_dirs_from(const base::EnvLookup& env,
                                                             const std::vector<std::filesystem::path>& system_dirs) {
  std::vector<std::filesystem::path> dirs;
  {
    std::shared_lock lock(g_folder_lock);
    if (g_folder) dirs.push_back(*g_folder);
  }
  if (auto v = env("INKWRIGHT_DICTIONARIES"); v && !v->empty()) dirs.emplace_back(*v);
  if (auto profile = base::profile_dir_from(env)) {
    dirs.push_back(*profile / "dictionaries");
    dirs.push_back(*profile / "hunspell");
  }
  dirs.insert(dirs.end(), system_dirs.begin(), system_dirs.end());
  return dirs;
}

std::vector<std::filesystem::path> find_dictionary_dirs() {
  return find_dictionary_dirs_from([](const char* name) { return base::env_var(name); },
                                   {"/usr/share/hunspell", "/usr/share/myspell"});
}

std::optional<DictionaryPair> find_dictionary_pair(const std::filesystem::path& folder,
                                                   const std::vector<std::string>& candidates) {
  for (const auto& name : candidates) {
    DictionaryPair pair{folder / (name + ".aff"), folder / (name + ".dic")};
    if (is_regular(pair.aff) && is_regular(pair.dic)) return pair;
  }
  return std::nullopt;
}

std::optional<DictionaryPair> locate_dictionary_in(const std::vector<std::filesystem::path>& dirs,
                                                   const std::vector<std::string>& candidates) {
  for (const auto& dir : dirs) {
    if (auto pair = find_dictionary_pair(dir, candidates)) return pair;
  }
  return std::nullopt;
}

std::optional<DictionaryPair> locate_dictionary(const std::vector<std::string>& candidates) {
  return locate_dictionary_in(find_dictionary_dirs(), candidates);
}

std::expected<std::string, std::string> read_dictionary_file(const std::filesystem::path& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::unexpected(display(path) + ": " + ec.message());
  if (size > kMaxFileBytes) return std::unexpected(display(path) + ": too large (" + std::to_string(size) + " bytes)");
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(display(path) + ": cannot be opened");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::unexpected(display(path) + ": read error");
  return bytes;
}

std::expected<std::pair<std::string, std::string>, std::string> decode_dictionary_texts(std::string_view aff_bytes,
                                                                                        std::string_view dic_bytes) {
  const std::string name = upper_ascii(encoding_name(aff_bytes));
  if (name == "UTF-8" || name == "UTF8") {
    const std::pair<std::string_view, const char*> files[] = {{aff_bytes, ".aff"}, {dic_bytes, ".dic"}};
    for (auto [bytes, label] : files) {
      std::size_t ok = base::valid_utf8_prefix(bytes);
      if (ok != bytes.size())
        return std::unexpected(std::string(label) + ": not UTF-8: invalid byte sequence at byte offset " +
                               std::to_string(ok));
    }
    return std::pair{std::string(aff_bytes), std::string(dic_bytes)};
  }
  if (name == "ISO8859-1" || name == "ISO-8859-1") {
    static const ByteTable latin1 = [] {
      ByteTable t{};
      for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<char32_t>(0x80 + i);
      return t;
    }();
    return std::pair{decode_single_byte(aff_bytes, latin1, 0x100), decode_single_byte(dic_bytes, latin1, 0x100)};
  }
  const ByteTable* table = nullptr;
  unsigned first_mapped = 0x80;
  if (name == "ISO8859-2" || name == "ISO-8859-2") {
    static const ByteTable t = upper_half("ISO-8859-2");
    table = &t;
    first_mapped = 0xA0;
  } else if (name == "KOI8-R" || name == "KOI8R") {
    static const ByteTable t = upper_half("KOI8-R");
    table = &t;
  } else if (name == "CP1251" || name == "WINDOWS-1251" || name == "MICROSOFT-CP1251") {
    static const ByteTable t = [] {
      ByteTable u = upper_half("windows-1251");
      u[0x98 - 0x80] = base::kReplacementChar;
      return u;
    }();
    table = &t;
  } else {
    return std::unexpected("unsupported encoding " + name);
  }
  return std::pair{decode_single_byte(aff_bytes, *table, first_mapped),
                   decode_single_byte(dic_bytes, *table, first_mapped)};
}

std::expected<HunspellDict, std::string> load_hunspell_dictionary(const std::filesystem::path& aff,
                                                                  const std::filesystem::path& dic) {
  auto aff_bytes = read_dictionary_file(aff);
  if (!aff_bytes) return std::unexpected(std::move(aff_bytes.error()));
  auto dic_bytes = read_dictionary_file(dic);
  if (!dic_bytes) return std::unexpected(std::move(dic_bytes.error()));
  auto texts = decode_dictionary_texts(*aff_bytes, *dic_bytes);
  if (!texts) return std::unexpected(std::move(texts.error()));
  aff_bytes->clear();
  dic_bytes->clear();
  std::string note = "Hunspell dictionary " + display(dic);
  return parse_hunspell(texts->first, texts->second, {note});
}

}  // namespace inkwright::proof
