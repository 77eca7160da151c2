// Command records of the insert, equation, page layout and table commands,
// each list in its registry order. Included only by catalogue.cpp.
#pragma once

#include "commands/catalogue_entry.h"

namespace inkwright::engine::catalogue {

// insert_command_specs
inline constexpr CommandInfo kInsertCommandSpecs[] = {
    {"insert.pageBreak", "Page Break", "Insert › Pages", "", "{}", Always, kEdits},
    {"insert.blankPage", "Blank Page", "Insert › Pages", "", "{}", Always, kEdits},
    {"insert.coverPage", "Cover Page", "Insert › Pages", "",
     R"({"title"?: string, "subtitle"?: string, "author"?: string})", Always, kEdits},
    {"insert.table", "Table", "Insert › Tables", "",
     R"({"rows": n, "cols": n, "style"?: string})", Always, kEdits},
    {"insert.picture", "Pictures", "Insert › Illustrations", "",
     R"({"path"?: string, "data"?: base64, "width"?: pt, "alt"?: string})", Always, kEdits},
    {"insert.icon", "Icons", "Insert › Illustrations", "",
     R"({"id"?: string (omit to list the library), "color"?: "RRGGBB", "size"?: pt, "query"?: )"
     R"(string, "category"?: string})", Always, kEdits},
    {"insert.shape", "Shapes", "Insert › Illustrations", "",
     R"({"kind": "rectangle|roundedRectangle|ellipse|triangle|diamond|line|arrow|star|heart|st)"
     R"(raightConnector|elbowConnector|curvedConnector", "width"?: pt, "height"?: pt, )"
     R"("fill"?: "RRGGBB", "stroke"?: "RRGGBB", "arrow"?: "none"|"start"|"end"|"both" (lines )"
     "and connectors; glue a connector's ends with shape.connect)}", Always, kEdits},
    {"insert.textBox", "Text Box", "Insert › Text", "",
     R"({"text"?: string, "width"?: pt, "height"?: pt})", TextBox, kEdits},
    {"insert.link", "Link", "Insert › Links", "Mod+K",
     R"({"url": string} | {"bookmark": name} | {"heading": block (see link.targets)} | )"
     R"({"top": true}, "text"?: string (Place in This Document: a bookmark, a heading or the )"
     "top of the document)", Always, kEdits},
    {"link.targets", "Link", "Insert › Links", "", "{}", Always, kNoEdits},
    {"insert.removeLink", "Remove Hyperlink", "Insert › Links", "", "{}", Always, kEdits},
    {"insert.bookmark", "Bookmark", "Insert › Links", "Mod+Shift+F5",
     R"({"name": string})", Always, kEdits},
    {"insert.deleteBookmark", "Delete Bookmark", "Insert › Links", "",
     R"({"name": string})", Always, kEdits},
    {"insert.header", "Header", "Insert › Header & Footer", "",
     R"({"text"?: string, "preset"?: "blank|blankThree|title"})", Always, kEdits},
    {"insert.footer", "Footer", "Insert › Header & Footer", "",
     R"({"text"?: string, "preset"?: "blank|blankThree|pageNumber"})", Always, kEdits},
    {"insert.pageNumber", "Page Number", "Insert › Header & Footer", "",
     R"({"position"?: "top|bottom|current", "align"?: "left|center|right", "format"?: "x of )"
     R"(y"})", Always, kEdits},
    {"insert.editHeader", "Edit Header", "Insert › Header & Footer › Header", "",
     R"({"page"?: number (0-based: the header that page shows, created if it has none)})",
     Always, kNoEdits},
    {"insert.editFooter", "Edit Footer", "Insert › Header & Footer › Footer", "",
     R"({"page"?: number (0-based: the footer that page shows, created if it has none)})",
     Always, kNoEdits},
    {"insert.createHeader", "Header", "Insert › Header & Footer", "",
     R"({"page"?: number (0-based; default: the caret's section)} — the header that page )"
     "shows, created if it has none, with the caret in it", Always, kEdits},
    {"insert.createFooter", "Footer", "Insert › Header & Footer", "",
     R"({"page"?: number (0-based; default: the caret's section)} — the footer that page )"
     "shows, created if it has none, with the caret in it", Always, kEdits},
    {"insert.closeHeader", "Close Header and Footer", "Header & Footer", "",
     "{}", Always, kNoEdits},
    {"insert.removeEmptyHeaders", "Close Header and Footer", "Header & Footer", "",
     "{}", Always, kEdits},
    {"insert.removeHeader", "Remove Header", "Insert › Header & Footer › Header", "",
     "{}", Always, kEdits},
    {"insert.removeFooter", "Remove Footer", "Insert › Header & Footer › Footer", "",
     "{}", Always, kEdits},
    {"insert.dateTime", "Date & Time", "Insert › Text", "",
     R"({"format"?: "M/d/yyyy", "update"?: bool, "lang"?: "ko-KR"})", Always, kEdits},
    {"insert.symbol", "Symbol", "Insert › Symbols", "",
     R"({"char": string, "font"?: family (the symbol's own font)})", Always, kEdits},
    {"insert.field", "Field", "Insert › Text › Quick Parts", "Mod+F9",
     R"({"instr": string, "result"?: string})", Always, kEdits},
    {"insert.dateField", "Insert Date Field", "Insert › Text › Quick Parts", "Alt+Shift+D",
     "{}", Always, kEdits},
    {"insert.timeField", "Insert Time Field", "Insert › Text › Quick Parts", "Alt+Shift+T",
     "{}", Always, kEdits},
    {"insert.pageField", "Insert Page Field", "Insert › Text › Quick Parts", "Alt+Shift+P",
     "{}", Always, kEdits},
    {"insert.dropCap", "Drop Cap", "Insert › Text", "",
     R"({"position"?: "none"|"dropped"|"margin" (default dropped), "lines"?: 1..10 (default )"
     R"(3; 0 = none), "distance"?: pt from the text (0..1584, default 0), "font"?: family )"
     "(omit for the text's font)}", DropCap, kEdits},
    {"insert.horizontalLine", "Horizontal Line", "Home › Paragraph › Borders", "",
     "{}", Always, kEdits},
    {"insert.textFromFile", "Text from File", "Insert › Text › Object", "",
     R"({"path": string})", Always, kEdits},
};

// equation_command_specs
inline constexpr CommandInfo kEquationCommandSpecs[] = {
    {"insert.equation", "Equation", "Insert › Symbols", "Alt+=",
     R"({"linear"?: string, "latex"?: string, "builtin"?: )"
     R"("pythagoras|area|quadratic|binomial|expansion|euler|derivative|taylor|gaussian|fourier)"
     R"(|trig1|trig2|normal|bayes", "display"?: bool, "edit"?: bool (default true)})",
     Always, kEdits},
    {"equation.edit", "Edit Equation", "Equation", "",
     R"({"pos"?: {"path": [[node, child]…], "off": n}})", EquationAtCaret, kNoEdits},
    {"equation.exit", "Leave Equation", "Equation", "",
     R"({"before"?: bool})", EquationEditing, kNoEdits},
    {"equation.type", "Type in Equation", "Equation", "",
     R"({"text": string})", EquationEditing, kEdits},
    {"equation.insertStructure", "Insert Structure", "Equation › Structures", "",
     R"({"id"?: string (see equation.gallery), "linear"?: string, "latex"?: string})",
     Always, kEdits},
    {"equation.insertSymbol", "Insert Symbol", "Equation › Symbols", "",
     R"({"char": string})", Always, kEdits},
    {"equation.move", "Move in Equation", "Equation", "",
     R"({"dir": "left|right|up|down|home|end|next|prev"})", EquationEditing, kNoEdits},
    {"equation.backspace", "Delete Back in Equation", "Equation", "",
     "{}", EquationEditing, kEdits},
    {"equation.delete", "Delete in Equation", "Equation", "", "{}", EquationEditing, kEdits},
    {"equation.enter", "Enter in Equation", "Equation", "", "{}", EquationEditing, kEdits},
    {"equation.convert", "Convert", "Equation › Conversions", "",
     R"({"to": "professional|linear", "all"?: bool})", Always, kEdits},
    {"equation.inputFormat", "Input Format", "Equation › Conversions", "",
     R"({"format": "unicode|latex"})", Always, kNoEdits},
    {"equation.normalText", "Normal Text", "Equation › Tools", "",
     R"({"value"?: bool})", Always, kNoEdits},
    {"equation.display", "Change to Display", "Equation", "",
     R"({"value"?: bool})", EquationAtCaret, kEdits},
    {"equation.justify", "Justification", "Equation", "",
     R"({"jc": "centerGroup|center|left|right"})", EquationAtCaret, kEdits},
    {"equation.number", "Equation Number", "Equation", "",
     R"({"value"?: bool})", EquationAtCaret, kEdits},
    {"equation.set", "Set Equation", "Equation", "",
     R"({"linear"?: string, "latex"?: string})", EquationAtCaret, kEdits},
    {"equation.get", "Equation Info", "Equation", "", "{}", EquationAtCaret, kNoEdits},
    {"equation.gallery", "Equation Gallery", "Equation › Structures", "", "{}", Always, kNoEdits},
    {"equation.structureActions", "Structure Actions", "Equation", "",
     "{}", EquationEditing, kNoEdits},
    {"equation.structure", "Change Structure", "Equation", "",
     R"({"action": string (see equation.structureActions), "level"?: n})", EquationEditing, kEdits},
};

// page_command_specs
inline constexpr CommandInfo kPageCommandSpecs[] = {
    {"layout.margins", "Margins", "Layout › Page Setup", "",
     R"({"preset"?: "normal|narrow|moderate|wide|mirrored|office2003", "top"?: pt, "bottom"?: )"
     R"(pt, "left"?: pt, "right"?: pt, "gutter"?: pt, "mirror"?: bool})", Always, kEdits},
    {"layout.orientation", "Orientation", "Layout › Page Setup", "",
     R"({"value": "portrait|landscape"})", Always, kEdits},
    {"layout.size", "Size", "Layout › Page Setup", "",
     R"({"name"?: "Letter|Legal|A4|…", "width"?: pt, "height"?: pt} (each side clamped to )"
     "7.2–1584 pt, 0.1–22 in; the section keeps its orientation)", Always, kEdits},
    {"layout.columns", "Columns", "Layout › Page Setup", "",
     R"({"count": 1-12, "space"?: pt, "separator"?: bool, "preset"?: "left|right", "widths"?: )"
     R"([[width pt, space after pt], …] (unequal columns; sets the count), "apply"?: )"
     R"("section|document|forward|selection"} (default: selection when text is selected in )"
     "the main text — section breaks around it — else section)", Always, kEdits},
    {"layout.break", "Breaks", "Layout › Page Setup", "",
     R"({"kind": "page|column|textWrapping|nextPage|continuous|evenPage|oddPage"})",
     Always, kEdits},
    {"layout.lineNumbers", "Line Numbers", "Layout › Page Setup", "",
     R"({"value"?: "none|continuous|restartPage|restartSection", "start"?: 1-32767, )"
     R"("countBy"?: 1-100, "distance"?: pt (0 = auto)})", Always, kEdits},
    {"layout.hyphenation", "Hyphenation", "Layout › Page Setup", "",
     R"({"value"?: bool (automatic; toggles when nothing is given), "zone"?: pt, "caps"?: )"
     R"(bool (hyphenate words in capitals), "limit"?: n (consecutive hyphens, 0 = no limit)})",
     Always, kEdits},
    {"layout.manualHyphenation", "Manual Hyphenation", "Layout › Page Setup › Hyphenation", "",
     R"({"from"?: Pos (default: the caret)} → the next word at a line end that could be )"
     R"(hyphenated: {"word", "pos", "points": [char index], "suggest": char index} or )"
     R"({"done": true})", Always, kNoEdits},
    {"layout.pageSetup", "Page Setup", "Layout › Page Setup", "",
     R"({"section"?: SectionProps} (replaces the whole section, headers and footers included; )"
     "checked like Size, Margins, Columns, Line Numbers, Footnotes and Page Borders: "
     "non-finite numbers and margins that leave no room for text are refused; page sides "
     "7.2–1584 pt, 1–12 columns with 0–300 pt gaps, header/footer/gutter 0–1584 pt, page "
     "border width 0.25–6 pt and distance 0–31 pt, note start 1–32767, line numbers start "
     "1–32767, countBy 1–100, distance 0–1584 pt are clamped)", Always, kEdits},
    {"layout.verticalAlign", "Vertical Alignment", "Layout › Page Setup › Layout", "",
     R"({"value": "top|center|justify|bottom"} (also both|justified; anything else is top). )"
     "Justified shares each page's spare room between its paragraphs and tables", Always, kEdits},
    {"layout.sectionRtl", "Right-to-Left Section", "Layout › Page Setup", "",
     R"({"value"?: bool} (true: the section's columns run right to left; without a value it )"
     "toggles)", Always, kEdits},
    {"layout.textDirection", "Text Direction", "Layout › Page Setup", "",
     R"({"value"?: "horizontal|down|up"} (also lrTb|tbRl|btLr; down: rotate all text 90°, )"
     "lines top to bottom stacking right to left; up: 270°; default: the next after the "
     "current). In a table cell it turns the selected cells, in a text box the box; "
     "anywhere else the section(s) of the selection", Always, kEdits},
    {"layout.differentFirstPage", "Different First Page", "Header & Footer › Options", "",
     "{}", Always, kEdits},
    {"layout.differentOddEven", "Different Odd & Even Pages", "Header & Footer › Options", "",
     "{}", Always, kEdits},
    {"layout.pageNumberFormat", "Format Page Numbers", "Insert › Header & Footer › Page Number", "",
     R"({"format"?: "decimal|lowerRoman|upperRoman|lowerLetter|upperLetter", "start"?: n | )"
     R"(null} ("start" left out: the numbering keeps its start; null: the pages number on )"
     "from the section before; a number: numbering starts there)", Always, kEdits},
    {"layout.documentGrid", "Document Grid", "Layout › Page Setup › Document Grid", "",
     R"({"type"?: "none|lines|linesAndChars|snapToChars", "linesPerPage"?: n (sets the line )"
     R"(pitch from the text height), "charsPerLine"?: n (sets the character pitch from the )"
     R"(text width), "linePitch"?: pt, "charSpace"?: n (4096ths of a point added to the )"
     "default font size: the character pitch)} — left out stays as it is; returns the grid "
     "with its lines per page and characters per line", Always, kEdits},
    {"layout.section", "Section Properties", "Layout › Page Setup", "", "{}", Always, kNoEdits},
};

// table_command_specs
inline constexpr CommandInfo kTableCommandSpecs[] = {
    {"table.insertRowAbove", "Insert Above", "Table Layout › Rows & Columns", "",
     "{}", TableCommand, kEdits},
    {"table.insertRowBelow", "Insert Below", "Table Layout › Rows & Columns", "",
     "{}", TableCommand, kEdits},
    {"table.insertColumnLeft", "Insert Left", "Table Layout › Rows & Columns", "",
     "{}", TableCommand, kEdits},
    {"table.insertColumnRight", "Insert Right", "Table Layout › Rows & Columns", "",
     "{}", TableCommand, kEdits},
    {"table.deleteRow", "Delete Rows", "Table Layout › Rows & Columns › Delete", "",
     "{}", TableCommand, kEdits},
    {"table.deleteColumn", "Delete Columns", "Table Layout › Rows & Columns › Delete", "",
     "{}", TableCommand, kEdits},
    {"table.deleteTable", "Delete Table", "Table Layout › Rows & Columns › Delete", "",
     "{}", TableCommand, kEdits},
    {"table.deleteCells", "Delete Cells", "Table Layout › Rows & Columns › Delete", "",
     "{}", TableCommand, kEdits},
    {"table.merge", "Merge Cells", "Table Layout › Merge", "", "{}", TableCommand, kEdits},
    {"table.split", "Split Cells", "Table Layout › Merge", "",
     R"({"columns"?: n (2), "rows"?: n (1), "mergeFirst"?: bool (true: several selected cells )"
     "are merged first)}", TableCommand, kEdits},
    {"table.splitTable", "Split Table", "Table Layout › Merge", "", "{}", TableCommand, kEdits},
    {"table.style", "Table Styles", "Table Design › Table Styles", "",
     R"({"style": string})", TableCommand, kEdits},
    {"table.look", "Table Style Options", "Table Design › Table Style Options", "",
     R"({"headerRow"?: bool, "totalRow"?: bool, "bandedRows"?: bool, "firstColumn"?: bool, )"
     R"("lastColumn"?: bool, "bandedColumns"?: bool})", TableCommand, kEdits},
    {"table.shading", "Shading", "Table Design › Table Styles", "",
     R"({"color": "RRGGBB" | null})", TableCommand, kEdits},
    {"table.borders", "Borders", "Table Design › Borders", "",
     R"({"kind": "all|outside|inside|none|top|bottom|left|right", "width"?: pt, "color"?: )"
     R"("RRGGBB"})", TableCommand, kEdits},
    {"table.cellAlign", "Alignment", "Table Layout › Alignment", "",
     R"({"value": "topLeft|topCenter|…|bottomRight"})", TableCommand, kEdits},
    {"table.textDirection", "Text Direction", "Table Layout › Alignment", "",
     R"({"value"?: "horizontal|down|up"} (default: the next direction after the caret cell's))",
     TableCommand, kEdits},
    {"table.autofit", "AutoFit", "Table Layout › Cell Size", "",
     R"({"mode": "contents|window|fixed"})", TableCommand, kEdits},
    {"table.distributeColumns", "Distribute Columns", "Table Layout › Cell Size", "",
     "{}", TableCommand, kEdits},
    {"table.distributeRows", "Distribute Rows", "Table Layout › Cell Size", "",
     "{}", TableCommand, kEdits},
    {"table.columnWidth", "Table Column Width", "Table Layout › Cell Size", "",
     R"({"width": pt} (every column the selection covers, the caret cell's without one; the )"
     "table's preferred width is cleared so the columns get exactly this)", TableCommand, kEdits},
    {"table.rowHeight", "Table Row Height", "Table Layout › Cell Size", "",
     R"({"height": pt, "rule"?: "atLeast|exact"} (every row the selection covers, the caret's )"
     "without one)", TableCommand, kEdits},
    {"table.repeatHeader", "Repeat Header Rows", "Table Layout › Data", "",
     "{}", TableCommand, kEdits},
    {"table.altText", "Alt Text", "Table Layout › Table › Properties", "",
     R"({"text"?: string, "title"?: string} (empty clears))", TableCommand, kEdits},
    {"table.sort", "Sort", "Table Layout › Data", "",
     R"({"column"?: n, "descending"?: bool, "header"?: bool})", TableCommand, kEdits},
    {"table.toText", "Convert to Text", "Table Layout › Data", "",
     R"({"separator"?: "tab|comma|paragraph"})", TableCommand, kEdits},
    {"table.formula", "Formula", "Table Layout › Data", "",
     R"~({"formula"?: "=SUM(ABOVE)"})~", TableCommand, kEdits},
    {"table.selectTable", "Select Table", "Table Layout › Table › Select", "",
     "{}", TableCommand, kNoEdits},
    {"table.selectRow", "Select Row", "Table Layout › Table › Select", "",
     "{}", TableCommand, kNoEdits},
    {"table.selectColumn", "Select Column", "Table Layout › Table › Select", "",
     "{}", TableCommand, kNoEdits},
    {"table.selectCell", "Select Cell", "Table Layout › Table › Select", "",
     "{}", TableCommand, kNoEdits},
    {"table.rtl", "Right-to-Left Table", "Table Layout › Table", "",
     R"({"value"?: bool} (true: the first column stands at the right; without a value it )"
     "toggles)", TableCommand, kEdits},
    {"table.properties", "Properties", "Table Layout › Table", "",
     R"({"align"?: "left|center|right", "rtl"?: bool, "width"?: pt|null, "widthPct"?: )"
     R"(percent, "indent"?: pt, "rowHeight"?: pt|null, "rowHeightRule"?: "atLeast|exact", )"
     R"("allowBreak"?: bool, "headerRow"?: bool, "columnWidth"?: pt, "cellWidth"?: pt|null, )"
     R"("valign"?: "top|center|bottom"} (row, column and cell settings apply to the caret's; )"
     "without settings it returns the current ones)", TableCommand, kEdits},
    {"table.fromText", "Convert Text to Table", "Insert › Tables", "",
     R"({"separator"?: "tab|comma|paragraph|other", "char"?: string (with other), "columns"?: )"
     R"(n, "autofit"?: "initial|fixed|contents|window", "width"?: pt (initial column width, 0 )"
     "= Auto, at most 1584)}", Always, kEdits},
    {"table.quick", "Quick Tables", "Insert › Tables", "",
     R"({"kind"?: "calendar|tabular|matrix"})", Always, kEdits},
};

// table_style_command_specs
inline constexpr CommandInfo kTableStyleCommandSpecs[] = {
    {"table.newStyle", "New Table Style", "Table Design › Table Styles", "",
     R"({"name": string, "basedOn"?: string, "<part>"?: Part for each part name (wholeTable, )"
     "headerRow|firstRow, lastRow|totalRow, firstColumn|firstCol, lastColumn|lastCol, "
     "bandedRows|band1Horz, band2Horz, bandedColumns|band1Vert, band2Vert, nwCell, neCell, "
     R"(swCell, seCell), "part"?: part name (the Part fields then sit at the top level), )"
     R"("parts"?: [Part & {"part": name}], "bandSize"?: n (rows per band), "para"?: )"
     R"(ParaProps, "apply"?: bool} where Part = {"fill"?: "RRGGBB" | null, "font"?: string | )"
     R"(null (null or "": inherited), "size"?: pt, "bold"?: bool, "italic"?: bool, )"
     R"("underline"?: bool | "single" | "double" | "thick" | "words" | "dotted" | "dash" | )"
     R"("wave" | "none", "color"?: "RRGGBB" | null, "align"?: "left" | "center" | "right" | )"
     R"("justify" | null, "vAlign"?: "top" | "center" | "bottom" | null, "cellAlign"?: )"
     R"("topLeft" | "topCenter" | "topRight" | "centerLeft" | "center" | "centerRight" | )"
     R"("bottomLeft" | "bottomCenter" | "bottomRight" | null (both alignments), "borders"?: )"
     "bool | null (true: single lines on every edge, false: none, null: inherit) | Edges | "
     R"([Edges], "borderColor"?: "RRGGBB", "borderWidth"?: pt} and Edges = {"edges"?: "all" | )"
     R"("none" | "outside" | "inside" | "top" | "bottom" | "left" | "right" | "insideH" | )"
     R"("insideV" (default all), "style"?: "single" | "double" | "dotted" | "dashed" | )"
     R"("dotDash" | "thick" | "triple" | "wave" | "none", "width"?: pt, "color"?: "RRGGBB" | )"
     "null}", Always, kEdits},
    {"table.modifyStyle", "Modify Table Style", "Table Design › Table Styles", "",
     R"({"style"?: string (default: the current table's), "name"?: string, "basedOn"?: )"
     R"(string, "<part>"?: Part for each part name (wholeTable, headerRow|firstRow, )"
     "lastRow|totalRow, firstColumn|firstCol, lastColumn|lastCol, bandedRows|band1Horz, "
     "band2Horz, bandedColumns|band1Vert, band2Vert, nwCell, neCell, swCell, seCell), "
     R"("part"?: part name (the Part fields then sit at the top level), "parts"?: [Part & )"
     R"({"part": name}], "bandSize"?: n (rows per band), "para"?: ParaProps, "apply"?: bool} )"
     R"(where Part = {"fill"?: "RRGGBB" | null, "font"?: string | null (null or "": )"
     R"(inherited), "size"?: pt, "bold"?: bool, "italic"?: bool, "underline"?: bool | )"
     R"("single" | "double" | "thick" | "words" | "dotted" | "dash" | "wave" | "none", )"
     R"("color"?: "RRGGBB" | null, "align"?: "left" | "center" | "right" | "justify" | null, )"
     R"("vAlign"?: "top" | "center" | "bottom" | null, "cellAlign"?: "topLeft" | "topCenter" )"
     R"(| "topRight" | "centerLeft" | "center" | "centerRight" | "bottomLeft" | )"
     R"("bottomCenter" | "bottomRight" | null (both alignments), "borders"?: bool | null )"
     "(true: single lines on every edge, false: none, null: inherit) | Edges | [Edges], "
     R"("borderColor"?: "RRGGBB", "borderWidth"?: pt} and Edges = {"edges"?: "all" | "none" | )"
     R"("outside" | "inside" | "top" | "bottom" | "left" | "right" | "insideH" | "insideV" )"
     R"((default all), "style"?: "single" | "double" | "dotted" | "dashed" | "dotDash" | )"
     R"("thick" | "triple" | "wave" | "none", "width"?: pt, "color"?: "RRGGBB" | null})",
     Always, kEdits},
    {"table.deleteStyle", "Delete Table Style", "Table Design › Table Styles", "",
     R"({"style"?: string (default: the current table's)})", Always, kEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kTableDrawSpecs[] = {
    {"table.draw", "Draw Table", "Insert › Tables", "",
     R"({"page": n, "x0": pt, "y0": pt, "x1": pt, "y1": pt, "story"?: StoryRef} (a pen stroke )"
     "in page points, 0-based page: a rectangle at least 12 pt each way outside any table "
     "inserts a one-cell table of that size at the paragraph under its start; a straight "
     "vertical or horizontal line inside a table splits the cells it crosses there. In the "
     "app the button turns the pen on.)", Always, kEdits},
    {"table.eraser", "Eraser", "Table Layout › Draw", "",
     R"({"page": n, "x": pt, "y": pt} (removes the border between two cells within 4 pt of )"
     "the point: cells that make one rectangle merge, including cells merged down the same "
     "rows; otherwise the border is hidden along the whole edge. In the app the button "
     "turns the eraser on.)", Always, kEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kTableResizeSpecs[] = {
    {"table.resizeDrag", "Resize Table by Dragging", "Table Layout › Cell Size", "",
     R"({"page": n, "x": pt, "y": pt, "toX": pt, "toY": pt, "shift"?: bool, "ctrl"?: bool, )"
     R"("reach"?: pt} (a mouse drag in page points, 0-based page, starting on a table border )"
     "or the resize handle: a column border moves (the column to its right gives or takes "
     "the difference, so the table keeps its width; with ctrl the columns right of it share "
     "it in proportion; with shift, or on the table's right edge, only the column left of "
     "it changes); the table's left edge moves a left-aligned table's indent, the first "
     "column making up the difference (a centred or right-aligned table keeps its "
     "alignment: only the first column changes); with cells of the table selected, a border "
     "of theirs moves only in their rows; a row's bottom border sets that row's height; the "
     "handle just outside the bottom-right corner scales every column and the rows on that "
     "page. `reach` (default 3) is how near the start has to be.)", Always, kEdits},
};

// table_mouse_command_specs
inline constexpr CommandInfo kTableMouseCommandSpecs[] = {
    {"table.selectAt", "Select Table Cells by Clicking", "Table Layout › Table › Select", "",
     R"({"page": n, "x": pt, "y": pt, "toX"?: pt, "toY"?: pt, "reach"?: pt, "extend"?: bool, )"
     R"("anchorRow"?: n} (a click in page points, 0-based page, on a selection area of a )"
     "table in the caret's story: just above a column selects the column, left of a row the "
     "row, along a cell's left edge inside it the cell, the move handle past the top-left "
     "corner the table; with toX/toY (a drag) every column, row or cell from there to that "
     "point; the page margin beside a table (its leading side: right for a right-to-left "
     "table) is a row area too, and `extend` (Shift+click) on one takes the rows from the "
     "selected ones' anchor, or from row `anchorRow` (0-based) when given, so a drag keeps "
     "its press's anchor. `reach` (default 3) is the column borders' resize reach, which "
     "the cell areas keep clear of.)", Always, kNoEdits},
    {"table.insertAt", "Insert Row or Column by Clicking", "Table Layout › Rows & Columns", "",
     R"({"page": n, "x": pt, "y": pt, "reach"?: pt} (a click on a table's insert button: left )"
     "of a row border adds a row there, above a column border a column; the new row or "
     "column is selected)", Always, kEdits},
    {"table.moveDrag", "Move Table by Dragging", "Table Layout › Table", "",
     R"({"page": n, "x": pt, "y": pt, "toX": pt, "toY": pt, "reach"?: pt} (a drag from the )"
     "move handle past a table's top-left corner: the table floats where it's dropped, the "
     "text wrapping around it; tables in the main text only)", Always, kEdits},
    {"table.fitColumn", "AutoFit Column by Double-Clicking", "Table Layout › Cell Size", "",
     R"({"page": n, "x": pt, "y": pt, "reach"?: pt} (a double-click on a column border: the )"
     "column left of it fits its contents and the columns right of it keep their widths, "
     "moving with the border, so the table narrows or widens (up to the right margin))",
     Always, kEdits},
};

}  // namespace inkwright::engine::catalogue
