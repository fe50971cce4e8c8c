/*
 * Imports Final Draft files, exports them again and searches the result for sibling elements that
 * share an id or number. exported_again does the round trip and find_repeats walks the parsed tree
 * against a table of rules, giving back a readable line for each clash. One test uses small tag
 * lists with known clashes, and the other runs over a folder of sample files when it is present.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/export_driver.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/xml_reader.hpp"

namespace brevane::fdx {
namespace {

// Attributes whose values name one thing among the children of one parent,
// so two siblings of that name may not share a value.
struct UniqueRule {
  std::string_view element;
  std::string_view attribute;
};
// An element with two identifying attributes has two rows, so its Id and its Number are checked
// apart.
constexpr UniqueRule unique_rules[] = {
    {"TagCategory", "Id"},
    {"TagCategory", "Number"},
    {"TagDefinition", "Id"},
    {"TagDefinition", "Number"},
    {"Tag", "Number"},
    {"Revision", "ID"},
    {"ScriptNoteDefinition", "ID"},
    {"ScriptNote", "Id"},
    {"ListItem", "Id"},
    {"DisplayBoard", "Id"},
    {"Item", "Id"},
    {"Lane", "Id"},
    {"Image", "Id"},
};

// "parent/element/attribute=value" for every repeated value below `element`.
void find_repeats(const XmlElement& element, std::vector<std::string>& repeats) {
  // The set starts empty for each rule and each parent, so equal values under different parents,
  // or an Id equal to a Number, are not repeats.
  for (const UniqueRule& rule : unique_rules) {
    std::set<std::string> seen;
    for (const XmlNode& node : element.children) {
      if (!node.is_element() || node.element->name != rule.element) continue;
      const auto value = xml_attribute(*node.element, rule.attribute);
      // Compared in lower case because the hex digits of an id may come in either case: "AAAA" and
      // "aaaa" name the same thing. An element without the attribute is passed over.
      if (value && !seen.insert(core::lower_case(*value)).second) {
        repeats.push_back(element.name + "/" + std::string(rule.element) + "/" +
                          std::string(rule.attribute) + "=" + std::string(*value));
      }
    }
  }
  for (const XmlNode& node : element.children) {
    if (node.is_element()) find_repeats(*node.element, repeats);
  }
}

// Exports the import of `fdx` and parses the result.
XmlElement exported_again(const std::string& fdx) {
  auto imported = import_fdx_document(fdx, "T");
  EXPECT_TRUE(imported);
  auto parsed = parse_xml_document(export_fdx_document(imported->document).text);
  EXPECT_TRUE(parsed);
  return std::move(parsed).value();
}

// Collects matches in document order, the root included. The pointers lead into the tree of root,
// so it must outlive the result.
std::vector<const XmlElement*> all_named(const XmlElement& root, std::string_view name) {
  std::vector<const XmlElement*> found;
  if (root.name == name) found.push_back(&root);
  for (const XmlNode& node : root.children) {
    if (!node.is_element()) continue;
    for (const XmlElement* inner : all_named(*node.element, name)) found.push_back(inner);
  }
  return found;
}

TEST(FdxExportIds, TagCategoriesKeepOneIdEach) {
  // The same Id stands in the cast category and in the CatId of the definition below, which lets
  // the test check that the link survives export.
  constexpr std::string_view cast_id = "01fc9642-84ff-4366-b37c-a3068dee57e8";
  struct Case {
    const char* id;
    std::string categories;
    std::size_t category_count;
  };
  const std::string cast =
      R"(<TagCategory Id="01fc9642-84ff-4366-b37c-a3068dee57e8" Name="Cast" Number="1" Color="#00000000FFFF"/>)";
  // In the second case the Ids of Drones and Rigs differ only in case. All four categories must
  // come back and none may repeat, so one of the two has to leave with another Id.
  const Case cases[] = {
      // The file's list goes back as it came, Synopsis or not; "Cast"
      // holds the Cast Members Id, so no second category takes it.
      {"standard Id under another name", cast, 1},
      {"two custom categories sharing an Id, kept list",
       R"(<TagCategory Id="d21468d3-85f4-4b46-91e5-9368290e0d30" Name="Synopsis" Number="4"/>)" +
           cast +
           R"(<TagCategory Id="aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa" Name="Drones" Number="2"/>)"
           R"(<TagCategory Id="AAAAAAAA-AAAA-4AAA-8AAA-AAAAAAAAAAAA" Name="Rigs" Number="3"/>)",
       4},
  };
  for (const Case& c : cases) {
    const std::string fdx =
        "<FinalDraft><Content><Paragraph Type=\"Action\"><Text>Go.</Text></Paragraph></Content>"
        "<TagData><TagCategories>" +
        c.categories +
        R"(</TagCategories><TagDefinitions><TagDefinition CatId="01fc9642-84ff-4366-b37c-a3068dee57e8" Id="bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb" Label="ANNA" Number="1"/></TagDefinitions></TagData></FinalDraft>)";
    const XmlElement root = exported_again(fdx);
    std::vector<std::string> repeats;
    find_repeats(root, repeats);
    // Comparing with an empty vector, rather than testing for emptiness, makes a failure print the
    // repeated values.
    EXPECT_EQ(repeats, std::vector<std::string>{}) << c.id;
    const auto categories = all_named(root, "TagCategory");
    EXPECT_EQ(categories.size(), c.category_count) << c.id;
    // The definition still points at the category that holds the Id.
    const auto definitions = all_named(root, "TagDefinition");
    ASSERT_EQ(definitions.size(), 1u) << c.id;
    // Giving a category a new Id must not touch the one a definition refers to, or ANNA would lose
    // her category.
    EXPECT_EQ(xml_attribute(*definitions[0], "CatId"), cast_id) << c.id;
  }
}

// Every corpus file, imported and exported again.
TEST(FdxExportIds, CorpusExportsRepeatNoId) {
  const std::filesystem::path corpus = std::filesystem::path(BREVANE_CORPUS_DIR) / "fdx";
  // The sample files are optional: without the folder the test is reported as skipped, not failed.
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    // Binary mode keeps line ends and other bytes as they are on disk.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> repeats;
    find_repeats(exported_again(bytes.str()), repeats);
    EXPECT_EQ(repeats, std::vector<std::string>{}) << entry.path();
  }
}

}  // namespace
}  // namespace brevane::fdx
