// Document-level records: comments, tracked-change records, core and custom
// properties, settings, bibliography sources, glossary entries and note
// separators.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <doc/block_list.h>
#include <doc/colour.h>
#include <doc/math.h>
#include <doc/num_fmt.h>
#include <doc/section_props.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

struct Comment {
  std::string author;
  std::string initials;
  std::string date;
  std::optional<std::uint32_t> parent;  ///< the comment this one replies to
  bool resolved = false;
  std::uint32_t part = 0;               ///< the part holding the comment's text
  std::optional<std::string> durableId;
  std::optional<std::string> dateUtc;
  friend bool operator==(const Comment&, const Comment&) = default;
};

enum class RevisionKind : std::uint8_t { Insert, Delete, Format };

/// One tracked-change attribution, referred to by its index in `revisions`.
struct Revision {
  RevisionKind kind = RevisionKind::Insert;
  std::string author;
  std::string date;
  std::optional<std::string> move_name;
  friend bool operator==(const Revision&, const Revision&) = default;
};

struct CoreProps {
  INKWRIGHT_RECORD_OUT_OF_LINE(CoreProps);
  std::string title, subject, creator, keywords, description, category, lastModifiedBy, created, modified;
  std::uint32_t revision = 0;
  friend bool operator==(const CoreProps&, const CoreProps&) = default;
};

struct CustomProp {
  std::string name;
  std::string kind;  ///< value type as the package writes it, "lpwstr" for text
  std::string value;
  friend bool operator==(const CustomProp&, const CustomProp&) = default;
};

struct Source {
  INKWRIGHT_RECORD_OUT_OF_LINE(Source);
  std::string tag, kind, author, title, year, publisher, city, journal, volume, pages, url, editor, edition, issue,
      month, day, accessed, doi;
  friend bool operator==(const Source&, const Source&) = default;
};

/// A glossary entry; its blocks are shared like any story's.
struct BuildingBlock {
  INKWRIGHT_RECORD_OUT_OF_LINE(BuildingBlock);
  std::string name;
  std::string gallery;
  std::string category;
  std::string description;
  std::string guid;
  std::string style;
  std::vector<std::string> types;
  std::vector<std::string> behaviors;
  BlockList blocks;
  friend bool operator==(const BuildingBlock& a, const BuildingBlock& b);
};

struct NoteSeparators {
  INKWRIGHT_RECORD_OUT_OF_LINE(NoteSeparators);
  std::optional<BlockList> separator;
  std::optional<BlockList> continuationSeparator;
  std::optional<BlockList> continuationNotice;
  [[nodiscard]] bool empty() const {
    return !separator && !continuationSeparator && !continuationNotice;
  }
  friend bool operator==(const NoteSeparators& a, const NoteSeparators& b);
};

enum class ZoomFit : std::uint8_t { OnePage, PageWidth, TextWidth };
struct Zoom {
  std::uint32_t percent = 100;
  std::optional<ZoomFit> fit;
  friend bool operator==(const Zoom&, const Zoom&) = default;
};

struct PagePicture {
  std::string media;
  std::string fill_type;
  std::string title;
  friend bool operator==(const PagePicture&, const PagePicture&) = default;
};

struct Watermark {
  std::string text;
  std::string font;
  Rgb color{};
  bool diagonal = false;
  bool semitransparent = false;
  std::optional<std::pair<float, float>> size;  ///< explicit box (width, height)
  friend bool operator==(const Watermark&, const Watermark&) = default;
};

/// The default theme colours: dark 1, light 1, dark 2, light 2, accents 1-6,
/// hyperlink, followed hyperlink.
[[nodiscard]] std::vector<Rgb> default_theme_colors();

struct Settings {
  INKWRIGHT_RECORD_OUT_OF_LINE(Settings);
  bool trackChanges = false;
  bool trackMoves = true;
  float defaultTab = 36.0f;
  bool evenOddHeaders = false;
  bool mirrorMargins = false;
  bool autoHyphenation = false;
  float hyphenationZone = 18.0f;
  bool hyphenateCaps = true;
  std::uint32_t consecutiveHyphenLimit = 0;
  std::optional<Rgb> pageColor;
  std::optional<PagePicture> pagePicture;
  std::optional<Watermark> watermark;
  std::string majorFont = "Aptos Display";
  std::string minorFont = "Aptos";
  std::vector<Rgb> themeColors = default_theme_colors();
  std::string themeName = "Vessa";
  NumFmt footnoteFormat = NumFmt::Decimal;
  NumFmt endnoteFormat = NumFmt::LowerRoman;
  NoteProps footnotePr;
  NoteProps endnotePr;
  std::optional<std::string> protection;
  bool protectFormatting = false;
  std::vector<std::pair<std::string, std::string>> protectHash;
  std::uint32_t compatMode = 15;
  std::vector<std::string> romanFonts;
  bool sumParagraphSpacing = false;
  bool allowSpaceOfSameStyleInTable = false;
  float gridH = 9.0f;
  float gridV = 9.0f;
  std::optional<MathProps> math;
  std::optional<std::string> bibStyle;
  std::optional<std::string> attachedTemplate;
  bool linkStyles = false;
  std::optional<Zoom> zoom;
  bool removePersonalInfo = false;
  bool removeDateTime = false;
  friend bool operator==(const Settings&, const Settings&) = default;
};

/// The box a text watermark occupies on a page of the given size, in points.
[[nodiscard]] std::pair<float, float> watermark_size(const Watermark& watermark, float page_w, float page_h);

}  // namespace inkwright::doc
