// Command records of the character, paragraph, style, view and outline commands,
// each list in its registry order. Included only by catalogue.cpp.
#pragma once

#include "commands/catalogue_entry.h"

namespace inkwright::engine::catalogue {

// format_command_specs
inline constexpr CommandInfo kFormatCommandSpecs[] = {
    {"format.bold", "Bold", "Home › Font", "Mod+B", R"({"value"?: bool})", Always, kEdits},
    {"format.italic", "Italic", "Home › Font", "Mod+I", R"({"value"?: bool})", Always, kEdits},
    {"format.underline", "Underline", "Home › Font", "Mod+U",
     R"({"value"?: bool, "style"?: )"
     R"("single|double|thick|dotted|dash|dotDash|dotDotDash|wave|words"})", Always, kEdits},
    {"format.doubleUnderline", "Double Underline", "Home › Font › Underline", "Mod+Shift+D",
     "{}", Always, kEdits},
    {"format.wordUnderline", "Underline Words Only", "Home › Font › Underline", "Mod+Shift+W",
     "{}", Always, kEdits},
    {"format.strikethrough", "Strikethrough", "Home › Font", "Mod+Shift+X",
     R"({"value"?: bool})", Always, kEdits},
    {"format.border", "Character Border", "Home › Font", "", R"({"value"?: bool})", Always, kEdits},
    {"format.doubleStrikethrough", "Double Strikethrough", "Home › Font › Font", "",
     "{}", Always, kEdits},
    {"format.subscript", "Subscript", "Home › Font", "Mod+=", "{}", Always, kEdits},
    {"format.superscript", "Superscript", "Home › Font", "Mod+Shift+=", "{}", Always, kEdits},
    {"format.allCaps", "All Caps", "Home › Font › Font", "Mod+Shift+A", "{}", Always, kEdits},
    {"format.smallCaps", "Small Caps", "Home › Font › Font", "Mod+Shift+K", "{}", Always, kEdits},
    {"format.hidden", "Hidden", "Home › Font › Font", "Mod+Shift+H", "{}", Always, kEdits},
    {"format.outline", "Outline", "Home › Font › Text Effects", "", "{}", Always, kEdits},
    {"format.shadow", "Shadow", "Home › Font › Text Effects", "", "{}", Always, kEdits},
    {"format.emboss", "Emboss", "Home › Font › Font", "", "{}", Always, kEdits},
    {"format.engrave", "Engrave", "Home › Font › Font", "", "{}", Always, kEdits},
    {"format.font", "Font", "Home › Font", "Mod+Shift+F",
     R"({"name"?: string, "eastAsia"?: string})", Always, kEdits},
    {"format.size", "Font Size", "Home › Font", "Mod+Shift+P",
     R"({"size": number})", Always, kEdits},
    {"format.growFont", "Increase Font Size", "Home › Font", "Mod+Shift+. / Mod+Shift+>",
     "{}", Always, kEdits},
    {"format.shrinkFont", "Decrease Font Size", "Home › Font", "Mod+Shift+, / Mod+Shift+<",
     "{}", Always, kEdits},
    {"format.growFont1", "Grow Font 1 Point", "Home › Font", "Mod+]", "{}", Always, kEdits},
    {"format.shrinkFont1", "Shrink Font 1 Point", "Home › Font", "Mod+[", "{}", Always, kEdits},
    {"format.color", "Font Color", "Home › Font", "",
     R"({"color": "RRGGBB" | "auto"})", Always, kEdits},
    {"format.underlineColor", "Underline Color", "Home › Font › Underline", "",
     R"({"color": "RRGGBB" | "auto"} (the underline's own colour; "auto" follows the text )"
     "colour)", Always, kEdits},
    {"format.highlight", "Text Highlight Color", "Home › Font", "Mod+Alt+H",
     R"({"color": "yellow|brightGreen|turquoise|pink|blue|red|darkBlue|teal|green|violet|darkR)"
     R"(ed|darkYellow|gray50|gray25|black|none"})", Always, kEdits},
    {"format.shading", "Character Shading", "Home › Font", "",
     R"({"color": "RRGGBB" | null})", Always, kEdits},
    {"format.changeCase", "Change Case", "Home › Font", "Shift+F3",
     R"({"mode"?: "sentence|lower|upper|title|toggle"})", Always, kEdits},
    {"format.clear", "Clear All Formatting", "Home › Font", "", "{}", Always, kEdits},
    {"format.resetChar", "Reset Character Formatting", "Home › Font", "Mod+Space",
     "{}", Always, kEdits},
    {"format.spacing", "Character Spacing", "Home › Font › Font › Advanced", "",
     R"({"points": number})", Always, kEdits},
    {"format.scale", "Character Scale", "Home › Font › Font › Advanced", "",
     R"({"percent": number})", Always, kEdits},
    {"format.position", "Character Position", "Home › Font › Font › Advanced", "",
     R"({"points": number})", Always, kEdits},
    {"format.charStyle", "Apply Character Style", "Home › Styles", "",
     R"({"style": string})", Always, kEdits},
    {"format.set", "Set Character Formatting", "Home › Font › Font", "",
     R"({"props": CharProps})", Always, kEdits},
    {"format.fontDialog", "Font Dialog", "Home › Font", "Mod+D", "{}", Always, kNoEdits},
    {"format.enclose", "Enclose Characters", "Home › Font", "",
     R"({"shape": "circle|square|triangle|diamond" | null, "style"?: "shrink|enlarge", )"
     R"("text"?: string})", Always, kEdits},
    {"format.state", "Formatting at Selection", "Home › Font", "", "{}", Always, kNoEdits},
};

// font_command_specs
inline constexpr CommandInfo kFontCommandSpecs[] = {
    {"font.add", "Add Font…", "Home › Font", "",
     R"({"path"?: string, "data"?: base64, "name"?: string (file name for "data")} — a TTF, )"
     "OTF, TTC, WOFF or WOFF2 file; none: pick a file", Always, kNoEdits},
    {"font.list", "Added Fonts", "Home › Font", "",
     R"({"all"?: bool (also every available family)})", Always, kNoEdits},
    {"font.remove", "Remove Added Font", "Home › Font", "",
     R"({"family": string})", Always, kNoEdits},
    {"font.loadSystem", "Load System Installed Fonts…", "Home › Font", "", "{}", Always, kNoEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kPhoneticGuideSpecs[] = {
    {"format.phonetic", "Phonetic Guide", "Home › Font", "",
     R"({"ruby"?: string | null, "align"?: )"
     R"("center|distributeLetter|distributeSpace|left|right|rightVertical", "size"?: number, )"
     R"("offset"?: number})", Always, kEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kHanjaSpecs[] = {
    {"review.hanjaConvert", "Hanja Conversion", "Review › Language", "Mod+Alt+F7",
     R"({"hanja"?: string, "format"?: "hanja|hangulHanja|hanjaHangul"})", Always, kEdits},
    {"review.hanjaCandidates", "Hanja Candidates", "Review › Language", "", "{}", Always, kNoEdits},
};

// para_command_specs
inline constexpr CommandInfo kParaCommandSpecs[] = {
    {"para.alignLeft", "Align Left", "Home › Paragraph", "Mod+L", "{}", Always, kEdits},
    {"para.alignCenter", "Center", "Home › Paragraph", "Mod+E", "{}", Always, kEdits},
    {"para.alignRight", "Align Right", "Home › Paragraph", "Mod+R", "{}", Always, kEdits},
    {"para.justify", "Justify", "Home › Paragraph", "Mod+J", "{}", Always, kEdits},
    {"para.distribute", "Distributed", "Home › Paragraph", "Mod+Shift+J", "{}", Always, kEdits},
    {"para.align", "Alignment", "Home › Paragraph", "",
     R"({"value": "left|center|right|justify|distribute (as seen on the page) | start|end )"
     R"~((reading direction)"})~", Always, kEdits},
    {"para.rtl", "Right-to-Left Text Direction", "Home › Paragraph", "",
     R"({"value"?: bool (false = left to right)})", Always, kEdits},
    {"para.ltr", "Left-to-Right Text Direction", "Home › Paragraph", "",
     R"({"value"?: bool (false = right to left)})", Always, kEdits},
    {"para.indent", "Increase Indent", "Home › Paragraph", "Mod+M", "{}", Always, kEdits},
    {"para.outdent", "Decrease Indent", "Home › Paragraph", "Mod+Shift+M", "{}", Always, kEdits},
    {"para.hangingIndent", "Hanging Indent", "Home › Paragraph › Paragraph", "Mod+T",
     "{}", Always, kEdits},
    {"para.removeHanging", "Reduce Hanging Indent", "Home › Paragraph › Paragraph", "Mod+Shift+T",
     "{}", Always, kEdits},
    {"para.indents", "Indents", "Layout › Paragraph", "",
     R"({"left"?: pt, "right"?: pt, "firstLine"?: pt (negative = hanging)})", Always, kEdits},
    {"para.lineSpacing", "Line and Paragraph Spacing", "Home › Paragraph", "",
     R"({"value": number (multiple) } | {"atLeast": pt} | {"exactly": pt})", Always, kEdits},
    {"para.single", "Single Spacing", "Home › Paragraph › Line Spacing", "Mod+1",
     "{}", Always, kEdits},
    {"para.double", "Double Spacing", "Home › Paragraph › Line Spacing", "Mod+2",
     "{}", Always, kEdits},
    {"para.oneAndHalf", "1.5 Line Spacing", "Home › Paragraph › Line Spacing", "Mod+5",
     "{}", Always, kEdits},
    {"para.spacing", "Paragraph Spacing", "Layout › Paragraph", "",
     R"({"before"?: pt, "after"?: pt, "beforeAuto"?: bool, "afterAuto"?: bool (automatic, )"
     "HTML-style spacing: 14 pt)}", Always, kEdits},
    {"para.addSpaceBefore", "Add Space Before Paragraph", "Home › Paragraph › Line Spacing", "Mod+0",
     "{}", Always, kEdits},
    {"para.removeSpaceAfter", "Remove Space After Paragraph", "Home › Paragraph › Line Spacing", "",
     "{}", Always, kEdits},
    {"para.reset", "Reset Paragraph Formatting", "Home › Paragraph", "Mod+Q", "{}", Always, kEdits},
    {"para.style", "Apply Style", "Home › Styles", "",
     R"({"style": string (name or id)})", Always, kEdits},
    {"para.normal", "Normal Style", "Home › Styles", "Mod+Shift+N", "{}", Always, kEdits},
    {"para.heading1", "Heading 1", "Home › Styles", "Mod+Alt+1", "{}", Always, kEdits},
    {"para.heading2", "Heading 2", "Home › Styles", "Mod+Alt+2", "{}", Always, kEdits},
    {"para.heading3", "Heading 3", "Home › Styles", "Mod+Alt+3", "{}", Always, kEdits},
    {"para.bullets", "Bullets", "Home › Paragraph", "Mod+Shift+L",
     R"({"kind"?: "bullet" | single char, "off"?: bool})", Always, kEdits},
    {"para.numbering", "Numbering", "Home › Paragraph", "",
     R"({"kind"?: "numbered|numberedParen|upperLetter|lowerLetter|lowerRoman|outline|ganada|ga)"
     R"(nadaParen|chosung|koreanCounting|circled", "off"?: bool})", Always, kEdits},
    {"para.multilevel", "Multilevel List", "Home › Paragraph", "",
     R"({"kind"?: "legal|outline|koreanOfficial"})", Always, kEdits},
    {"para.listLevel", "Change List Level", "Home › Paragraph › Bullets", "",
     R"({"level": 0-8})", Always, kEdits},
    {"para.restartNumbering", "Restart at 1", "Home › Paragraph › Numbering", "",
     "{}", Always, kEdits},
    {"para.moveUp", "Move Paragraph Up", "Home › Paragraph", "Alt+Shift+Up", "{}", Always, kEdits},
    {"para.moveDown", "Move Paragraph Down", "Home › Paragraph", "Alt+Shift+Down",
     "{}", Always, kEdits},
    {"para.promote", "Promote", "Home › Paragraph", "Alt+Shift+Left", "{}", Always, kEdits},
    {"para.demote", "Demote", "Home › Paragraph", "Alt+Shift+Right", "{}", Always, kEdits},
    {"para.shading", "Shading", "Home › Paragraph", "",
     R"({"color": "RRGGBB" | null})", Always, kEdits},
    {"para.borders", "Borders", "Home › Paragraph", "",
     R"({"kind": "bottom|top|left|right|none|all|outside|inside|horizontalLine", "width"?: )"
     R"(pt, "color"?: "RRGGBB", "style"?: )"
     R"("single|double|dotted|dashed|thick|triple|dotDash|wave", "sides"?: Sides} where Sides )"
     R"(= {"top"|"left"|"bottom"|"right"|"between": {"style"?, "width"?: pt, "color"?: )"
     R"("RRGGBB"} | null}: exactly these sides (others off), instead of `kind`)", Always, kEdits},
    {"para.sort", "Sort", "Home › Paragraph", "", R"({"descending"?: bool})", Always, kEdits},
    {"para.keepNext", "Keep with Next", "Home › Paragraph › Line and Page Breaks", "",
     R"({"value"?: bool})", Always, kEdits},
    {"para.keepLines", "Keep Lines Together", "Home › Paragraph › Line and Page Breaks", "",
     R"({"value"?: bool})", Always, kEdits},
    {"para.pageBreakBefore", "Page Break Before", "Home › Paragraph › Line and Page Breaks", "",
     R"({"value"?: bool})", Always, kEdits},
    {"para.widowControl", "Widow/Orphan Control", "Home › Paragraph › Line and Page Breaks", "",
     R"({"value"?: bool})", Always, kEdits},
    {"para.asianTypography", "Asian Typography", "Home › Paragraph › Asian Typography", "",
     R"({"kinsoku"?: bool (East Asian line-breaking rules), "wordWrap"?: bool (false: Latin )"
     "and Korean words may break at any character; true wraps Korean by word), "
     R"("overflowPunct"?: bool (hanging punctuation), "topLinePunct"?: bool (compress )"
     R"(punctuation at the start of a line), "autoSpaceDE"?: bool (space between Asian and )"
     R"(Latin text), "autoSpaceDN"?: bool (space between Asian text and numbers)} — flags )"
     "left out stay as they are; returns the flags at the caret", Always, kEdits},
    {"para.tabs", "Tabs", "Home › Paragraph › Paragraph", "",
     R"({"tabs"?: [TabStop] (replace the direct stops), "set"?: [TabStop], "clear"?: [pt], )"
     R"("clearAll"?: bool, "default"?: pt} where TabStop = {"pos": pt, "align"?: )"
     R"("left|center|right|decimal|bar", "leader"?: "none|dot|hyphen|underscore|middleDot"})",
     Always, kEdits},
    {"para.outlineLevel", "Outline Level", "Home › Paragraph › Paragraph", "",
     "{}", Always, kEdits},
    {"para.set", "Set Paragraph Formatting", "Home › Paragraph › Paragraph", "",
     R"({"props": ParaProps, "onPage"?: {"align"?: "left|center|right|justify|distribute", )"
     R"("left"?: pt, "right"?: pt} (alignment and indents as seen on the page: each )"
     "paragraph's own direction, after `props`, says which edge is its start)}", Always, kEdits},
    {"para.dialog", "Paragraph Settings", "Home › Paragraph", "", "{}", Always, kNoEdits},
    {"styles.create", "Create a Style", "Home › Styles", "",
     R"({"name": string, "basedOn"?: string, "fromSelection"?: bool})", Always, kEdits},
    {"styles.modify", "Modify Style", "Home › Styles", "",
     R"({"style": string, "chr"?: CharProps, "para"?: ParaProps, "name"?: string, "next"?: )"
     "string}", Always, kEdits},
    {"styles.updateToMatch", "Update Style to Match Selection", "Home › Styles", "",
     R"({"style"?: string})", Always, kEdits},
    {"styles.delete", "Delete Style", "Home › Styles", "",
     R"({"style": string (name or id; custom styles only)})", Always, kEdits},
    {"styles.manage", "Manage Styles", "Home › Styles", "",
     R"({"sort"?: "recommended|alphabetical"} → [{id, name, type: )"
     R"("paragraph|character|linked|table", builtIn, inGallery, hidden, basedOn, priority, )"
     "format}]", Always, kNoEdits},
    {"styles.setVisibility", "Show or Hide Style", "Home › Styles", "",
     R"({"style": string, "gallery"?: bool (Styles gallery, w:qFormat), "hidden"?: bool )"
     "(hidden from style lists, w:semiHidden)}", Always, kEdits},
    {"styles.list", "Styles", "Home › Styles", "", "{}", Always, kNoEdits},
    {"styles.pane", "Styles Pane", "Home › Styles", "Mod+Alt+Shift+S", "{}", Always, kNoEdits},
    {"styles.apply", "Apply Styles", "Home › Styles", "Mod+Shift+S",
     R"({"style"?: string (name or id)})", Always, kNoEdits},
    {"styles.addToGallery", "Add to Style Gallery", "Home › Styles", "", "{}", Always, kEdits},
};

// lists_command_specs
inline constexpr CommandInfo kListsCommandSpecs[] = {
    {"list.define", "Define New Multilevel List", "Home › Paragraph › Multilevel List", "",
     R"({"levels": [{"format"?: )"
     R"("decimal|lowerLetter|upperLetter|lowerRoman|upperRoman|decimalZero|ordinal|bullet|none)"
     R"(", "text"?: "%1.%2." (%n = level n's number; the bullet character for bullet), )"
     R"("start"?: n, "restartAfter"?: 0-8 (0 = never; omit = the level above), "style"?: )"
     R"(paragraph style linked to the level | null, "align"?: "left|center|right", )"
     R"("alignedAt"?: pt, "indentAt"?: pt, "follow"?: "tab|space|nothing", "tabAt"?: pt | )"
     R"(null, "font"?: string | null, "bold"?: bool, "italic"?: bool, "color"?: "RRGGBB" | )"
     R"(null, "legal"?: bool}, …] (index = level, up to 9; fields left out keep the base )"
     R"(list's), "num"?: list id to change in place (default: a new list), "apply"?: bool )"
     R"((default true: number the selected paragraphs), "name"?: string})", Always, kEdits},
    {"list.get", "List Definition", "Home › Paragraph › Multilevel List", "",
     R"({"num"?: list id (default: the caret's list)} → {"num", "levels": [as list.define]})",
     Always, kNoEdits},
    {"list.multilevelPreset", "Multilevel List Library", "Home › Paragraph › Multilevel List", "",
     R"({"preset": "headings" (1 / 1.1 / 1.1.1) | "article" (Article I. / Section 1.01 / (a)) )"
     R"(| "outlineHeadings" (I. / A. / 1.) | "chapter" (Chapter 1, lower levels unnumbered)} )"
     "— a new list whose nine levels are linked to Heading 1–9: every paragraph in those "
     "styles is numbered, selected paragraphs already in a Heading style keep it, and any "
     "other selected paragraph becomes Heading 1 (the first level)", Always, kEdits},
};

// inspector_command_specs
inline constexpr CommandInfo kInspectorCommandSpecs[] = {
    {"styles.inspector", "Style Inspector", "Home › Styles", "Shift+F1",
     R"({"value"?: bool (show/hide the pane)})", Always, kNoEdits},
    {"styles.inspect", "Inspect Styles at Selection", "Home › Styles › Style Inspector", "",
     "{}", Always, kNoEdits},
    {"styles.inspectorClear", "Clear Formatting Level", "Home › Styles › Style Inspector", "",
     R"({"level": "paragraphStyle|paragraphFormatting|characterStyle|characterFormatting"})",
     Always, kEdits},
};

// view_command_specs
inline constexpr CommandInfo kViewCommandSpecs[] = {
    {"view.marks", "Show/Hide ¶", "Home › Paragraph", "Mod+Shift+8 / Mod+8",
     "{}", Always, kNoEdits},
    {"view.printLayout", "Print Layout", "View › Views", "Mod+Alt+P", "{}", Always, kNoEdits},
    {"view.webLayout", "Web Layout", "View › Views", "", "{}", Always, kNoEdits},
    {"view.draft", "Draft", "View › Views", "Mod+Alt+N", "{}", Always, kNoEdits},
    {"view.outline", "Outline", "View › Views", "Mod+Alt+O", "{}", Always, kNoEdits},
    {"view.readMode", "Read Mode", "View › Views", "", "{}", Always, kNoEdits},
    {"view.readColumnWidth", "Reading Column Width", "Reading › Layout", "",
     R"({"value": "auto" | "narrow" | "medium" | "wide" | "page"})", Always, kNoEdits},
    {"view.readTextSize", "Reading Text Size", "Reading › Layout", "",
     R"({"value": percent (75–150)})", Always, kNoEdits},
    {"view.readLineSpacing", "Reading Line Spacing", "Reading › Layout", "",
     R"({"value": "document" | 1.0 | 1.25 | 1.5 | 2.0})", Always, kNoEdits},
    {"view.hideWhiteSpace", "Hide White Space", "View › Show", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"view.focus", "Focus", "View › Immersive", "", R"({"value"?: bool})", Always, kNoEdits},
    {"view.fullScreenView", "Full Screen View", "View › Immersive", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"view.ruler", "Ruler", "View › Show", "", "{}", Always, kNoEdits},
    {"view.gridlines", "Gridlines", "View › Show", "", R"({"value"?: bool})", Always, kNoEdits},
    {"table.viewGridlines", "View Gridlines", "Table Layout › Table", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"view.navigationPane", "Navigation Pane", "View › Show", "", "{}", Always, kNoEdits},
    {"view.zoom", "Zoom", "View › Zoom", "",
     R"({"value": percent (10-500) | "pageWidth" | "onePage" | "multiplePages"})",
     Always, kNoEdits},
    {"view.zoom100", "100%", "View › Zoom", "", "{}", Always, kNoEdits},
    {"view.zoomIn", "Zoom In", "View › Zoom", "", "{}", Always, kNoEdits},
    {"view.zoomOut", "Zoom Out", "View › Zoom", "", "{}", Always, kNoEdits},
    {"view.onePage", "One Page", "View › Zoom", "", "{}", Always, kNoEdits},
    {"view.multiplePages", "Multiple Pages", "View › Zoom", "", "{}", Always, kNoEdits},
    {"view.pageWidth", "Page Width", "View › Zoom", "", "{}", Always, kNoEdits},
    {"view.darkMode", "Switch Modes", "View › Dark Mode", "", "{}", Always, kNoEdits},
    {"view.interfaceTheme", "Interface Theme", "View › Dark Mode", "",
     R"({"value"?: "light" | "dark" | "system"; without it, toggles light and dark})",
     Always, kNoEdits},
    {"view.stylesPane", "Styles Pane", "Home › Styles", "", "{}", Always, kNoEdits},
    {"view.commentsPane", "Comments Pane", "Review › Comments", "", "{}", Always, kNoEdits},
    {"view.accessibilityPane", "Accessibility Pane", "Review › Accessibility", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"view.altTextPane", "Alt Text Pane", "Review › Accessibility", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"view.formatShapePane", "Format Shape Pane", "Shape Format › Shape Styles", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"view.newWindow", "New Window", "View › Window", "", "{}", Always, kNoEdits},
    {"view.split", "Split", "View › Window", "Mod+Alt+S", "{}", Always, kNoEdits},
    {"view.fullScreen", "Full Screen", "View › Window", "F11",
     R"({"value"?: bool})", Always, kNoEdits},
    {"view.state", "View State", "View", "", "{}", Always, kNoEdits},
    {"view.numeral", "Numerals", "File › Options › Advanced", "",
     R"({"value"?: "arabic|hindi|context|system"})", Always, kNoEdits},
};

// outline_command_specs
inline constexpr CommandInfo kOutlineCommandSpecs[] = {
    {"outline.promoteToHeading1", "Promote to Heading 1", "Outlining › Outline Tools", "",
     "{}", Always, kEdits},
    {"outline.promote", "Promote", "Outlining › Outline Tools", "", "{}", Always, kEdits},
    {"outline.demote", "Demote", "Outlining › Outline Tools", "", "{}", Always, kEdits},
    {"outline.demoteToBody", "Demote to Body Text", "Outlining › Outline Tools", "",
     "{}", Always, kEdits},
    {"outline.level", "Outline Level", "Outlining › Outline Tools", "",
     R"({"level": 1-9 | "body"})", Always, kEdits},
    {"outline.moveUp", "Move Up", "Outlining › Outline Tools", "", "{}", Always, kEdits},
    {"outline.moveDown", "Move Down", "Outlining › Outline Tools", "", "{}", Always, kEdits},
    {"outline.expand", "Expand", "Outlining › Outline Tools", "Alt+Shift+=",
     R"({"block"?: body paragraph index (default: the selection)})", OutlineView, kNoEdits},
    {"outline.collapse", "Collapse", "Outlining › Outline Tools", "Alt+Shift+-",
     R"({"block"?: body paragraph index (default: the selection)})", OutlineView, kNoEdits},
    {"outline.toggle", "Expand or Collapse Heading", "Outlining › Outline Tools", "",
     R"({"block"?: body paragraph index (default: the selection)})", OutlineView, kNoEdits},
    {"outline.selectSubtree", "Select Heading and Content", "Outlining › Outline Tools", "",
     R"({"block"?: body paragraph index (default: the selection)})", OutlineView, kNoEdits},
    {"outline.showLevel", "Show Level", "Outlining › Outline Tools", "",
     R"({"level": 1-9 | "all"})", OutlineView, kNoEdits},
    {"outline.showLevel1", "Show Level 1", "Outlining › Outline Tools", "Alt+Shift+1",
     "{}", OutlineView, kNoEdits},
    {"outline.showLevel2", "Show Level 2", "Outlining › Outline Tools", "Alt+Shift+2",
     "{}", OutlineView, kNoEdits},
    {"outline.showLevel3", "Show Level 3", "Outlining › Outline Tools", "Alt+Shift+3",
     "{}", OutlineView, kNoEdits},
    {"outline.showLevel4", "Show Level 4", "Outlining › Outline Tools", "Alt+Shift+4",
     "{}", OutlineView, kNoEdits},
    {"outline.showLevel5", "Show Level 5", "Outlining › Outline Tools", "Alt+Shift+5",
     "{}", OutlineView, kNoEdits},
    {"outline.showLevel6", "Show Level 6", "Outlining › Outline Tools", "Alt+Shift+6",
     "{}", OutlineView, kNoEdits},
    {"outline.showLevel7", "Show Level 7", "Outlining › Outline Tools", "Alt+Shift+7",
     "{}", OutlineView, kNoEdits},
    {"outline.showLevel8", "Show Level 8", "Outlining › Outline Tools", "Alt+Shift+8",
     "{}", OutlineView, kNoEdits},
    {"outline.showLevel9", "Show Level 9", "Outlining › Outline Tools", "Alt+Shift+9",
     "{}", OutlineView, kNoEdits},
    {"outline.showAll", "Show All Levels", "Outlining › Outline Tools", "Alt+Shift+A",
     "{}", OutlineView, kNoEdits},
    {"outline.firstLineOnly", "Show First Line Only", "Outlining › Outline Tools", "Alt+Shift+L",
     R"({"value"?: bool})", OutlineView, kNoEdits},
    {"outline.showFormatting", "Show Text Formatting", "Outlining › Outline Tools", "",
     R"({"value"?: bool})", OutlineView, kNoEdits},
    {"outline.close", "Close Outline View", "Outlining › Close", "", "{}", OutlineView, kNoEdits},
    {"outline.state", "Outline State", "Outlining", "", "{}", Always, kNoEdits},
};

}  // namespace inkwright::engine::catalogue
