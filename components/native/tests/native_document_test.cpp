// The pretty, compact and value forms of a whole document, checked against
// texts written out by hand.
#include <gtest/gtest.h>

#include <native/native_json.h>

#include "native_test_util.h"

namespace inkwright::native {
namespace {

using namespace native_test;

doc::BlockPtr para_block(std::string text, std::vector<doc::Run> runs = {}) {
  doc::Paragraph p;
  p.text = std::move(text);
  p.runs = std::move(runs);
  return doc::make_block(std::move(p));
}

doc::Document small_document() {
  doc::Document d;
  d.settings.themeColors = {doc::Rgb{68, 114, 196}};

  doc::CharProps bold;
  bold.bold = true;
  d.body.push_back(para_block("Hi", {doc::Run{2, bold}}));

  doc::Table t;
  t.grid = {100.0f};
  doc::Cell cell;
  cell.blocks.push_back(para_block(""));
  doc::Row row;
  row.cells.push_back(cell);
  t.rows.push_back(row);
  d.body.push_back(doc::make_block(std::move(t)));

  doc::Part box{doc::PartKind::TextBox, {para_block("")}, {}};
  box.body.autoFit = true;
  d.parts[10] = box;
  d.parts[2] = doc::Part{doc::PartKind::Footer, {para_block("")}, {}};

  d.comments[1] = doc::Comment{"A", "a", "2024", std::nullopt, false, 2, std::nullopt, std::nullopt};
  d.revisions.push_back(doc::Revision{doc::RevisionKind::Insert, "A", "d", std::nullopt});
  d.footnoteSeparators.separator = doc::BlockList{};
  d.media["image1.png"] = doc::SharedBytes(doc::Bytes{1, 2, 3});
  d.passthrough["k"] = doc::SharedBytes(doc::Bytes{0xFF});
  return d;
}

constexpr std::string_view kSmallDocumentPretty = R"({
  "body": [
    {
      "kind": "para",
      "text": "Hi",
      "runs": [
        {
          "len": 2,
          "props": {
            "bold": true
          }
        }
      ]
    },
    {
      "kind": "table",
      "props": {
        "style": null,
        "width": null,
        "widthPct": null,
        "align": null,
        "indent": null,
        "borders": null,
        "cellMargins": null,
        "fixed": false,
        "look": {
          "headerRow": false,
          "totalRow": false,
          "bandedRows": false,
          "firstColumn": false,
          "lastColumn": false,
          "bandedColumns": false
        },
        "shading": null,
        "caption": null
      },
      "grid": [
        100.0
      ],
      "rows": [
        {
          "props": {
            "height": null,
            "heightRule": "auto",
            "header": false,
            "cantSplit": false
          },
          "cells": [
            {
              "props": {
                "width": null,
                "span": 1,
                "vmerge": "none",
                "shading": null,
                "borders": null,
                "margins": null,
                "textDirection": "horizontal",
                "noWrap": false
              },
              "blocks": [
                {
                  "kind": "para",
                  "text": "",
                  "runs": []
                }
              ]
            }
          ]
        }
      ]
    }
  ],
  "lastSection": {
    "start": "nextPage",
    "pageW": 612.0,
    "pageH": 792.0,
    "landscape": false,
    "marginTop": 72.0,
    "marginBottom": 72.0,
    "marginLeft": 72.0,
    "marginRight": 72.0,
    "header": 36.0,
    "footer": 36.0,
    "gutter": 0.0,
    "columns": {
      "count": 1,
      "space": 36.0,
      "separator": false,
      "widths": []
    },
    "headers": {
      "default": null,
      "first": null,
      "even": null
    },
    "footers": {
      "default": null,
      "first": null,
      "even": null
    },
    "titlePage": false,
    "pageNumStart": null,
    "pageNumFormat": "decimal",
    "lineNumbers": null,
    "valign": "top",
    "pageBorders": null,
    "rtl": false,
    "docGrid": null
  },
  "parts": {
    "2": {
      "kind": "footer",
      "blocks": [
        {
          "kind": "para",
          "text": "",
          "runs": []
        }
      ]
    },
    "10": {
      "kind": "textBox",
      "blocks": [
        {
          "kind": "para",
          "text": "",
          "runs": []
        }
      ],
      "body": {
        "vert": "horz",
        "anchor": "top",
        "next": null,
        "inset": null,
        "autoFit": true
      }
    }
  },
  "styles": {
    "defaultChr": {},
    "defaultPara": {},
    "defaultParaPresent": true,
    "styles": []
  },
  "numbering": {
    "abstracts": [],
    "nums": []
  },
  "comments": {
    "1": {
      "author": "A",
      "initials": "a",
      "date": "2024",
      "parent": null,
      "resolved": false,
      "part": 2
    }
  },
  "revisions": [
    {
      "kind": "insert",
      "author": "A",
      "date": "d"
    }
  ],
  "settings": {
    "trackChanges": false,
    "trackMoves": true,
    "defaultTab": 36.0,
    "evenOddHeaders": false,
    "mirrorMargins": false,
    "autoHyphenation": false,
    "hyphenationZone": 18.0,
    "hyphenateCaps": true,
    "consecutiveHyphenLimit": 0,
    "pageColor": null,
    "pagePicture": null,
    "watermark": null,
    "majorFont": "Aptos Display",
    "minorFont": "Aptos",
    "themeColors": [
      [
        68,
        114,
        196
      ]
    ],
    "themeName": "Vessa",
    "footnoteFormat": "decimal",
    "endnoteFormat": "lowerRoman",
    "protection": null,
    "compatMode": 15,
    "allowSpaceOfSameStyleInTable": false,
    "gridH": 9.0,
    "gridV": 9.0,
    "linkStyles": false
  },
  "core": {
    "title": "",
    "subject": "",
    "creator": "",
    "keywords": "",
    "description": "",
    "category": "",
    "lastModifiedBy": "",
    "created": "",
    "modified": "",
    "revision": 0
  },
  "sources": [],
  "customProps": [],
  "footnoteSeparators": {
    "separator": [],
    "continuationSeparator": null,
    "continuationNotice": null
  },
  "media": {
    "image1.png": "AQID"
  },
  "passthrough": {
    "k": "/w=="
  }
})";

TEST(NativeDocument, PrettyFormMatchesHandWrittenText) {
  EXPECT_EQ(docjson_write_document_pretty(small_document()), kSmallDocumentPretty);
}

TEST(NativeDocument, CompactFormIsPrettyWithoutLayout) {
  auto d = small_document();
  EXPECT_EQ(docjson_document_compact_text(d), strip_layout(kSmallDocumentPretty));
}

TEST(NativeDocument, CompactSinkGetsTheSameBytesAndItsErrorStopsTheWrite) {
  auto d = small_document();
  std::string streamed;
  auto ok = docjson_write_document_compact(d, [&](std::string_view chunk) -> std::expected<void, base::JsonWriteError> {
    streamed.append(chunk);
    return {};
  });
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(streamed, docjson_document_compact_text(d));

  auto refused = docjson_write_document_compact(d, [](std::string_view) -> std::expected<void, base::JsonWriteError> {
    return std::unexpected(base::JsonWriteError{"recovery snapshot or folder size limit exceeded"});
  });
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message, "recovery snapshot or folder size limit exceeded");
}

TEST(NativeDocument, EmptyDocumentLeavesOutOptionalTopLevelKeys) {
  doc::Document d;
  auto text = docjson_document_compact_text(d);
  for (std::string_view key : {"\"footnoteSeparators\"", "\"endnoteSeparators\"", "\"media\"", "\"passthrough\"",
                               "\"glossary\""}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(text.find(key), std::string::npos);
  }
  EXPECT_NE(text.find("\"parts\":{},"), std::string::npos);
  EXPECT_NE(text.find("\"comments\":{},\"revisions\":[],"), std::string::npos);
  EXPECT_NE(text.find("\"sources\":[],\"customProps\":[]}"), std::string::npos);
  EXPECT_EQ(text.back(), '}');
}

TEST(NativeDocument, GlossaryEntriesAreWrittenWithTheirTests) {
  doc::Document d;
  doc::BuildingBlock bb;
  bb.name = "Sig";
  bb.gallery = "autoText";
  bb.category = "General";
  d.glossary.push_back(bb);
  bb.types = {"normal"};
  bb.description = "d";
  d.glossary.push_back(bb);
  auto text = docjson_document_compact_text(d);
  EXPECT_NE(text.find(R"("glossary":[{"name":"Sig","gallery":"autoText","category":"General","blocks":[]},)"
                      R"({"name":"Sig","gallery":"autoText","category":"General","description":"d",)"
                      R"("types":["normal"],"blocks":[]}])"),
            std::string::npos)
      << text;
}

TEST(NativeDocument, PosValueListsKeysInByteOrder) {
  doc::Pos pos{doc::StoryRef::of_part(5), {1, 0, 2, 3}, 7};
  EXPECT_EQ(base::to_json_text(docjson_pos_to_value(pos)), R"({"off":7,"path":[1,0,2,3],"story":{"part":5}})");
  doc::Pos body{doc::StoryRef::body(), {0}, 0};
  EXPECT_EQ(base::to_json_text(docjson_pos_to_value(body)), R"({"off":0,"path":[0],"story":"body"})");
  EXPECT_EQ(base::to_json_text(docjson_part_kind_to_value(doc::PartKind::TextBox)), R"("textBox")");
}

}  // namespace
}  // namespace inkwright::native
