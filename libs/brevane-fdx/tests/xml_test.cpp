/*
 * Checks the XML reader, the writer and the in-place attribute edits. Reader tests cover the
 * message and byte offset of each fault, the text that results from entities and markup, the
 * nesting limit, and the deferred read that leaves the body of one element for later. The deferred
 * read is checked against a plain read of the same text, which serves as the reference for both
 * results and errors. Writer tests parse a tree and compare its indented and compact forms.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "brevane/fdx/xml_reader.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {
namespace {

struct ErrorCase {
  const char* id;
  std::string text;
  const char* message;
  // Counted in bytes from the start of the text, without a leading byte order mark.
  std::size_t offset;
};

TEST(XmlReader, ReportsEachFaultWithItsOffset) {
  // An unclosed comment, CDATA section or entity is reported where it begins, so "<a>&amp</a>"
  // gives 3, the position of the ampersand. A mismatched closing tag is reported just after its
  // name: in "<a>x</b>" that is 7. The last row has three bytes of byte order mark in front of the
  // same text and still gives 7.
  const ErrorCase cases[] = {
      {"empty", "", "expected the root element", 0},
      {"blank", " \n ", "expected the root element", 3},
      {"mismatch", "<a>x</b>", "closing tag does not match", 7},
      {"missing >", "<a>x</a", "expected '>'", 7},
      {"unclosed", "<a>x", "unclosed element", 4},
      {"bare name", "<a b>", "expected '=' after an attribute name", 4},
      {"unquoted", "<a b=1/>", "expected a quoted attribute value", 5},
      {"open quote", "<a b='x/>", "unclosed attribute value", 6},
      {"no semicolon", "<a>&amp</a>", "unterminated entity", 3},
      {"nbsp", "<a>&nbsp;</a>", "unknown entity", 3},
      {"capital", "<a>&AMP;</a>", "unknown entity", 3},
      {"surrogate", "<a>&#xD800;</a>", "unknown entity", 3},
      {"too big", "<a>&#1114112;</a>", "unknown entity", 3},
      {"entity in value", "<a b=\"&x;\"/>", "unknown entity", 6},
      {"two roots", "<a/><b/>", "unexpected content after the root element", 4},
      {"pi", "<?x", "unclosed processing instruction", 0},
      {"comment", "<a><!-- x</a>", "unclosed comment", 3},
      {"cdata", "<a><![CDATA[x</a>", "unclosed CDATA", 3},
      {"doctype", "<!DOCTYPE x", "unclosed DOCTYPE", 0},
      {"empty name", "<>", "expected a name", 1},
      {"bom offsets", "\xEF\xBB\xBF<a>x</b>", "closing tag does not match", 7},
  };
  for (const ErrorCase& c : cases) {
    auto read = parse_xml_document(c.text);
    ASSERT_FALSE(read) << c.id;
    EXPECT_EQ(read.error(), (XmlError{c.message, c.offset})) << c.id;
  }
}

TEST(XmlReader, ReadsTextEntitiesAndMarkup) {
  auto read = parse_xml_document(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE FinalDraft><p a='1'  "
      "b=\"&lt;2&#65;&#x42;&#+65;\">"
      "x<!-- c -->y<![CDATA[<z>]]>\n  <q/>\n</p> <!-- after -->");
  ASSERT_TRUE(read);
  const XmlElement& p = *read;
  // The value of b is built from "<", "2", A (65), B (hex 42) and A again, as a plus sign before
  // the digits is accepted.
  EXPECT_EQ(p.attributes, (std::vector<XmlAttribute>{{"a", "1"}, {"b", "<2ABA"}}));
  ASSERT_EQ(p.children.size(), 3u);
  // Text on both sides of a comment joins with the CDATA content into one node, and white space up
  // to the next element is kept.
  EXPECT_EQ(p.children[0].text, "xy<z>\n  ");
  EXPECT_EQ(p.children[1].element->name, "q");
  EXPECT_EQ(p.children[2].text, "\n");

  auto nul = parse_xml_document("<a>&#0;</a>");
  ASSERT_TRUE(nul);
  // Built with a length because the literal "\0" would convert to an empty string.
  EXPECT_EQ(nul->children[0].text, std::string(1, '\0'));
  auto odd_name = parse_xml_document("<a<b/>");
  ASSERT_TRUE(odd_name);
  // A "<" does not end a name, so this reads as one element with an odd name and not as a fault.
  EXPECT_EQ(odd_name->name, "a<b");
  // A control character ends a name, so a name cannot hold one.
  EXPECT_FALSE(parse_xml_document(std::string("<a \0=\"x\"/>", 9)));
}

// Nesting far past the bound ends in an error; at the bound it reads.
TEST(XmlReader, BoundsNestingInsteadOfOverflowing) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  auto read = parse_xml_document(deep);
  ASSERT_FALSE(read);
  // Each "<a>" takes three bytes, so this offset is the start of the first element past the bound.
  // Reading stops there and does not go on through the remaining tags.
  EXPECT_EQ(read.error(), (XmlError{std::string(too_deep_message), 3 * max_xml_depth}));

  std::string at_bound;
  for (std::size_t i = 0; i < max_xml_depth; ++i) at_bound += "<a>";
  for (std::size_t i = 0; i < max_xml_depth; ++i) at_bound += "</a>";
  EXPECT_TRUE(parse_xml_document(at_bound));
}

// A body left unread by the first pass comes back one element at a time,
// each as the whole read would have built it, and a fault inside it is
// found by the first pass exactly as the whole read finds it.
TEST(XmlReader, DefersTheChildrenOfOneElementToAReadOneAtATime) {
  // Only the first Content directly under the root is deferred. The samples add a second Content,
  // an empty one, one nested a level deeper and a document with none, and in the last two nothing
  // is held back.
  const std::string documents[] = {
      "<r><a/><Content x='1'>\n <p>1<q/></p> <!-- c --> t <p a=\"&amp;\"/><![CDATA[<>]]>"
      "<?pi?><p>&lt;2</p></Content><Content><kept/></Content><z/></r>",
      "\xEF\xBB\xBF<r><Content/><b/></r>",
      "<r><b><Content><kept/></Content></b></r>",
      "<r/>",
  };
  for (const std::string& text : documents) {
    auto whole = parse_xml_document(text);
    ASSERT_TRUE(whole) << text;
    // Set to a part of the text by the deferred read, so the text must outlive it.
    std::string_view inside;
    auto deferred = parse_xml_document_deferring(text, "Content", inside);
    ASSERT_TRUE(deferred) << text;
    std::vector<std::string> expected;
    std::string expected_root;
    bool first = true;
    for (XmlNode& child : whole->children) {
      if (first && child.is_element() && child.element->name == "Content") {
        first = false;
        for (const XmlNode& grandchild : child.element->children) {
          // Loose text and CDATA between the elements are not handed over by the later read, so
          // only elements are expected.
          if (grandchild.is_element()) expected.push_back(xml_compact_text(*grandchild.element));
        }
        // The deferred tree still has its Content element with its attributes, only without
        // children. Clearing them here gives the reference the same shape.
        child.element->children.clear();
      }
    }
    EXPECT_EQ(xml_compact_text(*deferred), xml_compact_text(*whole)) << text;
    std::vector<std::string> read;
    std::size_t read_up_to = 0;
    // The callback gets each element along with the offset in the body where it ends, and that
    // offset must grow from one element to the next.
    ASSERT_TRUE(read_xml_elements(inside, [&](XmlElement& element, std::size_t end) {
      read.push_back(xml_compact_text(element));
      // The text read so far ends with this element's own end tag.
      const std::string_view so_far = inside.substr(0, end);
      EXPECT_GT(end, read_up_to) << text;
      EXPECT_TRUE(so_far.ends_with("</" + element.name + ">") || so_far.ends_with("/>")) << so_far;
      read_up_to = end;
    }));
    EXPECT_EQ(read, expected) << text;
    EXPECT_LE(read_up_to, inside.size()) << text;
  }

  // The third text has two faults, an unknown entity inside Content and a mismatched tag after it.
  // The one that comes first in the text is the one reported.
  const std::string faults[] = {
      "<r><Content><p></q></Content></r>",
      "<r><Content><p a=1/></Content></r>",
      "<r><Content><p>&nbsp;</p></Content><later></r>",
      "<r><Content><p><!-- x</p></Content></r>",
  };
  for (const std::string& text : faults) {
    // Starts out non-empty so that the check below shows a failed read clears it.
    std::string_view inside = "unchanged";
    auto deferred = parse_xml_document_deferring(text, "Content", inside);
    ASSERT_FALSE(deferred) << text;
    EXPECT_EQ(deferred.error(), parse_xml_document(text).error()) << text;
    EXPECT_TRUE(inside.empty()) << text;
  }
}

TEST(XmlWriter, EscapesAndLaysOutBothForms) {
  std::string text;
  // The last argument chooses attribute rules. Quotes, tabs and newlines are escaped only there,
  // while a carriage return and ">" are escaped in both forms. A single quote stays as it is.
  escape_xml_text(text, "a&<>\r\"\t\n'", false);
  EXPECT_EQ(text, "a&amp;&lt;&gt;&#13;\"\t\n'");
  std::string attribute;
  escape_xml_text(attribute, "\t\n\r\"']]>", true);
  EXPECT_EQ(attribute, "&#9;&#xA;&#13;&quot;']]&gt;");

  auto tree = parse_xml_document(
      "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n <Content>"
      "<Paragraph Type=\"Action\"><Text>R&amp;D</Text></Paragraph>stray</Content><Empty/>"
      "<Blank></Blank></FinalDraft>");
  ASSERT_TRUE(tree);
  // Blank gets an explicit empty text and is written as a pair of tags, whereas Empty, which has
  // no content, is written as a single self-closing tag.
  set_xml_text(*tree->children.back().element, "");
  std::string indented;
  write_xml_indented(indented, *tree, 0);
  // The word "stray" is missing from the result because loose text next to child elements is not
  // written, in the compact form either. An element holding only text stays on one line.
  EXPECT_EQ(indented,
            "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n"
            "  <Content>\n"
            "    <Paragraph Type=\"Action\">\n"
            "      <Text>R&amp;D</Text>\n"
            "    </Paragraph>\n"
            "  </Content>\n"
            "  <Empty/>\n"
            "  <Blank></Blank>\n"
            "</FinalDraft>\n");
  EXPECT_EQ(xml_compact_text(*tree),
            "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\"><Content>"
            "<Paragraph Type=\"Action\"><Text>R&amp;D</Text></Paragraph></Content><Empty/>"
            "<Blank></Blank></FinalDraft>");
}

TEST(XmlTree, PatchesAttributesInPlace) {
  XmlElement e{"Text", {{"Style", "Bold"}, {"Font", "C"}, {"Style", "x"}}, {}};
  // With a repeated name only the first Style is changed, and it keeps its place. A name not yet
  // present is added at the end, while removal below takes out both Style entries.
  set_xml_attribute(e, "Style", "Italic");
  set_xml_attribute(e, "Size", "12");
  EXPECT_EQ(e.attributes, (std::vector<XmlAttribute>{
                              {"Style", "Italic"}, {"Font", "C"}, {"Style", "x"}, {"Size", "12"}}));
  remove_xml_attribute(e, "Style");
  EXPECT_EQ(e.attributes, (std::vector<XmlAttribute>{{"Font", "C"}, {"Size", "12"}}));

  XmlElement run{
      "Text",
      {{"Style", ""}, {"Font", ""}, {"Color", ""}, {"Background", ""}, {"RevisionID", ""}},
      {}};
  std::vector<std::string> carried;
  // Kept outside the loop because each call moves it past the attribute it returns, and the loop
  // ends when none is left. Style, Color and Background are passed over.
  auto at = run.attributes.cbegin();
  while (auto next = next_text_attribute(at, run.attributes.cend())) carried.push_back(next->name);
  EXPECT_EQ(carried, (std::vector<std::string>{"Font", "RevisionID"}));
}

}  // namespace
}  // namespace brevane::fdx
