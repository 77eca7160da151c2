// Builds small DOCX packages in memory for the reader tests, and checks the
// model invariants every read document must keep.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <doc/block.h>
#include <doc/document.h>

#include "docx/reader.h"
#include "docx/zip.h"

namespace inkwright::docx::testing {

inline constexpr std::string_view kNs =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")"
    R"( xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml")"
    R"( xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")";

inline constexpr std::string_view kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct Rel {
  std::string id;
  std::string type;  ///< last segment, or a full type
  std::string target;
  bool external = false;
};

/// A package in the making: parts by name, relationships of the main part.
struct DocxBuilder {
  std::map<std::string, std::string> parts;
  std::vector<Rel> doc_rels;
  bool package_rels = true;
  std::string main = "word/document.xml";

  void body(std::string_view inner) {
    parts[main] = std::string("<w:document") + std::string(kNs) + "><w:body>" + std::string(inner) +
                  "</w:body></w:document>";
  }
  /// A part with the root element `root` holding `inner`, related from the main part.
  void part(std::string_view rel_id, std::string_view type, std::string_view name, std::string_view root,
            std::string_view inner) {
    parts["word/" + std::string(name)] = "<" + std::string(root) + std::string(kNs) + ">" + std::string(inner) + "</" +
                                         std::string(root) + ">";
    doc_rels.push_back({std::string(rel_id), std::string(type), std::string(name)});
  }
  [[nodiscard]] static std::string rels_xml(const std::vector<Rel>& rels) {
    std::string out = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const Rel& r : rels) {
      std::string type = r.type.find('/') == std::string::npos ? std::string(kRelNs) + r.type : r.type;
      out += "<Relationship Id=\"" + r.id + "\" Type=\"" + type + "\" Target=\"" + r.target + "\"" +
             (r.external ? " TargetMode=\"External\"" : "") + "/>";
    }
    return out + "</Relationships>";
  }
  [[nodiscard]] PartMap part_map() const {
    PartMap map;
    auto put = [&](const std::string& name, const std::string& text) {
      map[name] = make_shared_bytes(Bytes(text.begin(), text.end()));
    };
    for (const auto& [name, text] : parts) put(name, text);
    if (!parts.contains("[Content_Types].xml"))
      put("[Content_Types].xml",
          R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)");
    if (package_rels) put("_rels/.rels", rels_xml({{"rId1", "officeDocument", main}}));
    if (!doc_rels.empty()) {
      auto slash = main.rfind('/');
      put(main.substr(0, slash) + "/_rels/" + main.substr(slash + 1) + ".rels", rels_xml(doc_rels));
    }
    return map;
  }
  [[nodiscard]] Bytes zip() const {
    ZipWriter w;
    for (const auto& [name, bytes] : part_map()) {
      auto r = w.add(name, std::span<const std::uint8_t>(*bytes), zip_method_for_name(name));
      EXPECT_TRUE(r.has_value());
    }
    auto out = w.finish();
    EXPECT_TRUE(out.has_value());
    return out ? *out : Bytes{};
  }
  [[nodiscard]] doc::Document read() const {
    auto bytes = zip();
    auto d = docx_decode(bytes);
    EXPECT_TRUE(d.has_value()) << (d ? std::string() : d.error().display());
    return d ? std::move(*d) : doc::document_new();
  }
};

inline std::size_t count_object_chars(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t p = text.find("\xEF\xBF\xBC"); p != std::string_view::npos; p = text.find("\xEF\xBF\xBC", p + 3)) ++n;
  return n;
}

/// Checks one U+FFFC per object and runs covering the text, in every story.
inline void expect_invariants(const doc::BlockList& blocks, int depth = 0) {
  ASSERT_LT(depth, 64);
  for (const auto& b : blocks) {
    if (const doc::Paragraph* p = b->paragraph()) {
      EXPECT_EQ(count_object_chars(p->text), p->objects.size()) << p->text;
      std::uint64_t sum = 0;
      for (const doc::Run& r : p->runs) {
        EXPECT_GT(r.len, 0u);
        sum += r.len;
      }
      EXPECT_EQ(sum, p->text.size());
    } else if (const doc::Table* t = b->table()) {
      for (const doc::Row& row : t->rows) {
        for (const doc::Cell& c : row.cells) expect_invariants(c.blocks, depth + 1);
      }
    }
  }
}
inline void expect_invariants(const doc::Document& d) {
  expect_invariants(d.body);
  for (const auto& [id, part] : d.parts) expect_invariants(part.blocks);
}

inline const doc::Paragraph& para(const doc::BlockList& blocks, std::size_t i) {
  static const doc::Paragraph empty;
  if (i >= blocks.size() || !blocks[i]->paragraph()) {
    ADD_FAILURE() << "block " << i << " is not a paragraph";
    return empty;
  }
  return *blocks[i]->paragraph();
}

/// Kinds of a paragraph's objects as their variant indexes.
inline std::vector<std::size_t> object_kinds(const doc::Paragraph& p) {
  std::vector<std::size_t> out;
  for (const auto& o : p.objects) out.push_back(o.v.index());
  return out;
}

}  // namespace inkwright::docx::testing
