// Number format names and the writing of counter values in each format.
#include <doc/num_fmt.h>

#include <algorithm>
#include <optional>

#include <base/unicode.h>

namespace inkwright::doc {

namespace {

std::string decimal(std::uint32_t v) { return std::to_string(v); }

std::string repeat(std::string_view piece, std::size_t n) {
  std::string out;
  out.reserve(piece.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

std::string ascii_upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string roman(std::uint32_t v) {
  struct Pair { std::uint32_t value; std::string_view letters; };
  static constexpr Pair kPairs[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                    {90, "xc"},  {50, "l"},   {40, "xl"},  {10, "x"},   {9, "ix"},
                                    {5, "v"},    {4, "iv"},   {1, "i"}};
  v = std::min<std::uint32_t>(v, 50000);
  std::string out;
  for (const auto& p : kPairs) {
    while (v >= p.value) {
      out += p.letters;
      v -= p.value;
    }
  }
  return out;
}

std::string letters(std::uint32_t v) {
  if (v == 0) return {};
  std::uint32_t k = std::min<std::uint32_t>(v, 780) - 1;
  char letter = static_cast<char>('a' + k % 26);
  return std::string(k / 26 + 1, letter);
}

// а..я without ё, й, ъ and ь.
constexpr std::u32string_view kRussian = U"абвгдежзиклмнопрстуфхцчшщыэюя";

std::string russian(std::uint32_t v, bool upper) {
  if (v == 0) return {};
  std::uint32_t k = std::min<std::uint32_t>(v, 870) - 1;
  char32_t c = kRussian[k % 29];
  if (upper) c -= 0x20;  // the basic Cyrillic small letters а..я map to А..Я by this offset
  std::string one;
  base::append_utf8(one, c);
  return repeat(one, k / 29 + 1);
}

std::string ordinal(std::uint32_t v) {
  std::string_view suffix = "th";
  std::uint32_t h = v % 100;
  if (h < 11 || h > 13) {
    switch (v % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return decimal(v) + std::string(suffix);
}

std::string english_words(std::uint32_t v) {
  static constexpr std::string_view kSmall[] = {
      "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
      "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static constexpr std::string_view kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (v < 20) return std::string(kSmall[v]);
  if (v < 100) {
    std::string out(kTens[v / 10]);
    if (v % 10 != 0) out += "-" + std::string(kSmall[v % 10]);
    return out;
  }
  if (v < 1000) {
    std::string out = english_words(v / 100) + " hundred";
    if (v % 100 != 0) out += " " + english_words(v % 100);
    return out;
  }
  std::string out = english_words(v / 1000) + " thousand";
  if (v % 1000 != 0) out += " " + english_words(v % 1000);
  return out;
}

std::string title_case(std::string s) {
  bool start = true;
  for (char& c : s) {
    if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    start = (c == ' ' || c == '-');
  }
  return s;
}

std::string ordinal_words(std::uint32_t v) {
  std::string words = english_words(std::min<std::uint32_t>(v, 999999));
  auto cut = words.find_last_of(" -");
  std::string head = cut == std::string::npos ? std::string() : words.substr(0, cut + 1);
  std::string last = cut == std::string::npos ? words : words.substr(cut + 1);
  struct Irregular { std::string_view word, ordinal; };
  static constexpr Irregular kIrregular[] = {{"one", "first"}, {"two", "second"}, {"three", "third"},
                                             {"five", "fifth"}, {"eight", "eighth"}, {"nine", "ninth"},
                                             {"twelve", "twelfth"}};
  std::optional<std::string> replaced;
  for (const auto& e : kIrregular)
    if (e.word == last) replaced = std::string(e.ordinal);
  if (!replaced) {
    if (!last.empty() && last.back() == 'y') {
      while (!last.empty() && last.back() == 'y') last.pop_back();
      replaced = last + "ieth";
    } else {
      replaced = last + "th";
    }
  }
  return title_case(head + *replaced);
}

std::string chicago(std::uint32_t v) {
  static constexpr std::string_view kSymbols[] = {"*", "\u2020", "\u2021", "\u00A7"};
  if (v == 0) return {};
  std::uint32_t k = v - 1;
  return repeat(kSymbols[k % 4], std::min<std::uint32_t>(k / 4, 9) + 1);
}

std::string full_width(std::uint32_t v) {
  std::string out;
  for (char d : decimal(v)) base::append_utf8(out, 0xFF10 + static_cast<char32_t>(d - '0'));
  return out;
}

std::string enclosed(std::uint32_t v, char32_t start, std::uint32_t max) {
  if (v < 1 || v > max) return decimal(v);
  std::string out;
  base::append_utf8(out, start + v - 1);
  return out;
}

constexpr std::u32string_view kIdeographDigits = U"〇一二三四五六七八九";
constexpr std::u32string_view kKoreanDigits = U"영일이삼사오육칠팔구";

std::string digit_by_digit(std::string_view digits_ascii, std::u32string_view digits) {
  std::string out;
  for (char d : digits_ascii) base::append_utf8(out, digits[static_cast<std::size_t>(d - '0')]);
  return out;
}

struct CjkCountingTable {
  std::u32string_view digits;
  char32_t ten, hundred, thousand;
  char32_t ten_thousand, hundred_million;
  char32_t zero;  // 0: none
  int one_rule;
};

constexpr CjkCountingTable kJapaneseCounting{kIdeographDigits, U'十', U'百', U'千', U'万', U'億', 0, 2};
constexpr CjkCountingTable kJapaneseLegal{U"〇壱弐参四伍六七八九", U'拾', U'百', U'阡', U'萬', U'億', 0, 0};
constexpr CjkCountingTable kKoreanCounting{kKoreanDigits, U'십', U'백', U'천', U'만', U'억', 0, 2};
constexpr CjkCountingTable kChineseCounting{kIdeographDigits, U'十', U'百', U'千', U'万', U'亿', U'零', 1};
constexpr CjkCountingTable kTaiwaneseCounting{kIdeographDigits, U'十', U'百', U'千', U'萬', U'億', U'零', 1};
constexpr CjkCountingTable kChineseLegal{U"零壹贰叁肆伍陆柒捌玖", U'拾', U'佰', U'仟', U'万', U'亿', U'零', 0};
constexpr CjkCountingTable kTraditionalLegal{U"零壹貳參肆伍陸柒捌玖", U'拾', U'佰', U'仟', U'萬', U'億', U'零', 0};

std::string count_with_units(const CjkCountingTable& t, std::uint32_t v) {
  std::string out;
  if (v == 0) {
    base::append_utf8(out, t.zero != 0 ? t.zero : U'〇');
    return out;
  }
  const std::uint32_t groups[3] = {v / 100000000, (v / 10000) % 10000, v % 10000};
  bool pending_zero = false;
  for (int g = 0; g < 3; ++g) {
    if (groups[g] == 0) {
      if (!out.empty()) pending_zero = true;
      continue;
    }
    const std::uint32_t digits[4] = {groups[g] / 1000, (groups[g] / 100) % 10, (groups[g] / 10) % 10, groups[g] % 10};
    for (int pos = 0; pos < 4; ++pos) {
      std::uint32_t d = digits[pos];
      if (d == 0) {
        if (!out.empty()) pending_zero = true;
        continue;
      }
      if (pending_zero && t.zero != 0) base::append_utf8(out, t.zero);
      char32_t digit = t.digits[d];
      switch (pos) {
        case 0:
        case 1:
          if (!(d == 1 && t.one_rule == 2)) base::append_utf8(out, digit);
          base::append_utf8(out, pos == 0 ? t.thousand : t.hundred);
          break;
        case 2:
          if (!(d == 1 && (t.one_rule == 2 || (t.one_rule == 1 && out.empty())))) base::append_utf8(out, digit);
          base::append_utf8(out, t.ten);
          break;
        default:
          base::append_utf8(out, digit);
          break;
      }
      pending_zero = false;
    }
    if (g == 0) base::append_utf8(out, t.hundred_million);
    if (g == 1) base::append_utf8(out, t.ten_thousand);
    pending_zero = false;
  }
  return out;
}

std::string counting_below_hundred(const CjkCountingTable& t, std::uint32_t v) {
  if (v < 100) return count_with_units(t, v);
  return digit_by_digit(decimal(v), kIdeographDigits);
}

std::string digital_ten_thousand(std::uint32_t v) {
  const std::uint32_t groups[3] = {v / 100000000, (v / 10000) % 10000, v % 10000};
  const char32_t units[3] = {U'億', U'万', 0};
  std::string out;
  for (int g = 0; g < 3; ++g) {
    if (out.empty() && groups[g] == 0 && g < 2) continue;
    std::string digits = decimal(groups[g]);
    if (!out.empty() && digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    out += digit_by_digit(digits, kIdeographDigits);
    if (units[g] != 0) base::append_utf8(out, units[g]);
  }
  return out;
}

std::string character_list(std::uint32_t v, std::u32string_view list) {
  if (v == 0) return "0";
  if (v > list.size()) return decimal(v);
  std::string out;
  base::append_utf8(out, list[v - 1]);
  return out;
}

constexpr std::u32string_view kStems = U"甲乙丙丁戊己庚辛壬癸";
constexpr std::u32string_view kBranches = U"子丑寅卯辰巳午未申酉戌亥";

std::string sixty_cycle(std::uint32_t v) {
  if (v < 1 || v > 60) return decimal(v);
  std::string out;
  base::append_utf8(out, kStems[(v - 1) % 10]);
  base::append_utf8(out, kBranches[(v - 1) % 12]);
  return out;
}

std::string korean_native(std::uint32_t v) {
  static constexpr std::string_view kTens[] = {"", "열", "스물", "서른", "마흔", "쉰", "예순", "일흔", "여든", "아흔"};
  static constexpr std::string_view kUnits[] = {"", "하나", "둘", "셋", "넷", "다섯", "여섯", "일곱", "여덟", "아홉"};
  if (v < 1 || v > 99) return decimal(v);
  return std::string(kTens[v / 10]) + std::string(kUnits[v % 10]);
}

}  // namespace

std::string_view num_fmt_name(NumFormat f) {
  auto i = static_cast<std::size_t>(f);
  return i < kNumFormatNames.size() ? kNumFormatNames[i] : kNumFormatNames[0];
}

NumFormat num_fmt_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kNumFormatNames.size(); ++i)
    if (kNumFormatNames[i] == name) return static_cast<NumFormat>(i);
  return NumFormat::Decimal;
}

std::string format_number(NumFormat f, std::uint32_t v) {
  using F = NumFormat;
  switch (f) {
    case F::Bullet:
    case F::None: return {};
    case F::LowerRoman: return roman(v);
    case F::UpperRoman: return ascii_upper(roman(v));
    case F::LowerLetter: return letters(v);
    case F::UpperLetter: return ascii_upper(letters(v));
    case F::RussianLower: return russian(v, false);
    case F::RussianUpper: return russian(v, true);
    case F::Ordinal: return ordinal(v);
    case F::CardinalText: return title_case(english_words(std::min<std::uint32_t>(v, 999999)));
    case F::OrdinalText: return ordinal_words(v);
    case F::DecimalZero: return v < 10 ? "0" + decimal(v) : decimal(v);
    case F::Chicago: return chicago(v);
    case F::NumberInDash: return "- " + decimal(v) + " -";
    case F::DecimalFullWidth:
    case F::DecimalFullWidth2: return full_width(v);
    case F::DecimalEnclosedCircle: return enclosed(v, 0x2460, 20);
    case F::DecimalEnclosedFullstop: return enclosed(v, 0x2488, 20);
    case F::DecimalEnclosedParen: return enclosed(v, 0x2474, 20);
    case F::DecimalEnclosedCircleChinese: return enclosed(v, 0x2460, 10);
    case F::IdeographEnclosedCircle: return enclosed(v, 0x3280, 10);
    case F::IdeographDigital:
    case F::TaiwaneseDigital:
    case F::KoreanDigital2: return digit_by_digit(decimal(v), kIdeographDigits);
    case F::KoreanDigital: return digit_by_digit(decimal(v), kKoreanDigits);
    case F::JapaneseCounting: return count_with_units(kJapaneseCounting, v);
    case F::JapaneseLegal: return count_with_units(kJapaneseLegal, v);
    case F::KoreanCounting: return count_with_units(kKoreanCounting, v);
    case F::ChineseCountingThousand: return count_with_units(kChineseCounting, v);
    case F::TaiwaneseCountingThousand: return count_with_units(kTaiwaneseCounting, v);
    case F::ChineseLegalSimplified: return count_with_units(kChineseLegal, v);
    case F::IdeographLegalTraditional: return count_with_units(kTraditionalLegal, v);
    case F::ChineseCounting: return counting_below_hundred(kChineseCounting, v);
    case F::TaiwaneseCounting: return counting_below_hundred(kTaiwaneseCounting, v);
    case F::JapaneseDigitalTenThousand: return digital_ten_thousand(v);
    case F::Aiueo: return character_list(v, U"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ");
    case F::Iroha: return character_list(v, U"ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳヰﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼヱﾋﾓｾｽ");
    case F::AiueoFullWidth: return character_list(v, U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン");
    case F::IrohaFullWidth: return character_list(v, U"イロハニホヘトチリヌルヲワカヨタレソツネナラムウヰノオクヤマケフコエテアサキユメミシヱヒモセス");
    case F::Ganada: return character_list(v, U"가나다라마바사아자차카타파하");
    case F::Chosung: return character_list(v, U"ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎ");
    case F::IdeographTraditional: return v >= 1 && v <= 10 ? character_list(v, kStems) : decimal(v);
    case F::IdeographZodiac: return v >= 1 && v <= 12 ? character_list(v, kBranches) : decimal(v);
    case F::IdeographZodiacTraditional: return sixty_cycle(v);
    case F::KoreanLegal: return korean_native(v);
    default: return decimal(v);
  }
}

}  // namespace inkwright::doc
