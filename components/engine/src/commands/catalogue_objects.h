// Command records of the picture, shape, SmartArt, chart, ink, canvas and WordArt commands,
// each list in its registry order. Included only by catalogue.cpp.
#pragma once

#include "commands/catalogue_entry.h"

namespace inkwright::engine::catalogue {

// objects_command_specs
inline constexpr CommandInfo kObjectsCommandSpecs[] = {
    {"picture.size", "Size", "Picture Format › Size", "",
     R"({"width"?: pt, "height"?: pt, "lockAspect"?: bool, "scale"?: percent, "original"?: )"
     "bool} (scale: of the current size, or with original of the picture's original size, "
     "its pixels at 96 ppi less what is cropped; original alone restores that size; one "
     "side alone keeps the proportions unless lockAspect is false; 1–4000 pt: when the "
     "proportions are kept, a side past 4000 pt shrinks the other with it)", SizableObject, kEdits},
    {"picture.crop", "Crop", "Picture Format › Size", "",
     R"({"left"?, "top"?, "right"?, "bottom"? (fractions of the source 0–0.95; the two sides )"
     R"(of an axis keep at least 5% between them; a side left out is uncropped), "width"?: )"
     R"(pt, "height"?: pt (the new display size, in the same undo step; a floating picture )"
     "also moves by what a left/top crop trims, so the visible part stays put)}", Picture, kEdits},
    {"picture.altText", "Alt Text", "Picture Format › Accessibility", "",
     R"({"text": string, "title"?: string, "decorative"?: bool})", Picture, kEdits},
    {"object.altText", "Alt Text", "Shape Format › Accessibility", "",
     R"({"text"?: string, "title"?: string, "decorative"?: bool} (the selected picture, )"
     "shape, text box, group or chart)", DrawingObject, kEdits},
    {"picture.corrections", "Corrections", "Picture Format › Adjust", "",
     R"({"brightness"?: -100..100, "contrast"?: -100..100, "sharpen"?: -100..100})",
     Picture, kEdits},
    {"picture.color", "Color", "Picture Format › Adjust", "",
     R"({"mode": "grayscale|sepia|washout|blackAndWhite|saturation|tint", "saturation"?: )"
     "0..400}", Picture, kEdits},
    {"picture.iconColor", "Icon Color", "Picture Format › Adjust", "",
     R"({"color": "RRGGBB"})", Picture, kEdits},
    {"picture.effects", "Artistic Effects", "Picture Format › Adjust", "",
     R"({"effect": "blur|sharpen|invert|posterize|pixelate|none"} (replaces the picture's )"
     "effect)", Picture, kEdits},
    {"picture.transparency", "Transparency", "Picture Format › Adjust", "",
     R"({"percent": 0..100})", Picture, kEdits},
    {"picture.removeBackground", "Remove Background", "Picture Format › Adjust", "",
     R"({"tolerance"?: 0..255})", Picture, kEdits},
    {"picture.compress", "Compress Pictures", "Picture Format › Adjust", "",
     R"({"maxPixels"?: n})", Picture, kEdits},
    {"picture.reset", "Reset Picture", "Picture Format › Adjust", "", "{}", Picture, kEdits},
    {"picture.change", "Change Picture", "Picture Format › Adjust", "",
     R"({"path"?: string, "data"?: base64})", Picture, kEdits},
    {"picture.style", "Picture Styles", "Picture Format › Picture Styles", "",
     R"({"style": "simpleFrame|thickFrame|rounded|softEdge|shadow"} (replaces the picture's )"
     "style and border)", Picture, kEdits},
    {"picture.border", "Picture Border", "Picture Format › Picture Styles", "",
     R"({"color"?: "RRGGBB", "width"?: px} (replaces the picture's border))", Picture, kEdits},
    {"arrange.rotate", "Rotate", "Layout › Arrange", "",
     R"({"direction": "right|left|flipVertical|flipHorizontal"}  (turns 90° or mirrors the )"
     "selected picture, shape or text box; its pixels are kept)", ArrangeableObject, kEdits},
    {"arrange.rotation", "Rotation", "Layout › Arrange", "",
     R"({"degrees": number, "flipH"?: bool, "flipV"?: bool}  (the exact angle, clockwise, of )"
     "the selected picture, shape or text box; normalised to 0–360)", ArrangeableObject, kEdits},
    {"arrange.wrap", "Wrap Text", "Layout › Arrange", "",
     R"({"wrap": "inline|square|tight|through|topAndBottom|behindText|inFrontOfText"})",
     ArrangeableObject, kEdits},
    {"arrange.wrapText", "Wrap Text Sides", "Layout › Arrange", "",
     R"({"side": "bothSides|left|right|largest"}  (the sides of the selected Square, Tight or )"
     "Through object text flows on; largest: the wider side, line by line)",
     ArrangeableObject, kEdits},
    {"arrange.moveWithText", "Move with Text", "Layout › Arrange › Wrap Text", "",
     R"({"value": bool}  (true: Move with Text, the floating object's vertical position )"
     "follows its paragraph; false: Fix Position on Page. It stays where it is)",
     FloatingObject, kEdits},
    {"arrange.position", "Position", "Layout › Arrange", "",
     R"({"preset"?: "topLeft|topCenter|topRight|middleLeft|middleCenter|middleRight|bottomLeft)"
     R"(|bottomCenter|bottomRight", "x"?: pt, "y"?: pt})", ArrangeableObject, kEdits},
    {"arrange.bringForward", "Bring Forward", "Layout › Arrange", "",
     "{}", ArrangeableObject, kEdits},
    {"arrange.sendBackward", "Send Backward", "Layout › Arrange", "",
     "{}", ArrangeableObject, kEdits},
    {"arrange.align", "Align", "Layout › Arrange", "",
     R"({"value": "left|center|right"})", ArrangeableObject, kEdits},
    {"arrange.selectionPane", "Selection Pane", "Layout › Arrange", "", "{}", Always, kNoEdits},
    {"arrange.bounds", "Move or Resize", "Layout › Arrange", "",
     R"({"width"?: pt, "height"?: pt, "x"?: pt, "y"?: pt, "page"?: n, "to"?: Pos}  (x/y: the )"
     "top-left on page `page` (0-based, default its page); moving an inline object by x/y "
     "floats it. to: an In Line with Text object moves to that text position and stays "
     "inline, as a drag does)", ArrangeableObject, kEdits},
    {"arrange.copyTo", "Copy to", "Layout › Arrange", "",
     R"({"x": pt, "y": pt, "page"?: n} | {"to": Pos}  (Ctrl+drag: a copy of the selected )"
     "object lands with its top-left there, or an In Line with Text one at the text "
     "position `to`, and is selected; the original and the clipboard stay as they were)",
     ArrangeableObject, kEdits},
    {"arrange.nudge", "Nudge", "Layout › Arrange", "",
     R"({"dx"?: pt, "dy"?: pt})", FloatingObject, kEdits},
    {"arrange.group", "Group", "Layout › Arrange", "",
     "{}  (groups the selected pictures, shapes and text boxes: the selected one plus those "
     "added with select.addObject)", GroupMembers, kEdits},
    {"arrange.ungroup", "Ungroup", "Layout › Arrange", "", "{}", UngroupableGroup, kEdits},
    {"select.addObject", "Add Object to Selection", "Home › Editing › Select", "",
     R"({"pos"?: Pos, "index"?: n, "objects"?: [Pos | n]}  (n: its Selection Pane index; with )"
     "no object selected yet, the first one becomes the selection)", Always, kNoEdits},
    {"select.objects", "Select Objects", "Home › Editing › Select", "",
     R"({"index"?: n})", Always, kNoEdits},
    {"shape.outline", "Shape Outline", "Shape Format › Shape Styles", "",
     R"({"color": "RRGGBB" | null, "width"?: pt}  (a selected drawing canvas: its border))",
     ShapeOrCanvas, kEdits},
    {"shape.effects", "Shape Effects", "Shape Format › Shape Styles", "",
     R"({"shadow"?: preset|{"preset"?, "color"?: "RRGGBB", "transparency"?: %, "blur"?: pt, )"
     R"("distance"?: pt, "angle"?: deg}|null, "glow"?: pt|{"color"?: "RRGGBB", "size"?: pt, )"
     R"("transparency"?: %}|null, "softEdge"?: pt|null}  (shadow presets: offsetBottomRight, )"
     "offsetBottom, offsetBottomLeft, offsetRight, offsetCenter, offsetLeft, "
     "offsetTopRight, offsetTop, offsetTopLeft; an omitted key is left as it is; applies to "
     "every shape in the selection)", Shape, kEdits},
    {"shape.change", "Change Shape", "Shape Format › Insert Shapes", "",
     R"({"kind": string})", Shape, kEdits},
    {"shape.textDirection", "Text Direction", "Shape Format › Text", "",
     R"({"dir": "horz|vert|vert270|wordArtVert"}  (horizontal, rotate all text 90°, 270°, )"
     "stacked; the selected text box or the one the caret is in)", SelectedTextBox, kEdits},
    {"shape.alignText", "Align Text", "Shape Format › Text", "",
     R"({"anchor": "t|ctr|b"}  (top, middle, bottom of the box: for turned text, from the )"
     "side its lines start on)", SelectedTextBox, kEdits},
    {"shape.link", "Create Link", "Shape Format › Text", "",
     R"({"target": Pos | n}  (the empty text box the selected box's text continues in: its )"
     "position, or its Selection Pane index)", UnlinkedTextBox, kEdits},
    {"shape.breakLink", "Break Link", "Shape Format › Text", "",
     "{}  (the text stops at the end of the selected box; the boxes after it go back to "
     "their own text)", LinkedTextBox, kEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kShapeFillSpecs[] = {
    {"shape.fill", "Shape Fill", "Shape Format › Shape Styles", "",
     R"({"color": "RRGGBB" | null, "transparency"?: %} | {"gradient": {"stops": [{"pos": %, )"
     R"("color": "RRGGBB", "transparency"?: %}], "type"?: "linear|radial|rectangular|path", )"
     R"("angle"?: deg, "focus"?: [l, t, r, b], "tile"?: [l, t, r, b], "scaled"?: bool, )"
     R"("rotateWithShape"?: bool}}  (tile: percent insets of the gradient's area; scaled: a )"
     "linear angle scaled with the shape; a colour alone keeps the shape's transparency; "
     "angle: linear only, 0 = left to right, 90 = top to bottom; focus: percent insets of "
     "where a radial, rectangular or path gradient starts; applies to every selected shape, "
     "text box and canvas background)", ShapeFill, kEdits},
};

// smart_art_command_specs
inline constexpr CommandInfo kSmartArtCommandSpecs[] = {
    {"insert.smartArt", "SmartArt", "Insert › Illustrations", "",
     R"({"layout"?: "basicList|process|cycle|hierarchy|pyramid|radial|matrix|venn", "items"?: )"
     R"([string | {"text": string, "level"?: 0-7}], "colors"?: "accent1…accent6|colorful", )"
     R"("width"?: pt, "height"?: pt} (no items: sample items for the layout))", Always, kEdits},
    {"smartArt.items", "Edit Items", "SmartArt Design › Create Graphic", "",
     R"({"items": [string | {"text": string, "level"?: 0-7}]} (replaces the outline))",
     SmartArt, kEdits},
    {"smartArt.textPane", "Text Pane", "SmartArt Design › Create Graphic", "",
     R"({"value"?: bool} (no value: show or hide the Text Pane))", Always, kNoEdits},
    {"smartArt.addShape", "Add Shape", "SmartArt Design › Create Graphic", "",
     R"({"after"?: item index (default: the last), "text"?: string, "below"?: bool (a )"
     "sub-item instead of the next item)}", SmartArt, kEdits},
    {"smartArt.promote", "Promote", "SmartArt Design › Create Graphic", "",
     R"({"index"?: item index (default: the last)} (the item and the items under it move up a )"
     "level)", SmartArt, kEdits},
    {"smartArt.demote", "Demote", "SmartArt Design › Create Graphic", "",
     R"({"index"?: item index (default: the last)} (the item and the items under it move down )"
     "a level)", SmartArt, kEdits},
    {"smartArt.layout", "Change Layout", "SmartArt Design › Layouts", "",
     R"({"layout": "basicList|process|cycle|hierarchy|pyramid|radial|matrix|venn"})",
     SmartArt, kEdits},
    {"smartArt.colors", "Change Colors", "SmartArt Design › SmartArt Styles", "",
     R"({"variant": "accent1|accent2|accent3|accent4|accent5|accent6|colorful"})",
     SmartArt, kEdits},
    {"smartArt.reset", "Reset Graphic", "SmartArt Design › Reset", "",
     "{} (back to the default colours; the items and layout stay)", SmartArt, kEdits},
};

// chart_command_specs
inline constexpr CommandInfo kChartCommandSpecs[] = {
    {"insert.chart", "Chart", "Insert › Illustrations", "",
     R"({"type"?: "column|columnStacked|bar|barStacked|line|area|pie|doughnut|scatter", )"
     R"("data"?: {"categories": [string], "series": [{"name": string, "values": )"
     R"([number|null]}]}, "title"?: string, "legend"?: "right|left|top|bottom|none", )"
     R"("dataLabels"?: bool, "width"?: pt, "height"?: pt} (no params: the chart type picker))",
     Always, kEdits},
    {"chart.type", "Change Chart Type", "Chart Design › Type", "",
     R"({"type": "column|columnStacked|bar|barStacked|line|area|pie|doughnut|scatter"})",
     Chart, kEdits},
    {"chart.editData", "Edit Data", "Chart Design › Data", "",
     R"({"data": {"categories"?: [string], "series"?: [{"name": string, "values": )"
     "[number|null]}]}}", Chart, kEdits},
    {"chart.title", "Chart Title", "Chart Design › Chart Layouts › Add Chart Element", "",
     R"({"text"?: string|null} (no text: switch the title on or off))", Chart, kEdits},
    {"chart.legend", "Legend", "Chart Design › Chart Layouts › Add Chart Element", "",
     R"({"pos"?: "right|left|top|bottom|none"} (no pos: switch the legend on or off))",
     Chart, kEdits},
    {"chart.dataLabels", "Data Labels", "Chart Design › Chart Layouts › Add Chart Element", "",
     R"({"on"?: bool} (no value: switch the data labels on or off))", Chart, kEdits},
};

// draw_command_specs
inline constexpr CommandInfo kDrawCommandSpecs[] = {
    {"draw.select", "Select", "Draw › Tools", "", "{}", Always, kNoEdits},
    {"draw.lasso", "Lasso Select", "Draw › Tools", "",
     R"({"page"?: n, "points"?: [[x, y], …], "clear"?: bool}  (no points: use the lasso; )"
     "points: select the ink inside that loop; clear: drop the selection)", Always, kNoEdits},
    {"draw.lassoMove", "Move Selected Ink", "Draw › Tools", "",
     R"({"dx": pt, "dy": pt})", Always, kEdits},
    {"draw.lassoDelete", "Delete Selected Ink", "Draw › Tools", "", "{}", Always, kEdits},
    {"draw.lassoColor", "Recolor Selected Ink", "Draw › Tools", "",
     R"({"color": "RRGGBB"})", Always, kEdits},
    {"draw.eraser", "Eraser", "Draw › Tools", "",
     R"({"page"?: n, "x"?: pt, "y"?: pt}  (no point: use the eraser; a point: delete the ink )"
     "stroke there)", Always, kNoEdits},
    {"draw.pen", "Pen", "Draw › Pens", "",
     R"({"color"?: "RRGGBB", "width"?: pt})", Always, kNoEdits},
    {"draw.pencil", "Pencil", "Draw › Pens", "",
     R"({"color"?: "RRGGBB", "width"?: pt})", Always, kNoEdits},
    {"draw.highlighter", "Highlighter", "Draw › Pens", "",
     R"({"color"?: "RRGGBB", "width"?: pt})", Always, kNoEdits},
    {"draw.addPen", "Add Pen", "Draw › Pens", "",
     R"({"kind"?: "pen|pencil|highlighter", "color"?: "RRGGBB", "width"?: pt}  (adds the pen )"
     "to the gallery and picks it up)", Always, kNoEdits},
    {"draw.removePen", "Remove Pen", "Draw › Pens", "", R"({"index": n})", Always, kNoEdits},
    {"draw.stroke", "Draw Ink", "Draw › Pens", "",
     R"({"page": n, "points": [[x, y], …] (page points, at most 5000), "tool"?: )"
     R"("pen|pencil|highlighter", "color"?: "RRGGBB", "width"?: pt})", Always, kEdits},
    {"draw.erase", "Erase Ink", "Draw › Tools", "",
     R"({"page": n, "x": pt, "y": pt})", Always, kEdits},
    {"draw.inkToShape", "Ink to Shape", "Draw › Convert", "",
     R"({"value"?: bool}  (no value: convert the lasso-selected strokes, or turn Ink to Shape )"
     "on or off)", Always, kNoEdits},
    {"draw.convertInk", "Convert to Shapes", "Draw › Convert", "", "{}", Always, kEdits},
    {"draw.replay", "Ink Replay", "Draw › Replay", "",
     R"({"value"?: bool}  (starts or stops Ink Replay; returns the strokes in the order they )"
     "were drawn)", Always, kNoEdits},
    {"review.hideInk", "Hide Ink", "Review › Ink", "", R"({"value"?: bool})", Always, kNoEdits},
};

// canvas_command_specs
inline constexpr CommandInfo kCanvasCommandSpecs[] = {
    {"insert.canvas", "Drawing Canvas", "Insert › Illustrations", "",
     R"({"width"?: pt (default 432 = 6"), "height"?: pt (default 216 = 3"), "fill"?: )"
     R"("RRGGBB", "outline"?: "RRGGBB"}  (in line with text at the caret; it stays selected, )"
     "so the next Pictures, Shapes or Text Box goes inside it)", CanvasInsert, kEdits},
    {"canvas.fit", "Fit", "Shape Format › Drawing Canvas", "",
     "{}  (shrinks the selected canvas's frame to its drawing: the members move to its "
     "top-left corner)", CanvasSelected, kEdits},
    {"canvas.expand", "Expand", "Shape Format › Drawing Canvas", "",
     R"({"by"?: pt (default 36)}  (grows the frame right and down; at least enough to show )"
     "every member)", CanvasSelected, kEdits},
    {"canvas.scale", "Scale Drawing", "Shape Format › Drawing Canvas", "",
     R"({"factor": number (0.1–10)}  (scales the frame and every member together))",
     CanvasSelected, kEdits},
    {"canvas.member", "Canvas Member", "Shape Format › Drawing Canvas", "",
     R"({"index": n, "x"?: pt, "y"?: pt, "width"?: pt, "height"?: pt, "delete"?: bool}  )"
     "(moves, resizes or removes member `index` of the selected canvas; x/y from the "
     "canvas's top-left; with no change, returns the members)", CanvasSelected, kEdits},
};

// wordart_command_specs
inline constexpr CommandInfo kWordartCommandSpecs[] = {
    {"insert.wordArt", "WordArt", "Insert › Text", "",
     R"({"text"?: string, "style"?: WordArt style id (see format.textEffects), "transform"?: )"
     R"("textArchUp"|"textArchDown"|"textCircle"|"textWave1"|… (a DrawingML preset text warp)})",
     Always, kEdits},
    {"format.textEffects", "Text Effects", "Home › Font", "",
     R"({"style"?: "solid"|"outlined"|"hollow"|"gradient"|"shadowed"|"glowing"|"reflected"|"su)"
     R"(nset", "clear"?: bool, "fill"?: "RRGGBB"|"none" (hollow)|{"color": "RRGGBB", )"
     R"("transparency"?: %}|{"gradient": ["RRGGBB", …], "angle"?: deg}|null (the run's )"
     R"(colour), "outline"?: "RRGGBB"|"none"|{"color"?: "RRGGBB"|null, "width"?: pt, )"
     R"("transparency"?: %}|null, "shadow"?: preset|{"color"?, "transparency"?, "blur"?, )"
     R"("distance"?, "angle"?}|null, "glow"?: pt|{"color"?, "size"?, "transparency"?}|null, )"
     R"("reflection"?: bool|"none"|{"transparency"?: %, "size"?: %, "distance"?: pt}|null}  )"
     "(an omitted key is left as it is; with a shape selected or the caret in a text box, "
     "the box's whole text)", Always, kEdits},
    {"wordArt.style", "WordArt Styles", "Shape Format › WordArt Styles", "",
     R"({"style": "solid"|"outlined"|"hollow"|"gradient"|"shadowed"|"glowing"|"reflected"|"sun)"
     R"(set"})", Always, kEdits},
    {"wordArt.textFill", "Text Fill", "Shape Format › WordArt Styles", "",
     R"({"fill": "RRGGBB"|"none"|{"gradient": ["RRGGBB", …], "angle"?: deg}|null})",
     Always, kEdits},
    {"wordArt.textOutline", "Text Outline", "Shape Format › WordArt Styles", "",
     R"({"color"?: "RRGGBB"|null, "width"?: pt} or {"outline": "none"|null})", Always, kEdits},
    {"wordArt.transform", "Transform", "Shape Format › WordArt Styles", "",
     R"({"preset": "textArchUp"|"textArchDown"|"textCircle"|"textWave1"|"textSlantUp"|"textSla)"
     R"(ntDown"|"textInflate"|"textDeflate"|"textChevron"|"textChevronInverted"|"textTriangle")"
     R"(|"textTriangleInverted"|… (any DrawingML preset text warp)|"none", "adj"?: n (the )"
     "preset's adjust value)}", Always, kEdits},
};

// Written into the registry builder itself.
inline constexpr CommandInfo kConnectorSpecs[] = {
    {"shape.connect", "Connect Shapes", "Shape Format › Insert Shapes", "",
     R"({"start"?: end, "end"?: end}  end: {"path": [..], "off": n, "site"?: n} (glue to that )"
     R"(body shape's connection site; nearest one when omitted) | {"x": pt, "y": pt, "page"?: )"
     "n} (drag the end there: it glues to a shape's site within 12 pt, else stays free "
     "there) | null (unglue)", ShapeConnect, kEdits},
};

}  // namespace inkwright::engine::catalogue
