/*
 * Checks how whole documents are read from JSON and written back. Most tests run tables of cases
 * through the reader and the compact writer, sharing an opening that leaves the project object
 * unfinished so each case supplies only the part it is about. The rest load a fixture document to
 * hold the laid-out file form and the releasing writer to the compact writer's bytes, and show
 * that saving validates what reading lets through.
 */
#include "brevane/format/document_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/format/document_file.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_parse.hpp"
#include "fixture_table.hpp"
#include "record_cases.hpp"

namespace brevane::format {
namespace {

using record_cases::Case;

// Reads each document as a command argument and writes it back compactly, or
// gives the reader's message.
void check(const std::vector<Case>& cases) {
  // The last string of a case is either the compact text expected back or the reader's message, so
  // accepted and refused inputs can share one table.
  record_cases::check_read_back(cases, document_from_value, write_document_json);
}

const std::string uuid = "6f1c3b0a-9d2e-4c7b-8a55-0123456789ab";
// Stops inside the project object, after a comma: whoever uses it must add the elements list and
// close both the project and the document. Metadata, title page and language are left out on
// purpose, so that the defaults show up in the output.
const std::string head = R"({"format":"Brevane","format_version":1,"project":{"id":")" + uuid +
                         R"(","metadata":{},"title_page":{},"settings":{"page_size":"letter"},)";
// What `head` turns into once written: absent metadata and title page texts become empty strings,
// absent authors an empty list, and the language becomes "en". It is left open at the same place
// as `head`.
const std::string written_head =
    R"({"format":"Brevane","format_version":1,"project":{"id":")" + uuid +
    R"(","metadata":{"title":"","author":"","contact":"","notes":""},)"
    R"("title_page":{"title":"","credit":"","authors":[],"source":"","contact":"","date":""},)"
    R"("settings":{"page_size":"letter","language":"en"},)";

// A document whose only element holds `element`'s keys after its id.
std::string with_element(const std::string& element) {
  // The closing marks end the element, the list, the project and the document, in that order.
  // `element` must hold at least one key, since a comma already stands before it.
  return head + R"("elements":[{"id":")" + uuid + "\"," + element + "}]}}";
}

// The expected counterpart of `with_element`: the same element text placed after the defaults that
// the writer fills in.
std::string written_element(const std::string& element) {
  return written_head + R"("elements":[{"id":")" + uuid + "\"," + element + "}]}}";
}

// `text` without the white space between tokens: the pretty file form
// reduced to the compact form's layout.
std::string without_layout(const std::string& text) {
  std::string out;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      out += c;
      // A backslash takes the next character along unexamined, so an escaped quote does not end
      // the string. In "a\" b" the space is still inside the string and is kept.
      if (c == '\\') {
        out += text[++i];
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
      // Only spaces and line feeds count as layout. A tab or carriage return between tokens would
      // stay in the result and make the comparison fail.
      out += c;
    } else if (c != ' ' && c != '\n') {
      out += c;
    }
  }
  return out;
}

// Reading checks types and ranges but not meaning: the marker "Other" with version 7 is accepted.
// A bad value is reported before a missing key, as {"format_version":-1} shows by naming the
// integer although `format` is absent too. 4294967296 is one more than a u32 can hold, and 1.0 is
// refused although it is whole.
TEST(DocumentJson, ReadsTheEnvelopeByShapeOnly) {
  check({
      {"an array", "[]", "invalid type: sequence, expected struct BrevaneDocument"},
      {"an empty object", "{}", "missing field `format`"},
      {"no project", R"({"format":"Brevane","format_version":1})", "missing field `project`"},
      {"a version with a fraction", R"({"format":"Brevane","format_version":1.0})",
       "invalid type: floating point `1.0`, expected u32"},
      {"a negative version", R"({"format_version":-1})",
       "invalid value: integer `-1`, expected u32"},
      {"a version beyond u32", R"({"format_version":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"a project array", R"({"format":"Brevane","format_version":1,"project":[]})",
       "invalid type: sequence, expected struct Project"},
      {"any marker and version are read; undeclared keys follow the project, sorted",
       R"({"zeta":1,"format":"Other","format_version":7,"alpha":{"b":1.50,"a":2},)" +
           head.substr(head.find("\"project\"")) + R"("elements":[]}})",
       R"({"format":"Other","format_version":7,)" +
           written_head.substr(written_head.find("\"project\"")) +
           R"("elements":[]},"alpha":{"a":2,"b":1.5},"zeta":1})"},
  });
}

TEST(DocumentJson, PassesElementMessagesOnUnchanged) {
  const std::string element_id = "0b7e2a44-1c3d-4e5f-9a6b-7c8d9e0f1a2b";
  // Takes the whole list as JSON text, brackets included, so a case can give several elements, or
  // one that is not an object; the two braces close the project and the document.
  const auto elements = [](const std::string& list) {
    return head + R"("elements":)" + list + "}}";
  };
  // The messages carry no path or element position; they read the same as when an element list is
  // read by itself. With two faulty values the key that sorts first decides, and a faulty value
  // wins over a missing id.
  check({
      {"id and text wrong: id sorts first", elements(R"([{"id":5,"type":"action","text":5}])"),
       "invalid type: integer `5`, expected a formatted UUID string"},
      {"text wrong, id missing", elements(R"([{"type":"action","text":5}])"),
       "invalid type: integer `5`, expected a string"},
      {"a type object with a value", with_element(R"("type":{"action":1},"text":"")"),
       "invalid type: integer `1`, expected unit"},
      {"a tag mark of two values",
       with_element(R"("type":"action","text":"","tags":[[")" + element_id + R"(",0]])"),
       "invalid length 2, expected struct TagMark with 3 elements"},
      {"a revision mark of four values",
       with_element(R"("type":"action","text":"","revisions":[[1,0,5,7]])"),
       "invalid length 4, expected fewer elements in array"},
      {"an element given as an array", elements("[[]]"),
       "invalid type: sequence, expected struct ScreenplayElement"},
  });
}

TEST(DocumentJson, WritesTheCompactForm) {
  check({
      {"element extras after the declared keys, sorted, numbers shortest",
       with_element(R"("type":"action","text":"","zeta":1,"alpha":{"b":1.50,"a":2})"),
       written_element(R"("type":"action","text":"","alpha":{"a":2,"b":1.5},"zeta":1)")},
      {"picture sizes keep a fraction and their own float width",
       with_element(R"("type":"action","text":"","image":[")" + uuid + R"(",2,0.1])"),
       written_element(R"("type":"action","text":"","image":{"id":")" + uuid +
                       R"(","width":2.0,"height":0.1})")},
      {"text escapes: only the quote, backslash and controls",
       with_element(R"("type":"action","text":"\t\n\u001f\/\u00e9\"\\")"),
       written_element(R"("type":"action","text":"\t\n\u001f/é\"\\")")},
      {"no elements", head + R"("elements":[]}})", written_head + R"("elements":[]}})"},
  });
}

TEST(DocumentJson, FileFormIsTheCompactFormLaidOut) {
  auto document =
      load_document_file(test_support::fixture_path("format/documents/every_record.brevane"));
  ASSERT_TRUE(document.ok()) << message(document.error());
  auto saved = save_document_json(*document);
  ASSERT_TRUE(saved.ok()) << message(saved.error());
  // Ties the two forms together: with the layout removed, the file text must match the compact
  // text byte for byte, so key order, number format and escapes cannot drift apart.
  EXPECT_EQ(without_layout(*saved), document_to_json(*document));
  EXPECT_EQ(saved->find('\r'), std::string::npos);
  // Exactly one line feed ends the file.
  EXPECT_TRUE(saved->ends_with("}\n") && !saved->ends_with("\n\n"));
  EXPECT_TRUE(saved->starts_with(
      "{\n  \"format\": \"Brevane\",\n  \"format_version\": 1,\n  \"project\": {\n    \"id\": "));
}

TEST(DocumentJson, ReleasingWriterWritesTheSameBytes) {
  auto document =
      load_document_file(test_support::fixture_path("format/documents/every_record.brevane"));
  ASSERT_TRUE(document.ok()) << message(document.error());
  // Every element twice, the second sharing the first's kept keys: the
  // elements are released one by one while the ones after them are written.
  std::vector<core::ScreenplayElement>& elements = document->project.elements;
  // Taken before the loop because each push_back makes the list longer; testing against size()
  // would never end.
  const std::size_t count = elements.size();
  for (std::size_t index = 0; index < count; ++index) elements.push_back(elements[index]);
  // Must be written before the move below, which gives up the elements.
  const std::string expected = document_to_json(*document);
  std::string written;
  JsonWriter writer(written, JsonStyle::compact);
  write_document_json_releasing(writer, std::move(*document));
  EXPECT_EQ(written, expected);
  // Equal bytes alone would not show that anything was released; the emptied list does.
  EXPECT_TRUE(document->project.elements.empty());
}

TEST(DocumentJson, SavingRefusesADocumentThatFailsValidation) {
  auto parsed = parse_json(with_element(R"("type":"action","text":"")"));
  ASSERT_TRUE(parsed.ok());
  auto document = document_from_value(*parsed);
  ASSERT_TRUE(document.ok());
  // Changed after reading because the reader takes any marker, so the refusal can only come from
  // saving. The marker is compared with case, hence "brevane" is not "Brevane".
  document->format = "brevane";
  auto saved = save_document_json(*document);
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(message(saved.error()), "unsupported document format 'brevane'; expected 'Brevane'");
}

}  // namespace
}  // namespace brevane::format
