// The feature catalogue: one line per control a word processor's ribbon
// offers (tab, group, label, command id), and the parity report that counts
// how many of them the command registry serves.
#include <engine/feature_catalog.h>

#include <cmath>
#include <vector>

namespace inkwright::engine {

namespace {

bool handler_built(const CommandRegistry& registry, std::string_view id) {
  if (id.empty()) return false;
  auto it = registry.index.find(id);
  if (it == registry.index.end() || it->second >= registry.commands.size()) return false;
  // A registered command whose family is not built yet still answers
  // "not implemented yet"; it does not count as served.
  const HandlerFn run = registry.commands[it->second].run;
  return run != nullptr && run != &not_implemented_handler;
}

struct TabParity {
  std::string_view tab;
  std::uint64_t live = 0;
  std::uint64_t total = 0;
  std::vector<std::string> missing;
};

}  // namespace

const std::string_view kFeatureCatalog = R"catalog(File|Backstage|New|file.new
File|Backstage|Open|file.open
File|Backstage|Save|file.save
File|Backstage|Save As|file.saveAs
File|Backstage|Print|file.print
File|Backstage|Print Markup|file.printMarkup
File|Backstage|Close|file.close
File|Backstage|Info|file.info
File|Backstage|Properties|file.properties
File|Backstage|Export PDF|file.exportPdf
File|Backstage|Export Image|file.exportPng
File|Backstage|Options|file.options
File|Options|Numerals|view.numeral
File|Backstage|Share|file.share
File|Backstage|Protect Document|file.protect
File|Backstage|Inspect Document|file.inspect
File|Backstage|Check Accessibility|file.accessibility
File|Backstage|Check Compatibility|file.compatibility
File|Backstage|Version History|file.versions
File|Backstage|Recover Unsaved|file.recover
File|Backstage|New from Template|file.newFromTemplate
File|Backstage|Save as Template|file.saveTemplate
File|Backstage|Personal Templates|file.listTemplates
Quick Access|Toolbar|Undo|edit.undo
Quick Access|Toolbar|Undo List|edit.undoTo
Quick Access|Toolbar|Redo|edit.redo
Quick Access|Toolbar|Repeat|edit.repeat
Quick Access|Toolbar|AutoSave|file.autosave
Title Bar|Search|Search (Tell Me)|tools.search
Home|Clipboard|Paste|edit.paste
Home|Clipboard|Paste Keep Text Only|edit.pasteText
Home|Clipboard|Paste Merge Formatting|edit.pasteMerge
Home|Clipboard|Paste Special|edit.pasteSpecial
Home|Clipboard|Cut|edit.cut
Home|Clipboard|Copy|edit.copy
Home|Clipboard|Format Painter|edit.formatPainter
Home|Clipboard|Copy Formatting|edit.copyFormat
Home|Clipboard|Paste Formatting|edit.pasteFormat
Home|Clipboard|Clipboard Pane|edit.clipboardPane
Home|Font|Font|format.font
Home|Font|Font Size|format.size
Home|Font|Increase Font Size|format.growFont
Home|Font|Decrease Font Size|format.shrinkFont
Home|Font|Change Case|format.changeCase
Home|Font|Clear All Formatting|format.clear
Home|Font|Bold|format.bold
Home|Font|Italic|format.italic
Home|Font|Underline|format.underline
Home|Font|Double Underline|format.doubleUnderline
Home|Font|Underline Color|format.underlineColor
Home|Font|Strikethrough|format.strikethrough
Home|Font|Subscript|format.subscript
Home|Font|Superscript|format.superscript
Home|Font|Text Effects Outline|format.outline
Home|Font|Text Effects Shadow|format.shadow
Home|Font|Text Effects and Typography|format.textEffects
Home|Font|Text Highlight Color|format.highlight
Home|Font|Font Color|format.color
Home|Font|Character Shading|format.shading
Home|Font|Font Dialog|format.fontDialog
Home|Font|Double Strikethrough|format.doubleStrikethrough
Home|Font|Small Caps|format.smallCaps
Home|Font|All Caps|format.allCaps
Home|Font|Hidden|format.hidden
Home|Font|Emboss|format.emboss
Home|Font|Engrave|format.engrave
Home|Font|Character Spacing|format.spacing
Home|Font|Character Scale|format.scale
Home|Font|Character Position|format.position
Home|Font|Character Border|format.border
Home|Font|Phonetic Guide|format.phonetic
Home|Font|Enclose Characters|format.enclose
Home|Paragraph|Bullets|para.bullets
Home|Paragraph|Numbering|para.numbering
Home|Paragraph|Multilevel List|para.multilevel
Home|Paragraph|Define New Multilevel List|list.define
Home|Paragraph|Multilevel List Library|list.multilevelPreset
Home|Paragraph|Change List Level|para.listLevel
Home|Paragraph|Restart Numbering|para.restartNumbering
Home|Paragraph|Define New Bullet|para.defineBullet
Home|Paragraph|Define New Number Format|para.defineNumber
Home|Paragraph|Set Numbering Value|para.setNumberingValue
Home|Paragraph|Decrease Indent|para.outdent
Home|Paragraph|Increase Indent|para.indent
Home|Paragraph|Sort|para.sort
Home|Paragraph|Show/Hide Marks|view.marks
Home|Paragraph|Align Left|para.alignLeft
Home|Paragraph|Center|para.alignCenter
Home|Paragraph|Align Right|para.alignRight
Home|Paragraph|Justify|para.justify
Home|Paragraph|Distributed|para.distribute
Home|Paragraph|Line Spacing|para.lineSpacing
Home|Paragraph|Add Space Before|para.addSpaceBefore
Home|Paragraph|Remove Space After|para.removeSpaceAfter
Home|Paragraph|Shading|para.shading
Home|Paragraph|Borders|para.borders
Home|Paragraph|Horizontal Line|insert.horizontalLine
Home|Paragraph|Paragraph Dialog|para.dialog
Home|Paragraph|Tabs|para.tabs
Home|Paragraph|Keep with Next|para.keepNext
Home|Paragraph|Keep Lines Together|para.keepLines
Home|Paragraph|Page Break Before|para.pageBreakBefore
Home|Paragraph|Widow/Orphan Control|para.widowControl
Home|Paragraph|Outline Level|para.outlineLevel
Home|Paragraph|Hanging Indent|para.hangingIndent
Home|Paragraph|Right-to-Left Text Direction|para.rtl
Home|Paragraph|Left-to-Right Text Direction|para.ltr
Home|Paragraph|Asian Typography|para.asianTypography
Home|Styles|Styles Gallery|para.style
Home|Styles|Normal|para.normal
Home|Styles|Heading 1|para.heading1
Home|Styles|Heading 2|para.heading2
Home|Styles|Heading 3|para.heading3
Home|Styles|Create a Style|styles.create
Home|Styles|Modify Style|styles.modify
Home|Styles|Update Style to Match|styles.updateToMatch
Home|Styles|Delete Style|styles.delete
Home|Styles|Styles Pane|styles.pane
Home|Styles|Style Inspector|styles.inspector
Home|Styles|Manage Styles|styles.manage
Home|Styles|Apply Styles|styles.apply
Home|Styles|Character Style|format.charStyle
Home|Editing|Find|edit.find
Home|Editing|Find Next|edit.findNext
Home|Editing|Find Previous|edit.findPrevious
Home|Editing|Advanced Find|edit.advancedFind
Home|Editing|Replace|edit.replace
Home|Editing|Replace All|edit.replaceAll
Home|Editing|Go To|edit.goto
Home|Editing|Select All|select.all
Home|Editing|Select Objects|select.objects
Home|Editing|Select Similar Formatting|select.similar
Home|Voice|Dictate|tools.dictate
Home|Editor|Editor|review.editor
Insert|Pages|Cover Page|insert.coverPage
Insert|Pages|Blank Page|insert.blankPage
Insert|Pages|Page Break|insert.pageBreak
Insert|Tables|Insert Table|insert.table
Insert|Tables|Draw Table|table.draw
Insert|Tables|Convert Text to Table|table.fromText
Insert|Tables|Excel Spreadsheet|insert.spreadsheet
Insert|Tables|Quick Tables|table.quick
Insert|Illustrations|Pictures|insert.picture
Insert|Illustrations|Online Pictures|insert.onlinePicture
Insert|Illustrations|Shapes|insert.shape
Insert|Illustrations|Icons|insert.icon
Insert|Illustrations|3D Models|insert.model3d
Insert|Illustrations|SmartArt|insert.smartArt
Insert|Illustrations|Chart|insert.chart
Insert|Illustrations|Screenshot|insert.screenshot
Insert|Illustrations|Drawing Canvas|insert.canvas
Insert|Add-ins|Get Add-ins|addins.get
Insert|Media|Online Video|insert.video
Insert|Links|Link|insert.link
Insert|Links|Remove Link|insert.removeLink
Insert|Links|Bookmark|insert.bookmark
Insert|Links|Cross-reference|insert.crossReference
Insert|Comments|Comment|review.newComment
Insert|Header & Footer|Header|insert.header
Insert|Header & Footer|Footer|insert.footer
Insert|Header & Footer|Page Number|insert.pageNumber
Insert|Header & Footer|Edit Header|insert.editHeader
Insert|Header & Footer|Edit Footer|insert.editFooter
Insert|Header & Footer|Remove Header|insert.removeHeader
Insert|Header & Footer|Remove Footer|insert.removeFooter
Insert|Header & Footer|Format Page Numbers|layout.pageNumberFormat
Insert|Header & Footer|Close Header and Footer|insert.closeHeader
Insert|Header & Footer|Different First Page|layout.differentFirstPage
Insert|Header & Footer|Different Odd & Even|layout.differentOddEven
Insert|Header & Footer|Link to Previous|layout.linkToPrevious
Insert|Text|Text Box|insert.textBox
Insert|Text|Quick Parts|insert.quickParts
Insert|Text|AutoText|insert.autoText
Insert|Text|Document Property|insert.docProperty
Insert|Text|Field|insert.field
Insert|Text|WordArt|insert.wordArt
Insert|Text|Drop Cap|insert.dropCap
Insert|Text|Signature Line|insert.signatureLine
Insert|Text|Date & Time|insert.dateTime
Insert|Text|Object|insert.object
Insert|Text|Text from File|insert.textFromFile
Insert|Symbols|Equation|insert.equation
Insert|Symbols|Ink Equation|insert.inkEquation
Insert|Symbols|Symbol|insert.symbol
Insert|Symbols|Nonbreaking Space|text.nbsp
Insert|Symbols|Nonbreaking Hyphen|text.nbHyphen
Insert|Symbols|Optional Hyphen|text.optionalHyphen
Draw|Tools|Select|draw.select
Draw|Tools|Lasso Select|draw.lasso
Draw|Tools|Eraser|draw.eraser
Draw|Pens|Pen|draw.pen
Draw|Pens|Pencil|draw.pencil
Draw|Pens|Highlighter|draw.highlighter
Draw|Pens|Add Pen|draw.addPen
Draw|Convert|Ink to Shape|draw.inkToShape
Draw|Convert|Ink to Math|draw.inkToMath
Draw|Insert|Drawing Canvas|insert.canvas
Draw|Replay|Ink Replay|draw.replay
Design|Document Formatting|Themes|design.theme
Design|Document Formatting|Style Set|design.styleSet
Design|Document Formatting|Colors|design.themeColors
Design|Document Formatting|Fonts|design.themeFonts
Design|Document Formatting|Paragraph Spacing|design.paragraphSpacing
Design|Document Formatting|Effects|design.effects
Design|Document Formatting|Set as Default|design.setDefault
Design|Page Background|Watermark|design.watermark
Design|Page Background|Page Color|design.pageColor
Design|Page Background|Page Borders|design.pageBorders
Layout|Page Setup|Margins|layout.margins
Layout|Page Setup|Orientation|layout.orientation
Layout|Page Setup|Size|layout.size
Layout|Page Setup|Columns|layout.columns
Layout|Page Setup|Breaks|layout.break
Layout|Page Setup|Line Numbers|layout.lineNumbers
Layout|Page Setup|Hyphenation|layout.hyphenation
Layout|Page Setup|Page Setup Dialog|layout.pageSetup
Layout|Page Setup|Vertical Alignment|layout.verticalAlign
Layout|Page Setup|Document Grid|layout.documentGrid
Layout|Page Setup|Section Direction|layout.sectionRtl
Layout|Page Setup|Text Direction|layout.textDirection
Layout|Paragraph|Indent|para.indents
Layout|Paragraph|Spacing|para.spacing
Layout|Arrange|Position|arrange.position
Layout|Arrange|Wrap Text|arrange.wrap
Layout|Arrange|Bring Forward|arrange.bringForward
Layout|Arrange|Send Backward|arrange.sendBackward
Layout|Arrange|Selection Pane|arrange.selectionPane
Layout|Arrange|Align|arrange.align
Layout|Arrange|Group|arrange.group
Layout|Arrange|Rotate|arrange.rotate
References|Table of Contents|Table of Contents|references.toc
References|Table of Contents|Add Text|references.addText
References|Table of Contents|Update Table|references.updateToc
References|Table of Contents|Remove Table of Contents|references.removeToc
References|Footnotes|Insert Footnote|references.footnote
References|Footnotes|Insert Endnote|references.endnote
References|Footnotes|Next Footnote|references.nextFootnote
References|Footnotes|Show Notes|references.notes
References|Footnotes|Footnote Options|references.noteOptions
References|Research|Researcher|references.researcher
References|Citations|Insert Citation|references.citation
References|Citations|Manage Sources|references.sources
References|Citations|Style|references.citationStyle
References|Citations|Bibliography|references.bibliography
References|Captions|Insert Caption|references.caption
References|Captions|Insert Table of Figures|references.tableOfFigures
References|Captions|Update Table of Figures|references.updateFigures
References|Captions|Cross-reference|insert.crossReference
References|Index|Mark Entry|references.markEntry
References|Index|Insert Index|references.index
References|Index|Update Index|references.updateIndex
References|Table of Authorities|Mark Citation|references.markCitation
References|Table of Authorities|Insert Table of Authorities|references.tableOfAuthorities
References|Table of Authorities|Update Table|references.updateAuthorities
References|Fields|Update Fields|references.updateFields
Mailings|Create|Envelopes|mailings.envelopes
Mailings|Create|Labels|mailings.labels
Mailings|Start Mail Merge|Start Mail Merge|mailings.start
Mailings|Start Mail Merge|Select Recipients|mailings.recipients
Mailings|Start Mail Merge|Edit Recipient List|mailings.editRecipients
Mailings|Start Mail Merge|Filter Recipients|mailings.filterRecipients
Mailings|Start Mail Merge|Sort Recipients|mailings.sortRecipients
Mailings|Write & Insert Fields|Highlight Merge Fields|mailings.highlightFields
Mailings|Write & Insert Fields|Address Block|mailings.addressBlock
Mailings|Write & Insert Fields|Greeting Line|mailings.greetingLine
Mailings|Write & Insert Fields|Insert Merge Field|mailings.insertField
Mailings|Write & Insert Fields|Rules|mailings.rules
Mailings|Write & Insert Fields|Match Fields|mailings.matchFields
Mailings|Preview Results|Preview Results|mailings.preview
Mailings|Preview Results|Next Record|mailings.next
Mailings|Preview Results|Previous Record|mailings.previous
Mailings|Preview Results|First Record|mailings.first
Mailings|Preview Results|Last Record|mailings.last
Mailings|Preview Results|Go to Record|mailings.goToRecord
Mailings|Preview Results|Find Recipient|mailings.findRecipient
Mailings|Preview Results|Check for Errors|mailings.checkErrors
Mailings|Finish|Finish & Merge|mailings.finish
Mailings|Finish|Print Documents|mailings.printDocuments
Review|Proofing|Spelling & Grammar|review.spelling
Review|Proofing|Thesaurus|review.thesaurus
Review|Proofing|Word Count|review.wordCount
Review|Speech|Read Aloud|review.readAloud
Review|Accessibility|Check Accessibility|file.accessibility
Review|Accessibility|Alt Text|view.altTextPane
Review|Language|Translate|review.translate
Review|Language|Language|review.language
Review|Comments|New Comment|review.newComment
Review|Comments|Delete|review.deleteComment
Review|Comments|Previous|review.previousComment
Review|Comments|Next|review.nextComment
Review|Comments|Show Comments|review.comments
Review|Comments|Resolve|review.resolveComment
Review|Comments|Reply|review.reply
Review|Tracking|Track Changes|review.trackChanges
Review|Tracking|Display for Review|review.markup
Review|Tracking|Show Markup|review.showMarkup
Review|Tracking|Reviewing Pane|review.changes
Review|Tracking|Track Changes Options|review.trackingOptions
Review|Changes|Accept|review.accept
Review|Changes|Reject|review.reject
Review|Changes|Accept All|review.acceptAll
Review|Changes|Reject All|review.rejectAll
Review|Changes|Previous Change|review.previousChange
Review|Changes|Next Change|review.nextChange
Review|Compare|Compare|review.compare
Review|Compare|Combine|review.combine
Review|Protect|Block Authors|review.blockAuthors
Review|Protect|Restrict Editing|review.restrict
Review|Ink|Hide Ink|review.hideInk
View|Views|Read Mode|view.readMode
View|Views|Print Layout|view.printLayout
View|Views|Web Layout|view.webLayout
View|Views|Outline|view.outline
View|Views|Draft|view.draft
View|Immersive|Focus|view.focus
View|Immersive|Immersive Reader|view.immersive
View|Page Movement|Vertical|view.vertical
View|Page Movement|Side to Side|view.sideToSide
View|Show|Ruler|view.ruler
View|Show|Gridlines|view.gridlines
View|Show|Navigation Pane|view.navigationPane
View|Zoom|Zoom|view.zoom
View|Zoom|100%|view.zoom100
View|Zoom|One Page|view.onePage
View|Zoom|Multiple Pages|view.multiplePages
View|Zoom|Page Width|view.pageWidth
View|Zoom|Zoom In|view.zoomIn
View|Zoom|Zoom Out|view.zoomOut
View|Dark Mode|Switch Modes|view.darkMode
View|Window|New Window|view.newWindow
View|Window|Arrange All|view.arrangeAll
View|Window|Split|view.split
View|Window|View Side by Side|view.sideBySide
View|Window|Synchronous Scrolling|view.syncScroll
View|Window|Switch Windows|view.switchWindows
View|Macros|Macros|tools.macros
View|Macros|Record Macro|tools.recordMacro
View|SharePoint|Properties|file.properties
Developer|Controls|Rich Text Content Control|developer.richText
Developer|Controls|Plain Text Content Control|developer.plainText
Developer|Controls|Picture Content Control|developer.picture
Developer|Controls|Building Block Gallery Content Control|developer.buildingBlock
Developer|Controls|Check Box Content Control|developer.checkBox
Developer|Controls|Combo Box Content Control|developer.comboBox
Developer|Controls|Drop-Down List Content Control|developer.dropDown
Developer|Controls|Date Picker Content Control|developer.datePicker
Developer|Controls|Repeating Section Content Control|developer.repeatingSection
Developer|Controls|Design Mode|developer.designMode
Developer|Controls|Properties|developer.properties
Table Design|Table Style Options|Table Style Options|table.look
Table Design|Table Styles|Table Styles|table.style
Table Design|Table Styles|New Table Style|table.newStyle
Table Design|Table Styles|Modify Table Style|table.modifyStyle
Table Design|Table Styles|Delete Table Style|table.deleteStyle
Table Design|Table Styles|Shading|table.shading
Table Design|Borders|Borders|table.borders
Table Design|Borders|Border Painter|table.borderPainter
Table Layout|Table|Select Table|table.selectTable
Table Layout|Table|Select Row|table.selectRow
Table Layout|Table|Select Column|table.selectColumn
Table Layout|Table|Select Cell|table.selectCell
Table Layout|Table|View Gridlines|table.viewGridlines
Table Layout|Table|Properties|table.properties
Table Layout|Table|Alt Text|table.altText
Table Layout|Table|Table Direction|table.rtl
Table Layout|Draw|Draw Table|table.draw
Table Layout|Draw|Eraser|table.eraser
Table Layout|Rows & Columns|Delete Cells|table.deleteCells
Table Layout|Rows & Columns|Delete Rows|table.deleteRow
Table Layout|Rows & Columns|Delete Columns|table.deleteColumn
Table Layout|Rows & Columns|Delete Table|table.deleteTable
Table Layout|Rows & Columns|Insert Above|table.insertRowAbove
Table Layout|Rows & Columns|Insert Below|table.insertRowBelow
Table Layout|Rows & Columns|Insert Left|table.insertColumnLeft
Table Layout|Rows & Columns|Insert Right|table.insertColumnRight
Table Layout|Merge|Merge Cells|table.merge
Table Layout|Merge|Split Cells|table.split
Table Layout|Merge|Split Table|table.splitTable
Table Layout|Cell Size|AutoFit|table.autofit
Table Layout|Cell Size|Row Height|table.rowHeight
Table Layout|Cell Size|Column Width|table.columnWidth
Table Layout|Cell Size|Distribute Rows|table.distributeRows
Table Layout|Cell Size|Distribute Columns|table.distributeColumns
Table Layout|Alignment|Alignment|table.cellAlign
Table Layout|Alignment|Text Direction|table.textDirection
Table Layout|Alignment|Cell Margins|table.cellMargins
Table Layout|Data|Sort|table.sort
Table Layout|Data|Repeat Header Rows|table.repeatHeader
Table Layout|Data|Convert to Text|table.toText
Table Layout|Data|Formula|table.formula
Equation|Tools|Equation|insert.equation
Equation|Tools|Ink Equation|insert.inkEquation
Equation|Conversions|Unicode|equation.inputFormat
Equation|Conversions|LaTeX|equation.inputFormat
Equation|Conversions|Convert|equation.convert
Equation|Conversions|Normal Text|equation.normalText
Equation|Symbols|Symbols|equation.insertSymbol
Equation|Structures|Fraction|equation.insertStructure
Equation|Structures|Script|equation.insertStructure
Equation|Structures|Radical|equation.insertStructure
Equation|Structures|Integral|equation.insertStructure
Equation|Structures|Large Operator|equation.insertStructure
Equation|Structures|Bracket|equation.insertStructure
Equation|Structures|Function|equation.insertStructure
Equation|Structures|Accent|equation.insertStructure
Equation|Structures|Limit and Log|equation.insertStructure
Equation|Structures|Operator|equation.insertStructure
Equation|Structures|Matrix|equation.insertStructure
Equation|Equation Options|Change to Inline / Display|equation.display
Equation|Equation Options|Justification|equation.justify
Equation|Equation Options|Equation Number (#)|equation.number
Equation|Equation Options|Structure Commands|equation.structure
Outlining|Outline Tools|Promote to Heading 1|outline.promoteToHeading1
Outlining|Outline Tools|Promote|outline.promote
Outlining|Outline Tools|Outline Level|outline.level
Outlining|Outline Tools|Demote|outline.demote
Outlining|Outline Tools|Demote to Body Text|outline.demoteToBody
Outlining|Outline Tools|Move Up|outline.moveUp
Outlining|Outline Tools|Move Down|outline.moveDown
Outlining|Outline Tools|Expand|outline.expand
Outlining|Outline Tools|Collapse|outline.collapse
Outlining|Outline Tools|Show Level|outline.showLevel
Outlining|Outline Tools|Show Text Formatting|outline.showFormatting
Outlining|Outline Tools|Show First Line Only|outline.firstLineOnly
Outlining|Close|Close Outline View|outline.close
Picture Format|Adjust|Remove Background|picture.removeBackground
Picture Format|Adjust|Corrections|picture.corrections
Picture Format|Adjust|Color|picture.color
Picture Format|Adjust|Artistic Effects|picture.effects
Picture Format|Adjust|Transparency|picture.transparency
Picture Format|Adjust|Compress Pictures|picture.compress
Picture Format|Adjust|Change Picture|picture.change
Picture Format|Adjust|Reset Picture|picture.reset
Picture Format|Picture Styles|Picture Styles|picture.style
Picture Format|Picture Styles|Picture Border|picture.border
Picture Format|Accessibility|Alt Text|picture.altText
Shape Format|Accessibility|Alt Text|object.altText
Picture Format|Size|Crop|picture.crop
Picture Format|Size|Size|picture.size
Picture Format|Size|Rotation|arrange.rotation
SmartArt Design|Create Graphic|Add Shape|smartArt.addShape
SmartArt Design|Create Graphic|Promote|smartArt.promote
SmartArt Design|Create Graphic|Demote|smartArt.demote
SmartArt Design|Create Graphic|Text Pane|smartArt.textPane
SmartArt Design|Layouts|Layouts|smartArt.layout
SmartArt Design|SmartArt Styles|Change Colors|smartArt.colors
SmartArt Design|Reset|Reset Graphic|smartArt.reset
Chart Design|Type|Change Chart Type|chart.type
Chart Design|Data|Edit Data|chart.editData
Chart Design|Chart Layouts|Chart Title|chart.title
Chart Design|Chart Layouts|Legend|chart.legend
Chart Design|Chart Layouts|Data Labels|chart.dataLabels
Shape Format|Shape Styles|Shape Fill|shape.fill
Shape Format|Shape Styles|Shape Fill Gradient|shape.fill
Shape Format|Shape Styles|Format Shape Pane|view.formatShapePane
Shape Format|Shape Styles|Shape Outline|shape.outline
Shape Format|Shape Styles|Shape Effects|shape.effects
Shape Format|WordArt Styles|WordArt Quick Styles|wordArt.style
Shape Format|WordArt Styles|Text Fill|wordArt.textFill
Shape Format|WordArt Styles|Text Outline|wordArt.textOutline
Shape Format|WordArt Styles|Text Effects Transform|wordArt.transform
Shape Format|Text|Text Direction|shape.textDirection
Shape Format|Text|Align Text|shape.alignText
Shape Format|Text|Create Link|shape.link
Header & Footer|Navigation|Go to Header|insert.editHeader
Header & Footer|Navigation|Go to Footer|insert.editFooter
Header & Footer|Navigation|Previous Section|hf.previous
Header & Footer|Navigation|Next Section|hf.next
Header & Footer|Position|Header from Top|hf.position
Editing|Keyboard|Type Text|text.insert
Editing|Keyboard|New Paragraph|text.newParagraph
Editing|Keyboard|Line Break|text.lineBreak
Editing|Keyboard|Column Break|text.columnBreak
Editing|Keyboard|Tab|text.tab
Editing|Keyboard|Tab Character|text.insertTab
Editing|Keyboard|Backspace|text.backspace
Editing|Keyboard|Delete|text.delete
Editing|Keyboard|Delete Previous Word|text.deleteWordBack
Editing|Keyboard|Delete Next Word|text.deleteWordForward
Editing|Keyboard|Move Paragraph Up|para.moveUp
Editing|Keyboard|Move Paragraph Down|para.moveDown
Editing|Keyboard|Promote|para.promote
Editing|Keyboard|Demote|para.demote
Editing|Keyboard|Toggle Unicode Character|text.toggleUnicode
Editing|Keyboard|Spike|edit.spike
Editing|Keyboard|Insert Spike|edit.insertSpike
Editing|Navigation|Word Left|caret.wordLeft
Editing|Navigation|Word Right|caret.wordRight
Editing|Navigation|Line Start|caret.home
Editing|Navigation|Line End|caret.end
Editing|Navigation|Paragraph Up|caret.paraUp
Editing|Navigation|Paragraph Down|caret.paraDown
Editing|Navigation|Document Start|caret.docStart
Editing|Navigation|Document End|caret.docEnd
Editing|Navigation|Page Up|caret.pageUp
Editing|Navigation|Page Down|caret.pageDown
Editing|Navigation|Go Back|edit.goBack
Editing|Selection|Select Word|select.word
Editing|Selection|Select Sentence|select.sentence
Editing|Selection|Select Paragraph|select.paragraph
Editing|Selection|Extend Selection (F8)|select.extend
Editing|Selection|Column Selection|select.column
Editing|Fields|Show Field Codes|view.fieldCodes
Editing|Fields|Toggle Field Codes|fields.toggleCode
Editing|Fields|Edit Field Code|fields.setCode
Editing|Fields|Unlink Fields|fields.unlink
Editing|Fields|Lock Fields|fields.lock
Editing|Fields|Unlock Fields|fields.unlock
Editing|Fields|Next Field|fields.next
Editing|Fields|Previous Field|fields.previous
Tools|Proofing|AutoCorrect Options|tools.autocorrect
Tools|Proofing|Set Proofing Language|review.language
Tools|Customize|Customize Ribbon|tools.customizeRibbon
Tools|Customize|Customize Keyboard|tools.customizeKeyboard
Tools|Protection|Encrypt with Password|file.encrypt
Tools|Templates|Templates and Add-ins|tools.templates
Tools|Views|Full Screen View|view.fullScreenView
)catalog";

std::vector<CatalogEntry> parse_ribbon_catalog(std::string_view text) {
  std::vector<CatalogEntry> entries;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    text = feed == std::string_view::npos ? std::string_view{} : text.substr(feed + 1);
    if (feed != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view fields[3];
    std::size_t at = 0;
    bool complete = true;
    for (auto& field : fields) {
      const std::size_t bar = line.find('|', at);
      if (bar == std::string_view::npos) {
        complete = false;
        break;
      }
      field = line.substr(at, bar - at);
      at = bar + 1;
    }
    if (!complete) continue;
    const std::string_view rest = line.substr(at);
    entries.push_back(CatalogEntry{fields[0], fields[1], fields[2], rest.substr(0, rest.find('|'))});
  }
  return entries;
}

base::JsonValue catalog_parity_report(const CommandRegistry& registry) {
  std::vector<TabParity> tallies;
  std::uint64_t total = 0;
  for (const CatalogEntry& entry : parse_ribbon_catalog(kFeatureCatalog)) {
    ++total;
    auto tally = tallies.begin();
    while (tally != tallies.end() && tally->tab != entry.tab) ++tally;
    if (tally == tallies.end()) tally = tallies.insert(tallies.end(), TabParity{entry.tab, 0, 0, {}});
    ++tally->total;
    if (handler_built(registry, entry.id)) {
      ++tally->live;
    } else {
      tally->missing.push_back(std::string(entry.group) + " \u203A " + std::string(entry.label) + " (`" +
                               std::string(entry.id) + "`)");
    }
  }
  std::uint64_t live = 0;
  base::JsonValue tabs = base::JsonValue::array();
  for (TabParity& tally : tallies) {
    live += tally.live;
    base::JsonValue missing = base::JsonValue::array();
    for (std::string& line : tally.missing) missing.push_back(std::move(line));
    base::JsonValue tab = base::JsonValue::object();
    tab.set("live", tally.live);
    tab.set("missing", std::move(missing));
    tab.set("tab", std::string(tally.tab));
    tab.set("total", tally.total);
    tabs.push_back(std::move(tab));
  }
  const double percent =
      total == 0 ? 0.0 : std::round(static_cast<double>(live) * 1000.0 / static_cast<double>(total)) / 10.0;
  base::JsonValue report = base::JsonValue::object();
  report.set("live", live);
  report.set("percent", percent);
  report.set("tabs", std::move(tabs));
  report.set("total", total);
  return report;
}

}  // namespace inkwright::engine
