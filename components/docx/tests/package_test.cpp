// Package map lookups, error display texts and the DOCX family of extensions.
#include <gtest/gtest.h>

#include "docx/package.h"

namespace inkwright::docx {
namespace {

TEST(Package, ErrorDisplay) {
  const std::pair<DocxError, std::string_view> cases[] = {
      {DocxError::zip_package("x"), "not a valid zip package: x"},
      {DocxError::missing_part("word/document.xml"), "missing part: word/document.xml"},
      {DocxError::malformed_xml("x"), "malformed XML: x"},
      {DocxError::limit_exceeded("x"), "limit exceeded: x"},
      {DocxError::not_word("x"), "not a Word document: x"},
      {DocxError::not_word_xml(), "not a Word XML document"},
      {DocxError::password_required(), "this document is protected with a password"},
      {DocxError::password_incorrect(), "the password is incorrect"},
      {DocxError::encrypted("x"), "encrypted document: x"},
  };
  for (const auto& [error, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(error.display(), text);
  }
}

TEST(Package, KindFromExtension) {
  const std::pair<std::string_view, std::optional<DocxKind>> cases[] = {
      {"DOCX", DocxKind::Docx}, {"docx", DocxKind::Docx}, {"DoTm", DocxKind::Dotm}, {"docm", DocxKind::Docm},
      {"dotx", DocxKind::Dotx}, {".docx", std::nullopt},  {"doc", std::nullopt},     {"docxx", std::nullopt},
      {"", std::nullopt},       {" docx", std::nullopt},
  };
  for (const auto& [ext, kind] : cases) {
    SCOPED_TRACE(ext);
    EXPECT_EQ(docx_kind_from_extension(ext), kind);
  }
}

TEST(Package, PartGet) {
  PartMap parts;
  auto put = [&](std::string name, std::string_view data) {
    parts[std::move(name)] = make_shared_bytes(Bytes(data.begin(), data.end()));
  };
  put("word/document.xml", "lower");
  put("Word/document.xml", "capital");
  put("media/\xC3\x84.png", "umlaut");
  struct Case {
    std::string_view name;
    std::string_view found;  // empty: none
  };
  const Case cases[] = {
      {"/word/document.xml", "lower"},
      {"//word/document.xml", "lower"},
      {"WORD/DOCUMENT.XML", "capital"},  // first in byte order of the folded matches
      {"media/\xC3\xA4.png", ""},        // no folding beyond ASCII
      {"word/document.xm", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SharedBytes bytes = part_get(parts, c.name);
    EXPECT_EQ(bytes ? as_text(bytes) : std::string_view{}, c.found);
  }
  // Handles share the buffer.
  EXPECT_EQ(part_get(parts, "word/document.xml").get(), parts["word/document.xml"].get());
}

}  // namespace
}  // namespace inkwright::docx
