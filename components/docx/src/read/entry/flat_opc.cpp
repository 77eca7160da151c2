// Flat OPC packages: one XML document whose children are the package's parts,
// XML inline or binary in base64.
#include "docx/flat_opc.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "docx/reader.h"
#include "docx/xml_reader.h"
#include "docx/xml_writer.h"

namespace inkwright::docx {
namespace {

constexpr std::string_view kPkgNs = "http://schemas.microsoft.com/office/2006/xmlPackage";
constexpr std::string_view kWord2003Ns = "http://schemas.microsoft.com/office/word/2003/wordml";
constexpr std::uint64_t kMaxPart = 268'435'456;
constexpr std::uint64_t kMaxTotal = 536'870'912;
constexpr std::size_t kMaxDepth = 260;
constexpr std::size_t kMaxParts = 20'000;
constexpr std::size_t kMaxElements = 8'000'002;
constexpr std::size_t kMaxSniffEvents = 10'000;

bool ascii_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

std::pair<std::string_view, std::string_view> split_name(std::string_view q) {
  auto colon = q.find(':');
  if (colon == std::string_view::npos) return {{}, q};
  return {q.substr(0, colon), q.substr(colon + 1)};
}

// Local name when the element's namespace is the package namespace.
std::optional<std::string_view> pkg_local(const XmlPullReader& reader, std::string_view qname) {
  auto [prefix, local] = split_name(qname);
  const XmlScopeBinding* b = reader.resolve(prefix);
  if (!b || b->uri != kPkgNs) return std::nullopt;
  return local;
}

std::string attr_by_local(const XmlPullReader& reader, std::string_view local) {
  for (const XmlRawAttribute& a : reader.attributes()) {
    if (split_name(a.name).second != local || a.name.starts_with("xmlns")) continue;
    if (auto v = xml_normalize_attr_value(a.value)) return *v;
    return std::string(a.value);
  }
  return {};
}

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Base64 without padding; refuses stray bits after the last whole byte.
std::optional<Bytes> decode_base64(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  if (text.size() % 4 == 1) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = sextet(c);
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

std::optional<std::string> char_reference(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  std::uint32_t v = 0;
  bool hex = name[1] == 'x';
  std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  for (char c : digits) {
    int d = (c >= '0' && c <= '9') ? c - '0'
            : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                            : -1;
    if (d < 0) return std::nullopt;
    v = v * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
  }
  if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
  std::string out;
  if (v < 0x80) {
    out.push_back(static_cast<char>(v));
  } else if (v < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (v >> 6)));
    out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  } else if (v < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (v >> 12)));
    out.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (v >> 18)));
    out.push_back(static_cast<char>(0x80 | ((v >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  }
  return out;
}

std::uint64_t size_cap(std::uint64_t total) {
  if (total > kMaxTotal) return 0;
  return std::min(kMaxTotal - total, kMaxPart);
}

using Decl = std::pair<std::string, std::string>;

// Skips leading white space, comments and declarations; npos when the
// content is not a plain element.
std::size_t root_start(std::string_view c) {
  std::size_t i = 0;
  while (i < c.size()) {
    if (ascii_space(c[i])) {
      ++i;
    } else if (c.size() - i >= 4 && c.substr(i, 4) == "<!--") {
      auto end = c.find("-->", i + 2);
      if (end == std::string_view::npos) return std::string_view::npos;
      i = end + 3;
    } else if (c.size() - i >= 2 && c.substr(i, 2) == "<?") {
      auto end = c.find("?>", i + 1);
      if (end == std::string_view::npos) return std::string_view::npos;
      i = end + 2;
    } else {
      break;
    }
  }
  if (i >= c.size() || c[i] != '<') return std::string_view::npos;
  return i;
}

std::string xml_part_bytes(std::string_view content, const std::vector<std::vector<Decl>>& stack) {
  std::size_t start = root_start(content);
  if (start == std::string_view::npos) return std::string(content);
  std::vector<const Decl*> in_scope;
  for (const auto& level : stack) {
    for (const Decl& d : level) {
      if (d.first != "xmlns:pkg") in_scope.push_back(&d);
    }
  }
  std::string_view rest = content.substr(start);
  if (in_scope.empty()) return std::string(rest);
  std::size_t name_end = 1;
  while (name_end < rest.size() && !ascii_space(rest[name_end]) && rest[name_end] != '/' && rest[name_end] != '>')
    ++name_end;
  std::string_view tag = rest.substr(0, rest.find('>'));
  // Names the root declares itself.
  std::vector<std::string> own;
  std::size_t p = name_end;
  while ((p = tag.find("xmlns", p)) != std::string_view::npos) {
    if (p > 0 && ascii_space(tag[p - 1])) {
      std::size_t e = p;
      while (e < tag.size() && tag[e] != '=' && !ascii_space(tag[e])) ++e;
      own.emplace_back(tag.substr(p, e - p));
    }
    p += 5;
  }
  std::string out;
  out.reserve(content.size() + 256);
  out.append(rest.substr(0, name_end));
  std::vector<std::string> written;
  for (auto it = in_scope.rbegin(); it != in_scope.rend(); ++it) {
    const Decl& d = **it;
    if (std::find(own.begin(), own.end(), d.first) != own.end()) continue;
    if (std::find(written.begin(), written.end(), d.first) != written.end()) continue;
    written.push_back(d.first);
    out += ' ';
    out += d.first;
    out += "=\"";
    out += d.second;
    out += '"';
  }
  out.append(rest.substr(name_end));
  return out;
}

struct FlatPart {
  std::string name;
  std::string content_type;
  enum class Data : std::uint8_t { None, Base64, Xml } data = Data::None;
  std::string base64;
  std::size_t xml_start = 0;
};

}  // namespace

std::expected<void, DocxError> add_flat_part(FlatPartSink& sink, std::string_view name, std::string_view content_type,
                                             Bytes bytes) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  if (bytes.size() > kMaxPart)
    return std::unexpected(DocxError::limit_exceeded("part " + std::string(name) + " is larger than the size limit"));
  std::uint64_t size = bytes.size();
  sink.total = sink.total > std::numeric_limits<std::uint64_t>::max() - size ? std::numeric_limits<std::uint64_t>::max()
                                                                            : sink.total + size;
  if (sink.total > kMaxTotal) return std::unexpected(DocxError::limit_exceeded("the package is larger than the size limit"));
  if (name.empty() || sink.parts.contains(name)) return {};
  if (!content_type.empty() && content_type.find_first_of("\r\n") == std::string_view::npos)
    sink.content_types.emplace_back(std::string(name), std::string(content_type));
  sink.parts.emplace(std::string(name), make_shared_bytes(std::move(bytes)));
  return {};
}

WordXmlKind sniff_word_xml(std::span<const std::uint8_t> bytes) {
  std::string storage;
  std::string_view text = xml_decode_input(bytes, storage);
  XmlPullReader reader(text, XmlStrictness::Strict);
  std::size_t events = 0;
  while (true) {
    auto ev = reader.next();
    if (!ev || ev->kind == XmlEventKind::EndOfInput) return WordXmlKind::Neither;
    if (ev->kind == XmlEventKind::StartTag || ev->kind == XmlEventKind::EmptyTag) {
      auto [prefix, local] = split_name(ev->name);
      const XmlScopeBinding* b = reader.resolve(prefix);
      if (!b) return WordXmlKind::Neither;
      if (local == "wordDocument" && b->uri == kWord2003Ns) return WordXmlKind::Word2003Xml;
      if (local == "package" && b->uri == kPkgNs) return WordXmlKind::FlatOpc;
      return WordXmlKind::Neither;
    }
    if (++events >= kMaxSniffEvents) return WordXmlKind::Neither;
  }
}

std::expected<PartMap, DocxError> flat_opc_parts(std::span<const std::uint8_t> bytes) {
  std::string storage;
  std::string_view text = xml_decode_input(bytes, storage);
  XmlPullReader reader(text, XmlStrictness::Strict);
  FlatPartSink sink;
  std::optional<FlatPart> part;
  std::vector<std::vector<Decl>> decls;  // levels 1 to 3
  std::size_t depth = 0;
  std::size_t part_count = 0;
  std::size_t elements = 0;

  auto collect = [&](std::string_view chunk) -> std::expected<void, DocxError> {
    if (!valid_utf8(chunk)) return std::unexpected(DocxError::malformed_xml("invalid UTF-8 in base64 text"));
    std::size_t count = 0;
    for (char c : chunk) count += ascii_space(c) ? 0 : 1;
    std::uint64_t cap = size_cap(sink.total);
    if (part->base64.size() + count > cap / 3 * 4 + 4)
      return std::unexpected(DocxError::limit_exceeded("a binary part is larger than the size limit"));
    for (char c : chunk) {
      if (!ascii_space(c)) part->base64.push_back(c);
    }
    return {};
  };
  auto finish_part = [&]() -> std::expected<void, DocxError> {
    if (!part) return {};
    FlatPart p = std::move(*part);
    part.reset();
    if (p.data != FlatPart::Data::Base64) return {};
    auto decoded = decode_base64(p.base64);
    if (!decoded) return std::unexpected(DocxError::malformed_xml("part " + p.name + " has invalid base64 data"));
    return add_flat_part(sink, p.name, p.content_type, std::move(*decoded));
  };

  bool done = false;
  while (!done) {
    auto ev = reader.next();
    if (!ev) return std::unexpected(DocxError::malformed_xml(ev.error()));
    switch (ev->kind) {
      case XmlEventKind::EndOfInput: done = true; break;
      case XmlEventKind::StartTag:
      case XmlEventKind::EmptyTag: {
        bool empty = ev->kind == XmlEventKind::EmptyTag;
        std::size_t level = depth + 1;
        if (level > kMaxDepth) return std::unexpected(DocxError::limit_exceeded("XML nesting too deep"));
        if (depth == 1) {
          if (++part_count > kMaxParts)
            return std::unexpected(DocxError::limit_exceeded("more than " + std::to_string(kMaxParts) + " parts"));
          elements = 1;
        } else if (++elements > kMaxElements) {
          return std::unexpected(DocxError::limit_exceeded("too many XML elements"));
        }
        auto local = pkg_local(reader, ev->name);
        if (level == 1 && local != "package")
          return std::unexpected(DocxError::not_word("the root element isn't a Flat OPC pkg:package"));
        if (level == 2 && local == "part") {
          part = FlatPart{attr_by_local(reader, "name"), attr_by_local(reader, "contentType"), {}, {}, 0};
        }
        if (level == 3 && local && part && part->data == FlatPart::Data::None) {
          if (*local == "binaryData" || (*local == "xmlData" && empty)) {
            part->data = FlatPart::Data::Base64;
          } else if (*local == "xmlData") {
            part->data = FlatPart::Data::Xml;
            part->xml_start = ev->end;
          }
        }
        if (level <= 3) {
          std::vector<Decl> level_decls;
          std::size_t index = 0;
          while (level_decls.size() < 256) {
            auto d = xml_next_namespace_decl(reader.attributes(), index);
            if (!d) break;
            level_decls.emplace_back(std::string(d->name), std::string(d->value));
          }
          decls.push_back(std::move(level_decls));
        }
        if (empty) {
          if (level == 2) {
            if (auto r = finish_part(); !r) return std::unexpected(r.error());
          }
          if (level <= 3) decls.pop_back();
        } else {
          ++depth;
        }
        break;
      }
      case XmlEventKind::Text:
      case XmlEventKind::CData:
        if (depth == 3 && part && part->data == FlatPart::Data::Base64) {
          if (auto r = collect(ev->content); !r) return std::unexpected(r.error());
        }
        break;
      case XmlEventKind::Reference:
        if (depth == 3 && part && part->data == FlatPart::Data::Base64) {
          auto c = char_reference(ev->name);
          if (!c) return std::unexpected(DocxError::malformed_xml("part " + part->name + " has invalid base64 data"));
          if (auto r = collect(*c); !r) return std::unexpected(r.error());
        }
        break;
      case XmlEventKind::EndTag: {
        if (depth == 3 && part && part->data == FlatPart::Data::Xml) {
          std::string_view content = text.substr(part->xml_start, ev->begin - part->xml_start);
          if (content.size() > size_cap(sink.total))
            return std::unexpected(DocxError::limit_exceeded("part " + part->name + " is larger than the size limit"));
          std::string data = xml_part_bytes(content, decls);
          Bytes b(data.begin(), data.end());
          if (auto r = add_flat_part(sink, part->name, part->content_type, std::move(b)); !r)
            return std::unexpected(r.error());
          // The part element's end adds nothing more.
          part->data = FlatPart::Data::None;
        }
        if (depth == 2) {
          if (auto r = finish_part(); !r) return std::unexpected(r.error());
        }
        if (depth == 1) {
          done = true;
          break;
        }
        if (depth <= 3 && !decls.empty()) decls.pop_back();
        if (depth > 0) --depth;
        break;
      }
      default: break;
    }
  }
  if (sink.parts.empty()) return std::unexpected(DocxError::not_word("the Flat OPC package has no parts"));
  if (!sink.parts.contains("[Content_Types].xml")) {
    std::string ct = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    ct += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
    for (const auto& [name, type] : sink.content_types) {
      ct += "<Override PartName=\"";
      ct += xml_escape("/" + name);
      ct += "\" ContentType=\"";
      ct += xml_escape(type);
      ct += "\"/>";
    }
    ct += "</Types>";
    sink.parts.emplace("[Content_Types].xml", make_shared_bytes(Bytes(ct.begin(), ct.end())));
  }
  return std::move(sink.parts);
}

std::expected<doc::Document, DocxError> flat_opc_decode(std::span<const std::uint8_t> bytes) {
  auto parts = flat_opc_parts(bytes);
  if (!parts) return std::unexpected(parts.error());
  return read_docx_package(*parts);
}

}  // namespace inkwright::docx
