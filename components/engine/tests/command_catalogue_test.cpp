// The command catalogue: registry order, counts, the index by id, the form
// of ids, locations and shortcut texts, and the canonical key combination.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "engine/command_catalogue.h"

namespace inkwright::engine {
namespace {

// The join of the registry: source list, first position, records, records
// that edit the document, first and last id of the step.
struct StepCase {
  std::string_view source;
  std::size_t first;
  std::size_t count;
  std::size_t edits;
  std::string_view first_id;
  std::string_view last_id;
};

constexpr StepCase kSteps[] = {
    {"text_command_specs", 0, 22, 22, "text.insert", "text.ellipsis"},
    {"caret_command_specs", 22, 24, 0, "caret.left", "select.collapse"},
    {"inline", 46, 1, 0, "select.column", "select.column"},
    {"edit_command_specs", 47, 29, 11, "edit.undo", "edit.pasteFormat"},
    {"inline", 76, 1, 1, "edit.pasteSpecial", "edit.pasteSpecial"},
    {"inline", 77, 2, 1, "document.markdown", "edit.insertMarkdown"},
    {"format_command_specs", 79, 38, 36, "format.bold", "format.state"},
    {"font_command_specs", 117, 4, 0, "font.add", "font.loadSystem"},
    {"inline", 121, 1, 1, "format.phonetic", "format.phonetic"},
    {"inline", 122, 2, 1, "review.hanjaConvert", "review.hanjaCandidates"},
    {"para_command_specs", 124, 57, 52, "para.alignLeft", "styles.addToGallery"},
    {"lists_command_specs", 181, 3, 2, "list.define", "list.multilevelPreset"},
    {"inspector_command_specs", 184, 3, 1, "styles.inspector", "styles.inspectorClear"},
    {"view_command_specs", 187, 35, 0, "view.marks", "view.numeral"},
    {"outline_command_specs", 222, 26, 7, "outline.promoteToHeading1", "outline.state"},
    {"insert_command_specs", 248, 33, 29, "insert.pageBreak", "insert.textFromFile"},
    {"equation_command_specs", 281, 21, 13, "insert.equation", "equation.structure"},
    {"page_command_specs", 302, 17, 15, "layout.margins", "layout.section"},
    {"table_command_specs", 319, 35, 31, "table.insertRowAbove", "table.quick"},
    {"table_style_command_specs", 354, 3, 3, "table.newStyle", "table.deleteStyle"},
    {"inline", 357, 2, 2, "table.draw", "table.eraser"},
    {"inline", 359, 1, 1, "table.resizeDrag", "table.resizeDrag"},
    {"table_mouse_command_specs", 360, 4, 3, "table.selectAt", "table.fitColumn"},
    {"review_command_specs", 364, 27, 11, "review.newComment", "review.thesaurus"},
    {"file_command_specs", 391, 23, 3, "file.rename", "document.setText"},
    {"inline", 414, 2, 0, "file.options", "text.overtype"},
    {"design_command_specs", 416, 10, 8, "design.theme", "design.themes"},
    {"references_command_specs", 426, 11, 9, "references.toc", "references.updateFields"},
    {"fields_command_specs", 437, 9, 5, "view.fieldCodes", "fields.selected"},
    {"mailings_command_specs", 446, 23, 15, "mailings.start", "mailings.labels"},
    {"citations_command_specs", 469, 12, 11, "references.sources", "references.researcher"},
    {"index_command_specs", 481, 3, 3, "references.markEntry", "references.updateIndex"},
    {"objects_command_specs", 484, 39, 36, "picture.size", "shape.breakLink"},
    {"inline", 523, 1, 1, "shape.fill", "shape.fill"},
    {"smart_art_command_specs", 524, 9, 8, "insert.smartArt", "smartArt.reset"},
    {"chart_command_specs", 533, 6, 6, "insert.chart", "chart.dataLabels"},
    {"draw_command_specs", 539, 17, 6, "draw.select", "review.hideInk"},
    {"canvas_command_specs", 556, 5, 5, "insert.canvas", "canvas.member"},
    {"wordart_command_specs", 561, 6, 6, "insert.wordArt", "wordArt.transform"},
    {"inline", 567, 1, 1, "shape.connect", "shape.connect"},
    {"tools_command_specs", 568, 43, 19, "edit.repeat", "view.sideToSide"},
    {"templates_command_specs", 611, 8, 6, "tools.templates", "styles.rename"},
    {"inline", 619, 1, 0, "file.listTemplates", "file.listTemplates"},
    {"inline", 620, 1, 1, "review.restrict", "review.restrict"},
    {"read_aloud_command_specs", 621, 9, 0, "review.readAloud", "caret.pastCitation"},
    {"controls_command_specs", 630, 16, 14, "developer.richText", "developer.removeControl"},
};

TEST(CommandCatalogue, JoinsTheFamiliesInRegistryOrder) {
  auto families = command_families();
  ASSERT_EQ(families.size(), std::size(kSteps));
  auto all = command_catalogue();
  for (std::size_t i = 0; i < families.size(); ++i) {
    const StepCase& c = kSteps[i];
    SCOPED_TRACE(testing::Message() << "step " << i + 1 << " " << c.source);
    EXPECT_EQ(families[i].source, c.source);
    EXPECT_EQ(families[i].first, c.first);
    EXPECT_EQ(families[i].count, c.count);
    std::size_t edits = 0;
    for (std::size_t p = c.first; p < c.first + c.count && p < all.size(); ++p)
      edits += all[p].edits ? 1 : 0;
    EXPECT_EQ(edits, c.edits);
    ASSERT_LE(c.first + c.count, all.size());
    EXPECT_EQ(all[c.first].id, c.first_id);
    EXPECT_EQ(all[c.first + c.count - 1].id, c.last_id);
  }
  const StepCase& last = kSteps[std::size(kSteps) - 1];
  EXPECT_EQ(last.first + last.count, kCommandCount);
}

// Every id in registry order, step after step.
constexpr std::string_view kRegistryOrder[] = {
    "text.insert", "text.newParagraph", "text.lineBreak", "text.pageBreak", "text.columnBreak",
    "text.tab", "text.backTab", "text.insertTab", "text.backspace", "text.delete",
    "text.deleteWordBack", "text.deleteWordForward", "text.nbsp", "text.nbHyphen",
    "text.optionalHyphen", "text.toggleUnicode", "text.typeCode", "text.emDash", "text.copyright",
    "text.registered", "text.trademark", "text.ellipsis", "caret.left", "caret.right", "caret.up",
    "caret.down", "caret.wordLeft", "caret.wordRight", "caret.home", "caret.end", "caret.paraUp",
    "caret.paraDown", "caret.docStart", "caret.docEnd", "caret.pageUp", "caret.pageDown",
    "caret.set", "select.all", "select.range", "select.word", "select.sentence",
    "select.paragraph", "select.dragUnit", "select.line", "select.text", "select.collapse",
    "select.column", "edit.undo", "edit.undoTo", "edit.undoHistory", "edit.redo", "edit.cut",
    "edit.copy", "edit.spike", "edit.insertSpike", "edit.paste", "edit.pasteText",
    "edit.pasteMerge", "edit.clipboardPane", "edit.clipboardItems", "edit.pasteClipboardItem",
    "edit.pasteAllClipboard", "edit.deleteClipboardItem", "edit.clearClipboard", "edit.find",
    "edit.advancedFind", "edit.findNext", "edit.findPrevious", "edit.replace", "edit.findReplace",
    "edit.replaceAll", "edit.goto", "edit.goBack", "edit.formatPainter", "edit.copyFormat",
    "edit.pasteFormat", "edit.pasteSpecial", "document.markdown", "edit.insertMarkdown",
    "format.bold", "format.italic", "format.underline", "format.doubleUnderline",
    "format.wordUnderline", "format.strikethrough", "format.border", "format.doubleStrikethrough",
    "format.subscript", "format.superscript", "format.allCaps", "format.smallCaps",
    "format.hidden", "format.outline", "format.shadow", "format.emboss", "format.engrave",
    "format.font", "format.size", "format.growFont", "format.shrinkFont", "format.growFont1",
    "format.shrinkFont1", "format.color", "format.underlineColor", "format.highlight",
    "format.shading", "format.changeCase", "format.clear", "format.resetChar", "format.spacing",
    "format.scale", "format.position", "format.charStyle", "format.set", "format.fontDialog",
    "format.enclose", "format.state", "font.add", "font.list", "font.remove", "font.loadSystem",
    "format.phonetic", "review.hanjaConvert", "review.hanjaCandidates", "para.alignLeft",
    "para.alignCenter", "para.alignRight", "para.justify", "para.distribute", "para.align",
    "para.rtl", "para.ltr", "para.indent", "para.outdent", "para.hangingIndent",
    "para.removeHanging", "para.indents", "para.lineSpacing", "para.single", "para.double",
    "para.oneAndHalf", "para.spacing", "para.addSpaceBefore", "para.removeSpaceAfter",
    "para.reset", "para.style", "para.normal", "para.heading1", "para.heading2", "para.heading3",
    "para.bullets", "para.numbering", "para.multilevel", "para.listLevel", "para.restartNumbering",
    "para.moveUp", "para.moveDown", "para.promote", "para.demote", "para.shading", "para.borders",
    "para.sort", "para.keepNext", "para.keepLines", "para.pageBreakBefore", "para.widowControl",
    "para.asianTypography", "para.tabs", "para.outlineLevel", "para.set", "para.dialog",
    "styles.create", "styles.modify", "styles.updateToMatch", "styles.delete", "styles.manage",
    "styles.setVisibility", "styles.list", "styles.pane", "styles.apply", "styles.addToGallery",
    "list.define", "list.get", "list.multilevelPreset", "styles.inspector", "styles.inspect",
    "styles.inspectorClear", "view.marks", "view.printLayout", "view.webLayout", "view.draft",
    "view.outline", "view.readMode", "view.readColumnWidth", "view.readTextSize",
    "view.readLineSpacing", "view.hideWhiteSpace", "view.focus", "view.fullScreenView",
    "view.ruler", "view.gridlines", "table.viewGridlines", "view.navigationPane", "view.zoom",
    "view.zoom100", "view.zoomIn", "view.zoomOut", "view.onePage", "view.multiplePages",
    "view.pageWidth", "view.darkMode", "view.interfaceTheme", "view.stylesPane",
    "view.commentsPane", "view.accessibilityPane", "view.altTextPane", "view.formatShapePane",
    "view.newWindow", "view.split", "view.fullScreen", "view.state", "view.numeral",
    "outline.promoteToHeading1", "outline.promote", "outline.demote", "outline.demoteToBody",
    "outline.level", "outline.moveUp", "outline.moveDown", "outline.expand", "outline.collapse",
    "outline.toggle", "outline.selectSubtree", "outline.showLevel", "outline.showLevel1",
    "outline.showLevel2", "outline.showLevel3", "outline.showLevel4", "outline.showLevel5",
    "outline.showLevel6", "outline.showLevel7", "outline.showLevel8", "outline.showLevel9",
    "outline.showAll", "outline.firstLineOnly", "outline.showFormatting", "outline.close",
    "outline.state", "insert.pageBreak", "insert.blankPage", "insert.coverPage", "insert.table",
    "insert.picture", "insert.icon", "insert.shape", "insert.textBox", "insert.link",
    "link.targets", "insert.removeLink", "insert.bookmark", "insert.deleteBookmark",
    "insert.header", "insert.footer", "insert.pageNumber", "insert.editHeader",
    "insert.editFooter", "insert.createHeader", "insert.createFooter", "insert.closeHeader",
    "insert.removeEmptyHeaders", "insert.removeHeader", "insert.removeFooter", "insert.dateTime",
    "insert.symbol", "insert.field", "insert.dateField", "insert.timeField", "insert.pageField",
    "insert.dropCap", "insert.horizontalLine", "insert.textFromFile", "insert.equation",
    "equation.edit", "equation.exit", "equation.type", "equation.insertStructure",
    "equation.insertSymbol", "equation.move", "equation.backspace", "equation.delete",
    "equation.enter", "equation.convert", "equation.inputFormat", "equation.normalText",
    "equation.display", "equation.justify", "equation.number", "equation.set", "equation.get",
    "equation.gallery", "equation.structureActions", "equation.structure", "layout.margins",
    "layout.orientation", "layout.size", "layout.columns", "layout.break", "layout.lineNumbers",
    "layout.hyphenation", "layout.manualHyphenation", "layout.pageSetup", "layout.verticalAlign",
    "layout.sectionRtl", "layout.textDirection", "layout.differentFirstPage",
    "layout.differentOddEven", "layout.pageNumberFormat", "layout.documentGrid", "layout.section",
    "table.insertRowAbove", "table.insertRowBelow", "table.insertColumnLeft",
    "table.insertColumnRight", "table.deleteRow", "table.deleteColumn", "table.deleteTable",
    "table.deleteCells", "table.merge", "table.split", "table.splitTable", "table.style",
    "table.look", "table.shading", "table.borders", "table.cellAlign", "table.textDirection",
    "table.autofit", "table.distributeColumns", "table.distributeRows", "table.columnWidth",
    "table.rowHeight", "table.repeatHeader", "table.altText", "table.sort", "table.toText",
    "table.formula", "table.selectTable", "table.selectRow", "table.selectColumn",
    "table.selectCell", "table.rtl", "table.properties", "table.fromText", "table.quick",
    "table.newStyle", "table.modifyStyle", "table.deleteStyle", "table.draw", "table.eraser",
    "table.resizeDrag", "table.selectAt", "table.insertAt", "table.moveDrag", "table.fitColumn",
    "review.newComment", "review.reply", "review.editComment", "review.deleteComment",
    "review.resolveComment", "review.nextComment", "review.previousComment", "review.comments",
    "review.trackChanges", "review.acceptAll", "review.rejectAll", "review.accept",
    "review.reject", "review.nextChange", "review.previousChange", "review.markup",
    "review.trackingOptions", "review.wordCount", "review.changes", "review.spelling",
    "review.issues", "review.suggestions", "review.addToDictionary", "review.ignoreAll",
    "review.applySuggestion", "review.proofing", "review.thesaurus", "file.rename", "file.new",
    "file.open", "file.save", "file.saveAs", "file.encrypt", "file.exportPdf", "file.exportPng",
    "file.printMarkup", "file.printPdf", "file.print", "file.close", "file.properties",
    "file.info", "file.setAuthor", "file.privacyOptions", "file.privacy", "document.inspect",
    "document.text", "document.paragraph", "document.selection", "document.layout",
    "document.setText", "file.options", "text.overtype", "design.theme", "design.themeFonts",
    "design.themeColors", "design.styleSet", "design.paragraphSpacing", "design.watermark",
    "design.pageColor", "design.pageBorders", "design.setDefault", "design.themes",
    "references.toc", "references.updateToc", "references.removeToc", "references.addText",
    "references.footnote", "references.endnote", "references.convertNotes",
    "references.nextFootnote", "references.notes", "references.caption", "references.updateFields",
    "view.fieldCodes", "fields.toggleCode", "fields.setCode", "fields.unlink", "fields.lock",
    "fields.unlock", "fields.next", "fields.previous", "fields.selected", "mailings.start",
    "mailings.recipients", "mailings.editRecipients", "mailings.filterRecipients",
    "mailings.sortRecipients", "mailings.insertField", "mailings.addressBlock",
    "mailings.greetingLine", "mailings.rules", "mailings.matchFields", "mailings.highlightFields",
    "mailings.preview", "mailings.next", "mailings.previous", "mailings.first", "mailings.last",
    "mailings.goToRecord", "mailings.findRecipient", "mailings.checkErrors", "mailings.finish",
    "mailings.printDocuments", "mailings.envelopes", "mailings.labels", "references.sources",
    "references.citation", "references.citationStyle", "references.bibliography",
    "references.tableOfFigures", "references.updateFigures", "references.markCitation",
    "references.tableOfAuthorities", "references.updateAuthorities", "insert.crossReference",
    "references.noteOptions", "references.researcher", "references.markEntry", "references.index",
    "references.updateIndex", "picture.size", "picture.crop", "picture.altText", "object.altText",
    "picture.corrections", "picture.color", "picture.iconColor", "picture.effects",
    "picture.transparency", "picture.removeBackground", "picture.compress", "picture.reset",
    "picture.change", "picture.style", "picture.border", "arrange.rotate", "arrange.rotation",
    "arrange.wrap", "arrange.wrapText", "arrange.moveWithText", "arrange.position",
    "arrange.bringForward", "arrange.sendBackward", "arrange.align", "arrange.selectionPane",
    "arrange.bounds", "arrange.copyTo", "arrange.nudge", "arrange.group", "arrange.ungroup",
    "select.addObject", "select.objects", "shape.outline", "shape.effects", "shape.change",
    "shape.textDirection", "shape.alignText", "shape.link", "shape.breakLink", "shape.fill",
    "insert.smartArt", "smartArt.items", "smartArt.textPane", "smartArt.addShape",
    "smartArt.promote", "smartArt.demote", "smartArt.layout", "smartArt.colors", "smartArt.reset",
    "insert.chart", "chart.type", "chart.editData", "chart.title", "chart.legend",
    "chart.dataLabels", "draw.select", "draw.lasso", "draw.lassoMove", "draw.lassoDelete",
    "draw.lassoColor", "draw.eraser", "draw.pen", "draw.pencil", "draw.highlighter", "draw.addPen",
    "draw.removePen", "draw.stroke", "draw.erase", "draw.inkToShape", "draw.convertInk",
    "draw.replay", "review.hideInk", "insert.canvas", "canvas.fit", "canvas.expand",
    "canvas.scale", "canvas.member", "insert.wordArt", "format.textEffects", "wordArt.style",
    "wordArt.textFill", "wordArt.textOutline", "wordArt.transform", "shape.connect", "edit.repeat",
    "tools.recordMacro", "tools.macros", "tools.autocorrect", "tools.customizeKeyboard",
    "tools.customizeRibbon", "tools.search", "review.compare", "review.combine",
    "file.accessibility", "file.inspect", "file.protect", "file.versions", "file.recover",
    "file.newFromTemplate", "file.saveTemplate", "file.autosave", "file.compatibility",
    "file.share", "insert.quickParts", "insert.autoText", "insert.docProperty",
    "insert.signatureLine", "insert.object", "insert.spreadsheet", "layout.linkToPrevious",
    "hf.next", "hf.previous", "hf.position", "table.cellMargins", "table.borderPainter",
    "para.setNumberingValue", "para.defineBullet", "para.defineNumber", "review.language",
    "review.showMarkup", "review.editor", "select.similar", "select.extend", "design.effects",
    "view.immersive", "view.vertical", "view.sideToSide", "tools.templates",
    "tools.attachTemplate", "tools.detachTemplate", "tools.linkStyles", "tools.updateStyles",
    "styles.organizer", "styles.copyFrom", "styles.rename", "file.listTemplates",
    "review.restrict", "review.readAloud", "readAloud.playPause", "readAloud.next",
    "readAloud.previous", "readAloud.stop", "readAloud.speed", "readAloud.skipCitations",
    "readAloud.status", "caret.pastCitation", "developer.richText", "developer.plainText",
    "developer.picture", "developer.buildingBlock", "developer.checkBox", "developer.comboBox",
    "developer.dropDown", "developer.datePicker", "developer.repeatingSection",
    "developer.designMode", "developer.properties", "developer.control",
    "developer.toggleCheckBox", "developer.chooseItem", "developer.setDate",
    "developer.removeControl",
};

TEST(CommandCatalogue, ListsEveryIdInRegistryOrder) {
  auto all = command_catalogue();
  ASSERT_EQ(std::size(kRegistryOrder), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "position " << i);
    EXPECT_EQ(all[i].id, kRegistryOrder[i]);
  }
}

TEST(CommandCatalogue, HoldsTheRecordsAtTheirPositions) {
  struct Case {
    std::size_t position;
    std::string_view id;
  };
  constexpr Case kCases[] = {
      {0, "text.insert"},        {21, "text.ellipsis"},        {22, "caret.left"},
      {46, "select.column"},     {47, "edit.undo"},            {75, "edit.pasteFormat"},
      {76, "edit.pasteSpecial"}, {77, "document.markdown"},    {78, "edit.insertMarkdown"},
      {79, "format.bold"},       {187, "view.marks"},          {201, "table.viewGridlines"},
      {357, "table.draw"},       {359, "table.resizeDrag"},    {415, "text.overtype"},
      {523, "shape.fill"},       {567, "shape.connect"},       {619, "file.listTemplates"},
      {620, "review.restrict"},  {629, "caret.pastCitation"},  {645, "developer.removeControl"},
  };
  auto all = command_catalogue();
  ASSERT_EQ(all.size(), kCommandCount);
  ASSERT_EQ(kCommandCount, 646u);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(all[c.position].id, c.id);
  }
}

TEST(CommandCatalogue, CountsMatchTheCatalogue) {
  std::size_t edits = 0, always = 0, with_shortcut = 0, with_alternatives = 0, no_args = 0,
              value_flag = 0;
  for (const CommandInfo& info : command_catalogue()) {
    edits += info.edits;
    always += info.available == AvailabilityTest::Always;
    with_shortcut += !info.shortcut.empty();
    with_alternatives += info.shortcut.find(kShortcutSeparator) != std::string_view::npos;
    no_args += info.params == "{}";
    value_flag += info.params == R"({"value"?: bool})";
  }
  EXPECT_EQ(edits, 406u);
  EXPECT_EQ(always, 503u);
  EXPECT_EQ(with_shortcut, 164u);
  EXPECT_EQ(with_alternatives, 23u);
  EXPECT_EQ(no_args, 248u);
  EXPECT_EQ(value_flag, 27u);
}

TEST(CommandCatalogue, LooksUpEveryIdAtItsOwnPosition) {
  auto all = command_catalogue();
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].id);
    auto position = command_position(all[i].id);
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(*position, i);
    EXPECT_EQ(find_command(all[i].id), &all[i]);
  }
}

TEST(CommandCatalogue, UnknownIdsHaveNoCommand) {
  constexpr std::string_view kUnknown[] = {
      "", "text", "text.", ".insert", "Text.insert", "text.Insert", "text.insert ",
      " text.insert", "text.inser", "text.insertx", "zzzz.last", "aaaa.first", "table.insertrowabove",
  };
  for (std::string_view id : kUnknown) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(command_position(id).has_value());
    EXPECT_EQ(find_command(id), nullptr);
  }
}

bool is_lower_camel(std::string_view word, bool digits_allowed) {
  if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
  return std::all_of(word.begin(), word.end(), [&](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (digits_allowed && c >= '0' && c <= '9');
  });
}

TEST(CommandCatalogue, IdsAreDistinctAndDotted) {
  std::set<std::string_view> seen;
  for (const CommandInfo& info : command_catalogue()) {
    SCOPED_TRACE(info.id);
    EXPECT_TRUE(seen.insert(info.id).second) << "repeated id";
    auto dot = info.id.find('.');
    ASSERT_NE(dot, std::string_view::npos);
    EXPECT_EQ(info.id.find('.', dot + 1), std::string_view::npos) << "more than one dot";
    EXPECT_TRUE(is_lower_camel(info.id.substr(0, dot), false)) << "area";
    EXPECT_TRUE(is_lower_camel(info.id.substr(dot + 1), true)) << "action";
  }
}

TEST(CommandCatalogue, TextsAreFilledAndLocationsAreOneToFourPlaces) {
  constexpr std::string_view kStep = " \u203a ";
  for (const CommandInfo& info : command_catalogue()) {
    SCOPED_TRACE(info.id);
    EXPECT_FALSE(info.label.empty());
    EXPECT_FALSE(info.params.empty());
    EXPECT_EQ(info.params.front(), '{');
    std::size_t components = 0;
    std::size_t start = 0;
    while (true) {
      std::size_t at = info.location.find(kStep, start);
      std::string_view part = info.location.substr(start, at == std::string_view::npos
                                                              ? std::string_view::npos
                                                              : at - start);
      EXPECT_FALSE(part.empty());
      EXPECT_EQ(part.find('\xe2'), std::string_view::npos) << "a separator without its spaces";
      ++components;
      if (at == std::string_view::npos) break;
      start = at + kStep.size();
    }
    EXPECT_GE(components, 1u);
    EXPECT_LE(components, 4u);
  }
}

// The stored notation: up to three modifiers out of Mod, Shift and Alt, Mod
// first, then one key of the listed set; at most four alternatives.
bool is_stored_key(std::string_view key) {
  constexpr std::string_view kNamed[] = {"Backspace", "Delete", "Down",     "End",    "Enter",
                                         "Escape",    "Home",   "Insert",   "Left",   "PageDown",
                                         "PageUp",    "Right",  "Space",    "Tab",    "Up"};
  if (key.size() == 1) {
    char c = key[0];
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view(",-.<=>[]").find(c) != std::string_view::npos;
  }
  if (std::find(std::begin(kNamed), std::end(kNamed), key) != std::end(kNamed)) return true;
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = std::stoi(std::string(key.substr(1)));
    return n >= 1 && n <= 12;
  }
  return false;
}

TEST(CommandCatalogue, ShortcutsFollowTheStoredNotation) {
  for (const CommandInfo& info : command_catalogue()) {
    if (info.shortcut.empty()) continue;
    SCOPED_TRACE(info.id);
    auto alternatives = shortcut_alternatives(info.shortcut);
    EXPECT_LE(alternatives.size(), 4u);
    for (std::string_view combo : alternatives) {
      SCOPED_TRACE(combo);
      std::size_t plus = combo.rfind('+');
      std::string_view key = plus == std::string_view::npos ? combo : combo.substr(plus + 1);
      EXPECT_TRUE(is_stored_key(key));
      std::string_view mods = plus == std::string_view::npos ? "" : combo.substr(0, plus + 1);
      std::size_t count = 0;
      for (std::size_t at = 0; at < mods.size();) {
        std::size_t next = mods.find('+', at);
        std::string_view mod = mods.substr(at, next - at);
        EXPECT_TRUE(mod == "Mod" || mod == "Shift" || mod == "Alt") << mod;
        if (mod == "Mod") {
          EXPECT_EQ(at, 0u) << "Mod comes first";
        }
        ++count;
        at = next + 1;
      }
      EXPECT_LE(count, 3u);
    }
  }
}

TEST(CommandCatalogue, NoTwoCommandsShareADefaultCombination) {
  std::set<std::string> seen;
  std::size_t not_canonical = 0;
  for (const CommandInfo& info : command_catalogue()) {
    for (std::string_view combo : shortcut_alternatives(info.shortcut)) {
      SCOPED_TRACE(testing::Message() << info.id << " " << combo);
      auto canonical = normalize_shortcut(combo);
      ASSERT_TRUE(canonical.has_value());
      EXPECT_TRUE(seen.insert(*canonical).second) << "shared with an earlier command";
      if (*canonical != combo) {
        ++not_canonical;
        EXPECT_EQ(info.id, "edit.pasteText");
        EXPECT_EQ(*canonical, "Mod+Alt+Shift+V");
      }
    }
  }
  EXPECT_EQ(not_canonical, 1u);
}

TEST(CommandCatalogue, ShortcutAlternativesKeepTheirStoredOrder) {
  struct Case {
    std::string_view id;
    std::vector<std::string_view> alternatives;
  };
  const Case kCases[] = {
      {"edit.findNext", {"Mod+G", "F3", "Shift+F4", "Mod+PageDown"}},
      {"file.print", {"Mod+P", "Mod+Shift+F12", "Mod+F2", "Mod+Alt+I"}},
      {"format.growFont", {"Mod+Shift+.", "Mod+Shift+>"}},
      {"references.nextFootnote", {"Alt+Shift+>", "Alt+Shift+."}},
      {"select.column", {"Mod+Shift+F8"}},
      {"styles.pane", {"Mod+Alt+Shift+S"}},
      {"edit.pasteText", {"Mod+Shift+Alt+V"}},
      {"text.insert", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    const CommandInfo* info = find_command(c.id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(shortcut_alternatives(info->shortcut), c.alternatives);
  }
}

TEST(CommandCatalogue, SplitsShortcutFields) {
  struct Case {
    std::string_view field;
    std::vector<std::string_view> alternatives;
  };
  const Case kCases[] = {
      {"", {}},
      {"F7", {"F7"}},
      {"F7 / Alt+F7", {"F7", "Alt+F7"}},
      {"Mod+/ / Mod+-", {"Mod+/", "Mod+-"}},
      {"A /B", {"A /B"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(shortcut_alternatives(c.field), c.alternatives);
  }
}

TEST(NormalizeShortcut, GivesTheCanonicalText) {
  struct Case {
    std::string_view text;
    std::optional<std::string> canonical;
  };
  const Case kCases[] = {
      {"Mod+Shift+K", "Mod+Shift+K"},
      {"shift+mod+k", "Mod+Shift+K"},
      {"Mod+Shift+Alt+V", "Mod+Alt+Shift+V"},
      {"Alt+Ctrl+Mod+Shift+F12", "Mod+Ctrl+Alt+Shift+F12"},
      {"Mod+Mod+K", "Mod+K"},
      {"Mod++K", "Mod+K"},
      {"  Mod+K\t", "Mod+K"},
      {"pageup", "PageUp"},
      {"mod+PAGEDOWN", "Mod+PageDown"},
      {"f07", "F7"},
      {"F24", "F24"},
      {"F", "F"},
      {"a", "A"},
      {"\xc3\x9f", "SS"},
      {"Mod+]", "Mod+]"},
      {"Mod++", "Mod++"},
      {"++", "+"},
      {"Mod+Shift+8", "Mod+Shift+8"},
      // invalid
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"Mod+", std::nullopt},
      {"Ctrl + K", std::nullopt},
      {"Hyper+K", std::nullopt},
      {"Esc", std::nullopt},
      {"Del", std::nullopt},
      {"Return", std::nullopt},
      {"F0", std::nullopt},
      {"F25", std::nullopt},
      {"F256", std::nullopt},
      {"F-1", std::nullopt},
      {"F99999999999999999999", std::nullopt},
      {"Mod+\x01", std::nullopt},
      {"Mod+\xc2\xa0", std::nullopt},
      {"Mod+\xff", std::nullopt},
      {"Mod+Shift+Alt+Ctrl+Mod+Shift+Alt+Ctrl+Mod+Shift+K", std::nullopt},  // 49 bytes
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(normalize_shortcut(c.text), c.canonical);
  }
}

TEST(CommandCatalogue, KeepsRecordsAsWritten) {
  struct Case {
    std::string_view id;
    std::string_view label;
    std::string_view location;
    std::string_view shortcut;
    std::string_view params;
    AvailabilityTest available;
    bool edits;
  };
  const Case kCases[] = {
      {"text.insert", "Type Text", "Editing", "", R"({"text": string})", AvailabilityTest::Always,
       true},
      {"select.column", "Column Selection", "Editing \u203a Selection", "Mod+Shift+F8",
       R"({"anchor": Pos, "focus": Pos} | {"from": {"page": n, "x": pt, "y": pt}, "to": {"page": n, "x": pt, "y": pt}, "story"?: StoryRef} | {"on"?: bool} (no corners: toggle column selection mode, where the arrow keys extend the block))",
       AvailabilityTest::Always, false},
      {"text.typeCode", "Type Character Code", "Editing", "",
       R"({"code": string (decimal digits as typed on the keypad, e.g. "0233"), "ansi"?: 874 | 1250–1258 (the leading-0 code page, default 1252), "oem"?: 437 | 737 | 850 | 852 | 857 | 866 (default from the locale)})",
       AvailabilityTest::Always, true},
      {"edit.cut", "Cut", "Home \u203a Clipboard", "Mod+X", "{}",
       AvailabilityTest::SelectionNotEmpty, true},
      {"edit.undoTo", "Undo Actions", "Quick Access Toolbar", "",
       R"({"count": n (1 = the newest step, like edit.undo; n undoes the newest n steps at once; at most the undo depth)})",
       AvailabilityTest::UndoTo, false},
      {"format.fontDialog", "Font Dialog", "Home \u203a Font", "Mod+D", "{}",
       AvailabilityTest::Always, false},
      {"font.add", "Add Font\u2026", "Home \u203a Font", "",
       R"({"path"?: string, "data"?: base64, "name"?: string (file name for "data")} — a TTF, OTF, TTC, WOFF or WOFF2 file; none: pick a file)",
       AvailabilityTest::Always, false},
      {"outline.showLevel7", "Show Level 7", "Outlining \u203a Outline Tools", "Alt+Shift+7", "{}",
       AvailabilityTest::OutlineView, false},
      {"outline.state", "Outline State", "Outlining", "", "{}", AvailabilityTest::Always, false},
      {"table.selectCell", "Select Cell", "Table Layout \u203a Table \u203a Select", "", "{}",
       AvailabilityTest::TableCommand, false},
      {"mailings.insertField", "Insert Merge Field", "Mailings \u203a Write & Insert Fields",
       "Alt+Shift+F", R"({"field": string})", AvailabilityTest::Always, true},
      {"review.reply", "Reply", "Review \u203a Comments", "",
       R"({"id": non-negative JSON integer, "text": string})", AvailabilityTest::CommentText,
       true},
      {"shape.fill", "Shape Fill", "Shape Format \u203a Shape Styles", "",
       R"({"color": "RRGGBB" | null, "transparency"?: %} | {"gradient": {"stops": [{"pos": %, "color": "RRGGBB", "transparency"?: %}], "type"?: "linear|radial|rectangular|path", "angle"?: deg, "focus"?: [l, t, r, b], "tile"?: [l, t, r, b], "scaled"?: bool, "rotateWithShape"?: bool}}  (tile: percent insets of the gradient's area; scaled: a linear angle scaled with the shape; a colour alone keeps the shape's transparency; angle: linear only, 0 = left to right, 90 = top to bottom; focus: percent insets of where a radial, rectangular or path gradient starts; applies to every selected shape, text box and canvas background))",
       AvailabilityTest::ShapeFill, true},
      {"shape.connect", "Connect Shapes", "Shape Format \u203a Insert Shapes", "",
       R"({"start"?: end, "end"?: end}  end: {"path": [..], "off": n, "site"?: n} (glue to that body shape's connection site; nearest one when omitted) | {"x": pt, "y": pt, "page"?: n} (drag the end there: it glues to a shape's site within 12 pt, else stays free there) | null (unglue))",
       AvailabilityTest::ShapeConnect, true},
      {"review.combine", "Combine", "Review \u203a Compare", "", "", AvailabilityTest::Always, true},
      {"developer.designMode", "Design Mode", "Developer \u203a Controls", "", R"({"value"?: bool})",
       AvailabilityTest::Always, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    const CommandInfo* info = find_command(c.id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->label, c.label);
    EXPECT_EQ(info->location, c.location);
    EXPECT_EQ(info->shortcut, c.shortcut);
    if (!c.params.empty()) {
      EXPECT_EQ(info->params, c.params);
    }
    EXPECT_EQ(info->available, c.available);
    EXPECT_EQ(info->edits, c.edits);
  }
  // Compare and combine share one argument text.
  EXPECT_EQ(find_command("review.compare")->params, find_command("review.combine")->params);
}

TEST(CommandCatalogue, AvailabilityTestsCoverTheirFamilies) {
  struct Case {
    AvailabilityTest test;
    std::size_t count;
  };
  constexpr Case kCases[] = {
      {AvailabilityTest::TableCommand, 33},    {AvailabilityTest::OutlineView, 18},
      {AvailabilityTest::Picture, 13},         {AvailabilityTest::ArrangeableObject, 10},
      {AvailabilityTest::MailingsRecords, 9},  {AvailabilityTest::EquationEditing, 8},
      {AvailabilityTest::SmartArt, 7},         {AvailabilityTest::EquationAtCaret, 6},
      {AvailabilityTest::Chart, 5},            {AvailabilityTest::CanvasSelected, 4},
      {AvailabilityTest::MailingsList, 3},     {AvailabilityTest::ClipboardItems, 3},
      {AvailabilityTest::SelectionNotEmpty, 2}, {AvailabilityTest::CommentText, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.test));
    auto all = command_catalogue();
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(
                  all.begin(), all.end(),
                  [&](const CommandInfo& info) { return info.available == c.test; })),
              c.count);
  }
}

}  // namespace
}  // namespace inkwright::engine
