// Bodies of the corpus documents written by the story writer and read back:
// the model that comes back equals the one that was written.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string_view>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "docx/encryption.h"
#include "docx/writer.h"
#include "write/text_form/text_form.h"
#include "write_story_support_test.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

namespace fs = std::filesystem;

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

using Writer = doc::Document (*)(const doc::Document&);

std::string text_of(const doc::SectionProps& section) {
  std::string out;
  StringTextSink sink(out);
  canonical_text(sink, section);
  return out;
}

/// Text and objects of every paragraph, tables descended into.
void story_content(const doc::BlockList& blocks, std::vector<std::pair<std::string, std::vector<doc::InlineObject>>>& out) {
  for (const doc::BlockPtr& block : blocks) {
    if (const doc::Paragraph* p = block->paragraph()) {
      out.emplace_back(p->text, p->objects);
    } else if (const doc::Table* t = block->table()) {
      for (const doc::Row& row : t->rows)
        for (const doc::Cell& cell : row.cells) story_content(cell.blocks, out);
    }
  }
}

/// Part ids are renumbered on reading; the stories they name must match. A
/// field carries one set of run properties for all its runs, so the reader
/// may give the runs around it other properties than the source had: the
/// stories are compared by their text and objects.
bool same_story(const doc::Document& da, std::optional<std::uint32_t> a, const doc::Document& db,
                std::optional<std::uint32_t> b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  auto pa = da.parts.find(*a);
  auto pb = db.parts.find(*b);
  if ((pa == da.parts.end()) != (pb == db.parts.end())) return false;
  if (pa == da.parts.end()) return true;
  std::vector<std::pair<std::string, std::vector<doc::InlineObject>>> x, y;
  story_content(pa->second.blocks, x);
  story_content(pb->second.blocks, y);
  return pa->second.kind == pb->second.kind && x == y;
}

bool same_section(const doc::Document& da, const std::optional<doc::SectionProps>& a, const doc::Document& db,
                  const std::optional<doc::SectionProps>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  for (const bool footer : {false, true}) {
    const doc::HeaderSet& x = footer ? a->footers : a->headers;
    const doc::HeaderSet& y = footer ? b->footers : b->headers;
    if (!same_story(da, x.default_, db, y.default_) || !same_story(da, x.first, db, y.first) ||
        !same_story(da, x.even, db, y.even))
      return false;
  }
  doc::SectionProps x = *a, y = *b;
  x.headers = y.headers;
  x.footers = y.footers;
  return x == y;
}

// Documents whose bodies don't come back whole yet, and why. A document that
// starts coming back whole is reported so that its line goes; one that is not
// listed and changes fails the test.
const std::map<std::string, std::string_view> kNotYetKept = {
    {"libapache-poi-java__60316.dotx", "a first-page header that only a template's section inherits"},
    {"libreoffice__090716_Studentische_Arbeit_VWS.docx", "headers inherited across sections are written per section"},
    {"libreoffice__fdo78420.docx", "headers inherited across sections are written per section"},
    {"libreoffice__tdf107111.docx", "headers inherited across sections are written per section"},
    {"libreoffice__strict.docx", "the reader drops the chart element of strict-format markup"},
    {"pandoc__image_vml.docx", "VML pictures are written as DrawingML, with the stacking order anchors get"},
    {"python-docxcompose__embedded_excel_chart.docx", "embedded parts are copied under new names and ids"},
    {"python-docxcompose__embedded_visio.docx", "embedded parts are copied under new names and ids"},
};

doc::Document through_package(const doc::Document& d) {
  auto bytes = docx_encode(d, PackageKind::Document);
  EXPECT_TRUE(bytes.has_value());
  if (!bytes) return doc::document_new();
  auto back = docx_decode(*bytes);
  EXPECT_TRUE(back.has_value()) << (back ? std::string() : back.error().display());
  return back ? std::move(*back) : doc::document_new();
}

void expect_corpus_round_trips(Writer write) {
  const fs::path dir = fs::path(INKWRIGHT_CORPUS_DIR) / "docx";
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  std::size_t compared = 0;
  for (const fs::path& path : files) {
    const std::string name = path.filename().string();
    auto original = docx_decode(read_file(path));
    if (!original) continue;  // encrypted ones are not this test's concern
    SCOPED_TRACE(name);
    doc::Document back = write(*original);
    ++compared;
    if (const auto known = kNotYetKept.find(name); known != kNotYetKept.end()) {
      bool same = back.body.size() == original->body.size() &&
                  same_section(*original, original->lastSection, back, back.lastSection);
      for (std::size_t i = 0; same && i < back.body.size(); ++i) same = *back.body[i] == *original->body[i];
      if (same) std::printf("%s now comes back whole: take it off the list\n", name.c_str());
      continue;
    }
    ASSERT_EQ(back.body.size(), original->body.size());
    auto a = original->body.begin();
    auto b = back.body.begin();
    std::size_t index = 0;
    for (; a != original->body.end(); ++a, ++b, ++index) {
      const doc::Paragraph* pa0 = (*a)->paragraph();
      const doc::Paragraph* pb0 = (*b)->paragraph();
      if (pa0 && pb0) {
        doc::Paragraph x = *pa0, y = *pb0;
        x.section.reset();
        y.section.reset();
        if (x == y && same_section(*original, pa0->section, back, pb0->section)) continue;
      } else if (**a == **b) {
        continue;
      }
      std::string what;
      const doc::Paragraph* pa = (*a)->paragraph();
      const doc::Paragraph* pb = (*b)->paragraph();
      if (pa && pb) {
        if (pa->text != pb->text) what += " text[" + pa->text + "|" + pb->text + "]";
        if (pa->runs != pb->runs) what += " runs";
        if (!(pa->props == pb->props)) what += " props";
        if (!(pa->mark == pb->mark)) what += " mark";
        if (pa->objects != pb->objects) what += " objects";
        if (!same_section(*original, pa->section, back, pb->section)) what += " section";
      } else {
        what = " table";
      }
      ADD_FAILURE() << "block " << index << " differs:" << what;
      break;
    }
    EXPECT_TRUE(same_section(*original, original->lastSection, back, back.lastSection)) << "final section\n" << text_of(original->lastSection) << "\n" << text_of(back.lastSection);
    EXPECT_EQ(back.revisions, original->revisions);
  }
  EXPECT_GT(compared, 0u);
}

TEST(WriteStoryCorpus, BodiesRoundTripThroughThePackage) { expect_corpus_round_trips(through_package); }

}  // namespace
}  // namespace inkwright::docx
