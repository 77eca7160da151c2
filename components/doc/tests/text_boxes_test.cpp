// Text-box chains, anchors and pruning, story order, host sizes, shape ids,
// and the document-wide rewrites.
#include <doc/text_boxes.h>

#include <gtest/gtest.h>

#include <doc/rewrites.h>
#include <doc/story.h>

#include "walk_fixtures.h"

namespace inkwright::doc {
namespace {

using testing::doc_of;
using testing::note_ref;
using testing::one_cell_table;
using testing::para_of;
using testing::pblock;
using testing::put_part;
using testing::text_box_shape;

void put_box(Document& doc, std::uint32_t id, std::optional<std::uint32_t> next, BlockList blocks = {}) {
  if (blocks.empty()) blocks.push_back(pblock("box"));
  put_part(doc, id, PartKind::TextBox, std::move(blocks));
  doc.parts[id].body.next = next;
}

TEST(TextBoxChains, Links) {
  struct Box {
    std::uint32_t id;
    std::optional<std::uint32_t> next;
  };
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    std::vector<TextBoxChain> chains;
  };
  const Case cases[] = {
      {"three linked", {{3, 5}, {5, 8}, {8, {}}}, {{3, 5, 8}}},
      {"self link and lone box", {{1, 1}, {2, {}}}, {}},
      {"two boxes naming one follower", {{4, 9}, {6, 9}, {9, {}}}, {{4, 9}}},
      {"cycle", {{2, 3}, {3, 2}}, {}},
      {"follower missing or not a box", {{1, 7}, {2, 50}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc = document_new();
    for (const auto& b : c.boxes) put_box(doc, b.id, b.next);
    if (std::string_view(c.name) == "follower missing or not a box") put_part(doc, 7, PartKind::Header, {pblock("")});
    EXPECT_EQ(text_box_chains(doc), c.chains);
  }
}

TEST(TextBoxChains, LongChainStopsAt256AndLookup) {
  Document doc = document_new();
  for (std::uint32_t id = 1; id <= 300; ++id) put_box(doc, id, id < 300 ? std::optional<std::uint32_t>(id + 1) : std::nullopt);
  const auto chains = text_box_chains(doc);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0].size(), kMaxTextBoxChain);
  EXPECT_EQ(chains[0].back(), 256u);
  EXPECT_EQ(text_box_chain_of(doc, 17), chains[0]);
  EXPECT_EQ(text_box_chain_of(doc, 280), std::nullopt);
}

TEST(TextBoxAnchor, JustAfterTheShowingObject) {
  BlockList body{pblock("0"), pblock("1"), pblock("2"), pblock("3"), pblock("twelve bytes|", {text_box_shape(7)})};
  Document doc = doc_of(std::move(body));
  put_box(doc, 7, {}, {pblock("|", {text_box_shape(7)})});  // its own story does not count
  InlineObject::Group group;
  group.children.push_back(GroupChild{0, 0, text_box_shape(8)});
  put_part(doc, 3, PartKind::Header, {pblock("h|", {group})});
  put_box(doc, 8, {});
  EXPECT_EQ(text_box_anchor_pos(doc, 7), (Pos{StoryRef::body(), {4}, 15}));
  EXPECT_EQ(text_box_anchor_pos(doc, 8), (Pos{StoryRef::of_part(3), {0}, 4}));
  EXPECT_EQ(text_box_anchor_pos(doc, 9), std::nullopt);
}

TEST(PruneOrphanTextBoxes, KeepsEveryBoxAStoryShows) {
  // Box 10 from the body, 11 from a header, 12 from a footnote, 13 from a
  // comment, 14 only from box 10, 15 from nothing (followed by 16, shown by
  // nothing, whose own follower 17 is shown by the body).
  Document doc = doc_of({pblock("||", {text_box_shape(10), text_box_shape(17)})});
  put_box(doc, 10, {}, {pblock("|", {text_box_shape(14)})});
  put_part(doc, 1, PartKind::Header, {pblock("|", {text_box_shape(11)})});
  put_part(doc, 2, PartKind::Footnote, {pblock("|", {text_box_shape(12)})});
  put_part(doc, 3, PartKind::Comment, {pblock("|", {text_box_shape(13)})});
  for (std::uint32_t id : {11u, 12u, 13u, 14u}) put_box(doc, id, {});
  put_box(doc, 15, 16);
  put_box(doc, 16, 17);
  put_box(doc, 17, {});

  EXPECT_EQ(prune_orphan_text_boxes(doc), 2u);
  std::vector<std::uint32_t> left;
  for (const auto& [id, part] : doc.parts) left.push_back(id);
  EXPECT_EQ(left, (std::vector<std::uint32_t>{1, 2, 3, 10, 11, 12, 13, 14, 17}));
  EXPECT_EQ(prune_orphan_text_boxes(doc), 0u);

  // Deleting the only shape that shows box 10 removes it and the box only it showed.
  doc.body = {pblock("|", {text_box_shape(17)})};
  EXPECT_EQ(prune_orphan_text_boxes(doc), 2u);
  EXPECT_FALSE(doc.parts.contains(10));
  EXPECT_FALSE(doc.parts.contains(14));
  EXPECT_TRUE(doc.parts.contains(11));  // the header's box survives every edit
}

TEST(PruneOrphanTextBoxes, ClearsLinksToRemovedBoxes) {
  Document doc = doc_of({pblock("|", {text_box_shape(1)})});
  put_box(doc, 1, 2);  // follower 2 is shown by nothing: removed
  put_box(doc, 2, {});
  put_box(doc, 3, {});
  EXPECT_EQ(prune_orphan_text_boxes(doc), 2u);
  EXPECT_FALSE(doc.parts.at(1).body.next.has_value());

  Document none = doc_of({pblock("x")});
  put_part(none, 4, PartKind::Header, {pblock("h")});
  none.parts[4].body.next = 99;  // dangling, but nothing was removed
  EXPECT_EQ(prune_orphan_text_boxes(none), 0u);
  EXPECT_EQ(none.parts.at(4).body.next, 99u);
}

TEST(StoryOrder, BodyThenHeadersAndFootersBySection) {
  Document doc = doc_of({pblock("|", {note_ref(4)})});
  put_part(doc, 4, PartKind::Footnote, {pblock("n")});
  put_part(doc, 2, PartKind::Header, {pblock("|", {note_ref(6)})});
  put_part(doc, 3, PartKind::Footer, {pblock("f")});
  put_part(doc, 5, PartKind::Header, {pblock("first")});
  put_part(doc, 6, PartKind::Footnote, {pblock("from header")});
  put_part(doc, 7, PartKind::Comment, {pblock("c")});
  doc.lastSection.headers.default_ = 2;
  doc.lastSection.footers.default_ = 3;
  const std::vector<StoryRef> simple{StoryRef::body(), StoryRef::of_part(4), StoryRef::of_part(2),
                                     StoryRef::of_part(3), StoryRef::of_part(6)};
  EXPECT_EQ(story_order(doc), simple);

  // A first section with a title page names header 5 as its first header;
  // the last section inherits the slot but has no title page.
  Paragraph br = para_of("s1");
  br.section = SectionProps{};
  br.section->title_page = true;
  br.section->headers.first = 5;
  doc.body.insert(doc.body.begin(), make_block(br));
  const std::vector<StoryRef> with_first{StoryRef::body(), StoryRef::of_part(4), StoryRef::of_part(5),
                                         StoryRef::of_part(2), StoryRef::of_part(3), StoryRef::of_part(6)};
  EXPECT_EQ(story_order(doc), with_first);
}

TEST(StoryOrder, ChainFollowersAreNotEnteredThroughObjects) {
  Document doc = doc_of({pblock("||", {text_box_shape(1), text_box_shape(2)})});
  put_box(doc, 1, 2);
  put_box(doc, 2, {});
  EXPECT_EQ(story_order(doc), (std::vector<StoryRef>{StoryRef::body(), StoryRef::of_part(1)}));
}

TEST(HostSizesAndShapeIds, FirstHostWins) {
  InlineObject::Group group;
  group.w = 200;
  group.h = 100;
  group.ch_w = 100;
  group.ch_h = 0;  // not positive: factor 1
  group.children.push_back(GroupChild{0, 0, text_box_shape(6, 30, 40)});
  auto shape = text_box_shape(5, 10, 20);
  shape.get<InlineObject::Shape>()->extra.id = 41;
  group.children[0].obj.get<InlineObject::Shape>()->extra.id = 77;
  Document doc = doc_of({pblock("||", {shape, group}), pblock("|", {text_box_shape(5, 99, 99)})});
  const auto sizes = text_box_host_sizes(doc, {5, 6, 7});
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes.at(5), (std::pair<float, float>{10, 20}));
  EXPECT_EQ(sizes.at(6), (std::pair<float, float>{60, 40}));
  EXPECT_EQ(next_shape_id(doc), 78u);
  EXPECT_EQ(next_shape_id(doc_of({pblock("x")})), 1u);
  shape.get<InlineObject::Shape>()->extra.id = 0xFFFFFFFFu;
  EXPECT_EQ(next_shape_id(doc_of({pblock("|", {shape})})), 0xFFFFFFFFu);
}

TEST(CountParagraphs, NestedTablesIncluded) {
  EXPECT_EQ(count_paragraphs({pblock("a"), one_cell_table({pblock("b"), pblock("c")})}), 3u);
  EXPECT_EQ(count_paragraphs({}), 0u);
}

TEST(NormalizeDocumentRuns, MergesEqualNeighboursEverywhere) {
  Paragraph p = para_of("abcd");
  p.runs = {doc::Run{2, CharProps{}}, doc::Run{2, CharProps{}}};
  Document doc = doc_of({one_cell_table({make_block(p)})});
  put_part(doc, 1, PartKind::Header, {make_block(p)});
  normalize_document_runs(doc);
  EXPECT_EQ(doc.body[0]->table()->rows[0].cells[0].blocks[0]->paragraph()->runs.size(), 1u);
  EXPECT_EQ(doc.parts.at(1).blocks[0]->paragraph()->runs.size(), 1u);
}

Paragraph styled_ref(std::uint32_t note, std::string run_style) {
  Paragraph p = para_of("see|", {note_ref(note)});
  CharProps ref;
  ref.style = std::move(run_style);
  p.runs = {doc::Run{3, CharProps{}}, doc::Run{3, ref}};
  return p;
}

TEST(ConvertNotes, FootnotesBecomeEndnotes) {
  Paragraph note_text = para_of("text");
  note_text.props.style = "FootnoteText";
  Paragraph other = para_of("other");
  other.props.style = "Quote";
  Document doc = doc_of({make_block(styled_ref(1, "FootnoteReference")), pblock("untouched")});
  put_part(doc, 1, PartKind::Footnote, {make_block(note_text), make_block(other)});
  put_part(doc, 2, PartKind::Footnote, {pblock("two")});
  put_part(doc, 3, PartKind::Footnote, {pblock("three")});
  put_part(doc, 4, PartKind::Header, {make_block(styled_ref(2, "FootnoteReference"))});
  put_box(doc, 5, {}, {make_block(styled_ref(3, "FootnoteReference"))});
  const Document before = doc;

  EXPECT_EQ(convert_notes(doc, true, false), 3u);
  for (std::uint32_t id : {1u, 2u, 3u}) EXPECT_EQ(doc.parts.at(id).kind, PartKind::Endnote);
  for (const BlockList* list : {&doc.body, &doc.parts.at(4).blocks, &doc.parts.at(5).blocks}) {
    const Paragraph& p = *(*list)[0]->paragraph();
    EXPECT_EQ(p.objects[0].get<InlineObject::NoteRef>()->kind, NoteKind::Endnote);
    EXPECT_EQ(p.runs.back().props.style, "EndnoteReference");
  }
  EXPECT_EQ(doc.parts.at(1).blocks[0]->paragraph()->props.style, "EndnoteText");
  EXPECT_EQ(doc.parts.at(1).blocks[1]->paragraph()->props.style, "Quote");
  EXPECT_EQ(doc.body[1], before.body[1]);  // no reference: still shared
  EXPECT_EQ(before.parts.at(1).kind, PartKind::Footnote);
  EXPECT_EQ(before.body[0]->paragraph()->runs.back().props.style, "FootnoteReference");

  // Both flags: footnotes and endnotes trade places in one call.
  put_part(doc, 6, PartKind::Footnote, {pblock("six")});
  EXPECT_EQ(convert_notes(doc, true, true), 4u);
  EXPECT_EQ(doc.parts.at(1).kind, PartKind::Footnote);
  EXPECT_EQ(doc.parts.at(6).kind, PartKind::Endnote);
}

TEST(ConvertNotes, NothingToConvertChangesNothing) {
  Document doc = doc_of({make_block(styled_ref(1, "FootnoteReference"))});
  put_part(doc, 1, PartKind::Footnote, {pblock("n")});
  const std::uint64_t rev = doc.body[0]->paragraph()->rev;
  EXPECT_EQ(convert_notes(doc, false, false), 0u);
  EXPECT_EQ(convert_notes(doc, false, true), 0u);  // no endnotes
  EXPECT_EQ(doc.body[0]->paragraph()->rev, rev);
}

TEST(ReplaceStyleReferences, ReplacesOrRemoves) {
  Paragraph a = para_of("a");
  a.props.style = "Old";
  Paragraph b = para_of("b");
  CharProps old_run;
  old_run.style = "Old";
  b.runs = {doc::Run{1, old_run}};
  b.mark.style = "Old";
  Table t;
  t.props.style = "Old";
  t.rows.push_back(Row{});
  t.rows[0].cells.push_back(Cell{});
  t.rows[0].cells[0].blocks = {make_block(b), pblock("plain")};
  Document doc = doc_of({make_block(a), make_block(std::move(t)), pblock("z")});
  put_part(doc, 1, PartKind::Header, {make_block(a)});
  const Document before = doc;

  EXPECT_EQ(replace_style_references(doc, "Old", std::string("New")), 3u);
  EXPECT_EQ(doc.body[0]->paragraph()->props.style, "New");
  const Table& changed = *doc.body[1]->table();
  EXPECT_EQ(changed.props.style, "Old");  // a table's own style is no use
  EXPECT_EQ(changed.rows[0].cells[0].blocks[0]->paragraph()->runs[0].props.style, "New");
  EXPECT_EQ(changed.rows[0].cells[0].blocks[1], before.body[1]->table()->rows[0].cells[0].blocks[1]);
  EXPECT_EQ(doc.body[2], before.body[2]);

  EXPECT_EQ(replace_style_references(doc, "New", std::nullopt), 3u);
  EXPECT_FALSE(doc.parts.at(1).blocks[0]->paragraph()->props.style.has_value());
}

TEST(UpdateObjectsWhere, ChangesMatchesAndSharesTheRest) {
  Document doc = doc_of({pblock("||", {note_ref(1), note_ref(2)}), one_cell_table({pblock("|", {note_ref(2)})}),
                         pblock("none")});
  put_part(doc, 5, PartKind::Footnote, {pblock("|", {note_ref(2)})});
  const Document before = doc;
  auto is_two = [](const InlineObject& o) {
    const auto* n = o.get<InlineObject::NoteRef>();
    return n && n->id == 2;
  };
  update_objects_where(doc, is_two, [](InlineObject& o) { o.get<InlineObject::NoteRef>()->id = 20; });
  EXPECT_EQ(doc.body[0]->paragraph()->objects[0].get<InlineObject::NoteRef>()->id, 1u);
  EXPECT_EQ(doc.body[0]->paragraph()->objects[1].get<InlineObject::NoteRef>()->id, 20u);
  EXPECT_EQ(doc.body[1]->table()->rows[0].cells[0].blocks[0]->paragraph()->objects[0].get<InlineObject::NoteRef>()->id,
            20u);
  EXPECT_EQ(doc.parts.at(5).blocks[0]->paragraph()->objects[0].get<InlineObject::NoteRef>()->id, 20u);
  EXPECT_EQ(doc.body[2], before.body[2]);
  EXPECT_NE(doc.body[0]->paragraph()->rev, before.body[0]->paragraph()->rev);

  const Document again = doc;
  update_objects_where(doc, is_two, [](InlineObject&) { FAIL(); });
  for (std::size_t i = 0; i < doc.body.size(); ++i) EXPECT_EQ(doc.body[i], again.body[i]);
}

}  // namespace
}  // namespace inkwright::doc
