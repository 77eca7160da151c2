// XML tree parser (lenient rules, names, limits), the pull reader's strict
// mode, the tree queries and the writer primitives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/xml.h"
#include "docx/xml_reader.h"
#include "docx/xml_writer.h"
#include "xml/xml_parse_limits.h"

namespace inkwright::docx {
namespace {

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A compact, unambiguous form of a tree: name[attr=value,...](children), text in quotes.
void dump(const XmlElement& e, std::string& out) {
  out += e.name;
  if (!e.attrs.empty()) {
    out += '[';
    for (std::size_t i = 0; i < e.attrs.size(); ++i) {
      if (i) out += ',';
      out += e.attrs[i].name + '=' + e.attrs[i].value;
    }
    out += ']';
  }
  if (!e.children.empty()) {
    out += '(';
    for (std::size_t i = 0; i < e.children.size(); ++i) {
      if (i) out += ',';
      if (const auto* t = e.children[i].text()) {
        out += '"' + *t + '"';
      } else {
        dump(*e.children[i].element(), out);
      }
    }
    out += ')';
  }
}

// The dump of a successful parse, or "error: " and the error's display.
std::string parse_dump(std::string_view xml) {
  auto root = xml_parse(xml);
  if (!root) return "error: " + root.error().display();
  std::string out;
  dump(*root, out);
  return out;
}

std::string with_w(std::string_view pattern) {
  std::string s(pattern);
  for (auto pos = s.find("$W"); pos != std::string::npos; pos = s.find("$W")) s.replace(pos, 2, kW);
  return s;
}

struct Case {
  std::string_view label;
  std::string_view xml;
  std::string_view expected;
};

TEST(XmlParse, LenientReadingRules) {
  const Case cases[] = {
      {"text, reference and CDATA merge", "<a>x&amp;y<![CDATA[<]]></a>", "a(\"x&y<\")"},
      {"white space around an element", "<a> <b/> </a>", "a(\" \",b,\" \")"},
      {"texts merge within their own element", "<a>x<b>y<c/>z&amp;</b>w&lt;v</a>",
       "a(\"x\",b(\"y\",c,\"z&\"),\"w<v\")"},
      {"nested elements open at the end", "<a>1<b>2<c>3", "a(\"1\",b(\"2\",c(\"3\")))"},
      {"line ends kept in text", "<a>1\r\n2</a>", "a(\"1\r\n2\")"},
      {"any end tag closes the innermost element", "<a><b></a>x</b>", "a(b,\"x\")"},
      {"end tag of another name", "<a></b>", "a"},
      {"open elements closed at the end", "<a><b>", "a(b)"},
      {"unclosed text at the end", "<a>text", "a(\"text\")"},
      {"nothing after the root is read", "<a/><b>", "a"},
      {"garbage after the root", "<a></a> <<<&bogus", "a"},
      {"declaration, comment, PI and doctype ignored",
       "<?xml version=\"1.0\"?><!--c--><?pi x?><!DOCTYPE a [<!ELEMENT a ANY>]><a><!--in--><?p?>t</a>",
       "a(\"t\")"},
      {"DTD entities never expanded",
       "<!DOCTYPE a [<!ENTITY e \"boom\"><!ENTITY f \"&e;&e;\">]><a>&e;&f;x</a>", "a(\"x\")"},
      {"text references", "<a>&#0;&#xD800;&#X41;&nbsp;&#65;&#x41;&#x1f600;&#1114112;&#;&lt;&gt;&apos;&quot;</a>",
       "a(\"AA\xF0\x9F\x98\x80<>'\"\")"},
      {"text before the root ignored", "junk<a/>", "a"},
      {"CDATA with invalid UTF-8 repaired", "<a><![CDATA[\xFF]]></a>", "a(\"\xEF\xBF\xBD\")"},
      {"white space after an end tag name", "<a><b></b  ></a >", "a(b)"},
      {"malformed attribute skipped", "<a x y=\"1\" =\"2\" z='3'/>", "a[y=1,z=3]"},
      {"duplicate attributes both kept", "<a x=\"1\" x=\"2\"/>", "a[x=1,x=2]"},
      {"lone end tag", "</a>", "error: malformed XML: end tag </a> without an open element at byte 0"},
      {"empty input", "", "error: malformed XML: no root element"},
      {"only a comment", "<!-- -->  ", "error: malformed XML: no root element"},
      {"unclosed tag", "<a><b", "error: malformed XML: unexpected end of input in a tag at byte 3"},
      {"unrecognised symbol after <", "<a><1/></a>", "error: malformed XML: unexpected character after '<' at byte 3"},
      {"unterminated comment", "<a><!-- x", "error: malformed XML: unexpected end of input in a comment at byte 3"},
      {"unterminated reference", "<a>x & y</a>", "error: malformed XML: unterminated entity reference at byte 5"},
      {"invalid UTF-8 in text", "<a>ok\xC3(</a>",
       "error: malformed XML: cannot decode input using UTF-8: invalid sequence of 1 byte at byte 5"},
      {"xml prefix rebound", "<a xmlns:xml=\"urn:x\"/>",
       "error: malformed XML: the prefix xml cannot be bound to another namespace at byte 0"},
      {"xmlns prefix declared", "<a xmlns:xmlns=\"urn:x\"/>",
       "error: malformed XML: the prefix xmlns cannot be declared at byte 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(parse_dump(c.xml), c.expected);
  }
}

TEST(XmlParse, NamesCarryCanonicalPrefixes) {
  const Case cases[] = {
      {"usual prefix", "<w:p xmlns:w=\"$W\"/>", "w:p"},
      {"other prefix", "<x:p xmlns:x=\"$W\"/>", "w:p"},
      {"default namespace", "<p xmlns=\"$W\"/>", "w:p"},
      {"unknown namespace", "<p xmlns=\"urn:other\"/>", "?:p"},
      {"no namespace", "<p/>", "p"},
      {"undeclared prefix", "<q:p/>", "p"},
      {"default namespace undeclared", "<p xmlns=\"$W\"><r xmlns=\"\"/></p>", "w:p(r)"},
      {"prefixed attribute", "<x:p xmlns:x=\"$W\" x:val=\"1\"/>", "w:p[w:val=1]"},
      {"unprefixed attribute stays bare", "<p xmlns=\"$W\" val=\"1\"/>", "w:p[val=1]"},
      {"declarations never stored", "<p xmlns=\"$W\" xmlns:a=\"urn:a\" a:b=\"2\"/>", "w:p[?:b=2]"},
      {"xml:space", "<p xml:space=\"preserve\"/>", "p[xml:space=preserve]"},
      {"strict twin", "<w:p xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\"/>", "w:p"},
      {"scope ends with the element", "<a><x:b xmlns:x=\"$W\"/><x:c/></a>", "a(w:b,c)"},
      {"one written name, three bindings", "<a><x:p xmlns:x=\"$W\"/><x:p xmlns:x=\"urn:o\"/><x:p/></a>",
       "a(w:p,?:p,p)"},
      {"prefix rebound in a child and restored",
       "<x:a xmlns:x=\"$W\"><x:b xmlns:x=\"urn:o\" x:v=\"1\"><x:c/></x:b><x:c x:v=\"2\"/></x:a>",
       "w:a(?:b[?:v=1](?:c),w:c[w:v=2])"},
      {"default namespace of a sibling", "<a><p xmlns=\"$W\"/><p/></a>", "a(w:p,p)"},
      {"attribute named like its element", "<p xmlns=\"$W\"><p p=\"1\"/></p>", "w:p(w:p[p=1])"},
      {"invalid UTF-8 in names repaired", "<a\xFF/>", "a\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(parse_dump(with_w(c.xml)), c.expected);
  }
}

TEST(XmlParse, ManyDistinctNames) {
  // More names than the parser remembers at once: each must still come out
  // as written, under its own prefix.
  std::string xml = with_w("<w:r xmlns:w=\"$W\">");
  std::string expected = "w:r(";
  for (int i = 0; i < 600; ++i) {
    const std::string n = std::to_string(i);
    const char* num = n.c_str();
    for (const std::string_view piece : {"<w:e", num, " w:a", num, "=\"", num, "\" b", num, "=\"x\"/>"}) {
      xml.append(piece);
    }
    if (i > 0) expected.push_back(',');
    for (const std::string_view piece : {"w:e", num, "[w:a", num, "=", num, ",b", num, "=x]"}) expected.append(piece);
  }
  xml += "</w:r>";
  expected += ")";
  EXPECT_EQ(parse_dump(xml), expected);
}

TEST(XmlParse, ExtraBindingsComeFirst) {
  const NsBinding extra[] = {{"x2003", std::string(kW)}};
  auto root = xml_parse(with_w("<w:p xmlns:w=\"$W\"/>"), extra);
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->name, "x2003:p");
}

TEST(XmlParse, AttributeValues) {
  const Case cases[] = {
      {"character reference to LF", "<a v=\"x&#10;y\"/>", "a[v=x\ny]"},
      {"literal line break", "<a v=\"x\ny\"/>", "a[v=x y]"},
      {"CR LF counts once", "<a v=\"x\r\ny\tz\"/>", "a[v=x y z]"},
      {"predefined entities", "<a v=\"&lt;&amp;&quot;&apos;&gt;\"/>", "a[v=<&\"'>]"},
      {"undefined entity kept as written", "<a v=\"a&nbsp;b\nc\"/>", "a[v=a&nbsp;b\nc]"},
      {"unterminated reference kept", "<a v=\"AT&T\"/>", "a[v=AT&T]"},
      {"invalid UTF-8 kept raw, repaired", "<a v=\"\xFF&amp;\"/>", "a[v=\xEF\xBF\xBD&amp;]"},
      {"single quotes", "<a v='say \"hi\"'/>", "a[v=say \"hi\"]"},
      {"greater-than inside a value", "<a v=\"1>0\"/>", "a[v=1>0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(parse_dump(c.xml), c.expected);
  }
}

TEST(XmlParse, RequiresNamesCanonicalPrefixes) {
  const std::string decl =
      "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
      "xmlns:my14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
      "xmlns:shape=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
      "xmlns:cid=\"http://schemas.microsoft.com/office/word/2016/wordml/cid\" xmlns:u=\"urn:unknown\"";
  std::string many;
  for (int i = 0; i < 65; ++i) many += "my14 ";
  const struct {
    std::string requires_value;
    std::string expected;
  } cases[] = {
      {"  my14 \t shape  ", "w14 wps"},
      {"undeclared", "?"},
      {"cid u", "w16cid ?"},
      {many, "?"},
      {std::string(129, 'a'), "?"},
      {"my14\xC2\xA0shape", "w14 wps"},  // no-break space separates tokens
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requires_value);
    const std::string xml = "<mc:AlternateContent " + decl + "><mc:Choice Requires=\"" + c.requires_value +
                            "\"/><mc:Fallback><my14:x/></mc:Fallback></mc:AlternateContent>";
    auto root = xml_parse(xml);
    ASSERT_TRUE(root.has_value());
    std::string tree;
    dump(*root, tree);
    EXPECT_TRUE(tree.ends_with(",mc:Fallback(w14:x))")) << tree;
    const auto* choice = xml_child(*root, "mc:Choice");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(xml_attr(*choice, "Requires"), c.expected);
  }
  // Only on mc:Choice.
  auto other = xml_parse("<x Requires=\"w14\"/>");
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(xml_attr(*other, "Requires"), "w14");
}

TEST(XmlParse, NestingLimit) {
  auto nested = [](int depth, std::string_view inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<e>";
    s += inner;
    return s;
  };
  EXPECT_TRUE(xml_parse(nested(256, "")).has_value());
  EXPECT_TRUE(xml_parse(nested(256, "<leaf/>")).has_value());
  auto deep = xml_parse(nested(257, ""));
  ASSERT_FALSE(deep.has_value());
  EXPECT_EQ(deep.error().display(), "limit exceeded: XML nesting too deep");
}

TEST(XmlParse, ElementCountLimit) {
  detail::XmlLimits limits;
  limits.max_elements = 100;
  auto flat = [](int n) {
    std::string s = "<r>";
    for (int i = 1; i < n; ++i) s += "<c/>";
    return s + "</r>";
  };
  auto parse = [&](const std::string& s) {
    return detail::xml_parse_with(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()), {}, limits);
  };
  EXPECT_TRUE(parse(flat(100)).has_value());
  auto over = parse(flat(101));
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().display(), "limit exceeded: too many XML elements");
}

TEST(XmlParse, Utf16InputsMatchUtf8) {
  const std::u16string text = u"<a v=\"\u00e9\">x\U0001F600y</a>";
  std::string le = "\xFF\xFE";
  std::string be = "\xFE\xFF";
  for (char16_t c : text) {
    le += static_cast<char>(c & 0xFF);
    le += static_cast<char>(c >> 8);
    be += static_cast<char>(c >> 8);
    be += static_cast<char>(c & 0xFF);
  }
  const std::string expected = parse_dump("<a v=\"\xC3\xA9\">x\xF0\x9F\x98\x80y</a>");
  EXPECT_EQ(parse_dump(le), expected);
  EXPECT_EQ(parse_dump(be + "!"), expected);  // odd last byte ignored
  EXPECT_EQ(parse_dump("\xEF\xBB\xBF<a/>"), "a");
  // An unpaired surrogate becomes U+FFFD.
  EXPECT_EQ(parse_dump(std::string("\xFF\xFE<\0a\0>\0\x00\xD8<\0/\0a\0>\0", 18)), "a(\"\xEF\xBF\xBD\")");
}

TEST(XmlReader, StrictModeRequiresMatchingTags) {
  const struct {
    std::string_view xml;
    std::string_view error;  // empty: reads to the end
  } cases[] = {
      {"<a><b/></a>", ""},
      {"<a></b>", "end tag </b> does not match <a> at byte 3"},
      {"<a><b></b>", "unexpected end of input: element <a> is not closed at byte 10"},
      {"</a>", "end tag </a> without an open element at byte 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    XmlPullReader reader(c.xml, XmlStrictness::Strict);
    std::string error;
    while (true) {
      auto event = reader.next();
      if (!event) {
        error = event.error();
        break;
      }
      if (event->kind == XmlEventKind::EndOfInput) break;
    }
    EXPECT_EQ(error, c.error);
  }
}

TEST(XmlReader, EventsCarryPositionsAndNamespaces) {
  const std::string xml = "<p:r xmlns:p=\"urn:p\"><p:x a=\"1\">t&amp;</p:x></p:r>";
  XmlPullReader reader(xml);
  std::vector<std::string> seen;
  while (true) {
    auto event = reader.next();
    ASSERT_TRUE(event.has_value());
    if (event->kind == XmlEventKind::EndOfInput) break;
    std::string line = std::to_string(static_cast<int>(event->kind)) + "@" + std::to_string(event->begin) + "-" +
                       std::to_string(event->end) + ":" + std::string(event->name) + std::string(event->content);
    if (event->kind == XmlEventKind::StartTag) {
      const auto* ns = reader.resolve("p");
      line += ns ? "{" + ns->uri + "}" : "{}";
    }
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0@0-21:p:r{urn:p}", "0@21-32:p:x{urn:p}", "3@32-33:t",
                                            "9@33-38:amp", "2@38-44:p:x", "2@44-50:p:r"}));
}

TEST(XmlQuery, AttributeAndChildLookups) {
  auto root = xml_parse(with_w(
      "<w:r xmlns:w=\"$W\" xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" val=\"plain\" "
      "w:val=\"prefixed\" w14:x=\"ext\">a<w:jc/><w:jc w:val=\"center\"/>b<w:t>in</w:t>c</w:r>"));
  ASSERT_TRUE(root.has_value());
  struct AttrCase {
    std::string_view name;
    std::optional<std::string_view> value;
  };
  const AttrCase attrs[] = {
      {"w:val", "prefixed"}, {"val", "plain"}, {"x:val", "plain"}, {"w:x", std::nullopt},
      {"w14:x", "ext"},      {"w:", std::nullopt}, {"x", std::nullopt},
  };
  for (const auto& c : attrs) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(xml_attr(*root, c.name), c.value);
  }
  EXPECT_EQ(xml_child_val(*root, "w:jc"), std::nullopt);  // the first w:jc decides
  EXPECT_EQ(xml_element_text(*root), "abc");
  EXPECT_EQ(xml_all_text(*root), "abinc");
  EXPECT_EQ(xml_local_name("a:b:c"), "c");
  EXPECT_EQ(xml_child_elements(root->children).size(), 3u);
}

TEST(XmlQuery, DescendantsAndIndexById) {
  auto root = xml_parse(with_w(
      "<w:x xmlns:w=\"$W\"><w:a><w:x id=\"deep\"/></w:a>"
      "<w:note w:type=\"separator\" w:id=\"0\"/><w:note w:id=\"1\">first</w:note><w:note id=\"1\">second</w:note>"
      "</w:x>"));
  ASSERT_TRUE(root.has_value());
  const auto* found = xml_find_descendant(*root, "w:x");
  ASSERT_NE(found, nullptr);
  EXPECT_NE(found, &*root);
  EXPECT_EQ(xml_attr(*found, "id"), "deep");
  std::map<std::string, XmlElement> notes;
  xml_index_by_id(root->children, "w:note", notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(xml_element_text(notes.at("1")), "second");
  const std::string_view excluded[] = {"w:note"};
  EXPECT_EQ(xml_clone_children_except(root->children, excluded).size(), 1u);
  EXPECT_EQ(xml_clone_children_first(root->children, 2).size(), 2u);
}

TEST(XmlWriter, Escaping) {
  const Case cases[] = {
      {"specials", "\t\n\"a<b", "&#9;&#10;&quot;a&lt;b"},
      {"all five", "&<>\"'", "&amp;&lt;&gt;&quot;&apos;"},
      {"CR", "\r", "&#13;"},
      {"controls and non-characters dropped", "a\x0B" "b\xEF\xBF\xBE" "c\xEF\xBF\xBF", "abc"},
      {"emoji kept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"invalid UTF-8 dropped", "a\xFFz", "az"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(xml_escape(c.xml), c.expected);
  }
}

TEST(XmlWriter, Primitives) {
  std::string out;
  xml_write_val_element(out, "w:sz", "24");
  EXPECT_EQ(out, "<w:sz w:val=\"24\"/>");
  out.clear();
  xml_write_text_element(out, "w:t", {{"xml:space", "preserve"}}, "");
  EXPECT_EQ(out, "<w:t xml:space=\"preserve\"></w:t>");
  out.clear();
  xml_write_start(out, "a", {{"x", "1&2"}});
  xml_write_empty(out, "b");
  xml_write_end(out, "a");
  EXPECT_EQ(out, "<a x=\"1&amp;2\"><b/></a>");
  const auto root_attrs = xml_root_namespace_attrs();
  ASSERT_EQ(root_attrs.size(), 30u);
  EXPECT_EQ(root_attrs.front().name, "xmlns:w");
  EXPECT_EQ(root_attrs[28].name, "xmlns:cx8");
  EXPECT_EQ(root_attrs.back().name, "mc:Ignorable");
  EXPECT_EQ(root_attrs.back().value, "w14 w15 wp14");
}

TEST(XmlWriter, Serialisers) {
  XmlElement e{"a", {{"?:x", "1"}, {"xmlns:q", "u"}, {"k", "v"}}, {}};
  e.children.emplace_back(XmlElement{"?:b", {}, {}});
  e.children.emplace_back(XmlElement{"c", {}, {XmlNode(std::string())}});
  EXPECT_EQ(xml_element_to_string(e), "<a xmlns:q=\"u\" k=\"v\"><c></c></a>");
  std::string raw;
  xml_write_element_raw(e, raw);
  EXPECT_EQ(raw, "<a ?:x=\"1\" k=\"v\"><?:b/><c></c></a>");
  EXPECT_EQ(xml_fragment_with_namespaces(XmlElement{"?:z", {}, {}}), std::nullopt);

  XmlElement big{"w:t", {}, {XmlNode(std::string(2u << 20, 'x'))}};
  EXPECT_EQ(xml_fragment_with_namespaces(big), std::nullopt);
  auto small = xml_fragment_with_namespaces(XmlElement{"w:t", {{"w:val", "1"}}, {}});
  ASSERT_TRUE(small.has_value());
  EXPECT_TRUE(small->starts_with("<w:t xmlns:w=\""));
  EXPECT_TRUE(small->ends_with(" w:val=\"1\"/>"));
  // The fragment parses back to the element.
  auto back = xml_parse(*small);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->name, "w:t");
  EXPECT_EQ(xml_attr(*back, "w:val"), "1");
}

TEST(XmlWriter, ParseWriteParseRoundTrip) {
  const std::string xml = with_w(
      "<x:document xmlns:x=\"$W\"><x:body><x:p x:rsid=\"00A1\"><x:r><x:t xml:space=\"preserve\"> a&lt;b &amp; "
      "\"c\"\ttab</x:t></x:r></x:p><x:p/>&nbsp;</x:body></x:document>");
  auto first = xml_parse(xml);
  ASSERT_TRUE(first.has_value());
  // The serialisation has no declarations; give it the writers' root attributes.
  const std::string body = xml_element_to_string(*first);
  std::string wrapped = "<w:document";
  xml_write_attrs(wrapped, xml_root_namespace_attrs());
  wrapped += body.substr(std::string_view("<w:document").size());
  auto second = xml_parse(wrapped);
  ASSERT_TRUE(second.has_value()) << second.error().display();
  EXPECT_EQ(first->name, second->name);
  EXPECT_TRUE(xml_nodes_equal(first->children, second->children));
  std::string a, b;
  dump(*first, a);
  dump(*second, b);
  EXPECT_EQ(b, "w:document[mc:Ignorable=w14 w15 wp14]" + a.substr(std::string_view("w:document").size()));
}

TEST(XmlParse, ReadXmlPart) {
  PartMap parts;
  parts["word/document.xml"] = make_shared_bytes(Bytes{'<', 'a', '/', '>'});
  parts["bad.xml"] = make_shared_bytes(Bytes{'<', '/', 'a', '>'});
  auto absent = read_xml_part(parts, "nothing.xml");
  ASSERT_TRUE(absent.has_value());
  EXPECT_FALSE(absent->has_value());
  auto present = read_xml_part(parts, "/WORD/document.xml");
  ASSERT_TRUE(present.has_value() && present->has_value());
  EXPECT_EQ((*present)->name, "a");
  auto bad = read_xml_part(parts, "bad.xml");
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().kind, DocxErrorKind::MalformedXml);
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

TEST(XmlReader, NamespaceDeclarationsOfATag) {
  const std::string xml = "<r a=\"1\" xmlns=\"urn:d\" xmlns:p='say \"x\"' xmlnsx=\"no\" xmlns:q=\"urn:q\"/>";
  XmlPullReader reader(xml);
  auto event = reader.next();
  ASSERT_TRUE(event.has_value());
  std::size_t index = 0;
  std::vector<std::string> found;
  while (auto decl = xml_next_namespace_decl(reader.attributes(), index)) {
    found.push_back(std::string(decl->name) + "=" + std::string(decl->value));
  }
  EXPECT_EQ(found, (std::vector<std::string>{"xmlns=urn:d", "xmlns:q=urn:q"}));
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

TEST(XmlWriter, EscapedTextReadsBackUnchanged) {
  const std::string_view texts[] = {
      "a<b&c>\"'", "\t\n\r\r\n", "  spaced  ", "\xF0\x9F\x98\x80 \xE4\xB8\xAD", "]]>", "&amp;", "",
  };
  for (std::string_view text : texts) {
    SCOPED_TRACE(text);
    const std::string escaped = xml_escape(text);
    auto as_content = xml_parse("<a>" + escaped + "</a>");
    ASSERT_TRUE(as_content.has_value());
    EXPECT_EQ(xml_element_text(*as_content), text);
    auto as_value = xml_parse("<a v=\"" + escaped + "\"/>");
    ASSERT_TRUE(as_value.has_value());
    EXPECT_EQ(xml_attr(*as_value, "v"), text);
  }
}

}  // namespace
}  // namespace inkwright::docx
