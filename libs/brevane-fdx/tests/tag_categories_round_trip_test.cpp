/*
 * Checks that the tag categories of an FDX file survive export, and that categories used only by
 * the document are appended after them. The first tests call write_tag_data directly with a small
 * hand-written list and compare the resulting XML row by row. The last one takes real files
 * through import, added tags, export and a second import, then compares both the written XML and
 * the document read back. The XML helpers hand out pointers into a parsed tree, so the tree has to
 * stay alive in a local variable while they are used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "brevane/core/cast_list.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/export_driver.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "brevane/format/validation.hpp"
#include "export/export_tag_data.hpp"
#include "fdx_values.hpp"
#include "tag_category_keys.hpp"

namespace brevane::fdx {
namespace {

// The text is put in the failure message, because the check sits here and not in the calling test.
XmlElement xml(std::string_view text) {
  auto parsed = parse_xml_document(text);
  EXPECT_TRUE(parsed) << text;
  return std::move(parsed).value();
}

// Takes direct children only, in file order, and skips text nodes. An empty name matches every
// element. The pointers belong to the tree passed in.
std::vector<const XmlElement*> children(const XmlElement& element, std::string_view name = {}) {
  std::vector<const XmlElement*> found;
  for (const XmlNode& node : element.children) {
    if (node.is_element() && (name.empty() || node.element->name == name))
      found.push_back(node.element.get());
  }
  return found;
}

// Searches depth first and includes the root itself, so a match nested inside an earlier sibling
// is found before a later sibling. Gives null when nothing matches.
const XmlElement* first_named(const XmlElement& root, std::string_view name) {
  if (root.name == name) return &root;
  for (const XmlElement* child : children(root)) {
    if (const XmlElement* found = first_named(*child, name)) return found;
  }
  return nullptr;
}

// A missing attribute and an empty one both read as an empty string, so comparisons made through
// this cannot tell them apart.
std::string attribute(const XmlElement& element, std::string_view name) {
  return std::string(xml_attribute(element, name).value_or(""));
}

core::Uuid id(int n) {
  // A UUID in text form has 36 characters, and the terminating NUL makes 37. The number is padded
  // to twelve digits, so id(1) ends in 000000000001 and stays the same from run to run.
  char text[37];
  std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
  return core::parse_uuid(text).value();
}

// A Final Draft list of its own: no Synopsis, "Cast" under the standard Cast
// Members Id, Camera under an Id of its own, Numbers out of table order.
constexpr std::string_view file_categories =
    R"(<TagCategories>)"
    R"(<TagCategory Color="#00000000FFFF" Id="01fc9642-84ff-4366-b37c-a3068dee57e8" Name="Cast" Number="1" Style="Bold"/>)"
    R"(<TagCategory Color="#FFFF00000000" Id="05c556eb-6bc1-4a3a-b09f-f8b5ba1b6afa" Name="Props" Number="5" Style="Bold"/>)"
    R"(<TagCategory Color="#8B8B45451313" Id="0ae40617-cc7c-48e6-ae2b-5aaecc09986f" Name="Animal Handler" Number="11" Style="Bold"/>)"
    R"(<TagCategory Color="#CCCCFFFF0000" Id="47b02ff1-5161-4137-b736-f36eebba7643" Name="Camera" Number="6" Style="Bold"/>)"
    R"(</TagCategories>)";

TEST(FdxTagCategories, AFileListGoesBackAsItCameWithTheDocumentsCategoriesAfterIt) {
  constexpr std::string_view cast_id = "01fc9642-84ff-4366-b37c-a3068dee57e8";
  struct Case {
    const char* name;
    // Holds the category as the document stores it: either a built-in key such as "props" or the
    // UUID of a category that came from the file.
    std::string item_category;
    // CatId of the item's definition; empty: a category appended for it.
    std::string cat_id;
    // Name, Number and Id of the appended category (Id empty: a fresh one).
    std::string added_name = {};
    // Both appended rows expect 12, one above the highest Number in the file, 11. Neither the last
    // row's Number, 6, nor the count of four rows decides it.
    std::string added_number = {};
    std::string added_id = {};
  };
  const Case cases[] = {
      {"built-in key by the file's name", "props", "05c556eb-6bc1-4a3a-b09f-f8b5ba1b6afa"},
      {"built-in key on an Id of the file's own", "camera", "47b02ff1-5161-4137-b736-f36eebba7643"},
      {"a file category known by its UUID", std::string(cast_id), std::string(cast_id)},
      // "Cast" holds the Cast Members Id: it is that category, under the
      // file's name, and no second one is written.
      {"built-in key on the file's standard Id", "cast", std::string(cast_id)},
      {"another name on a standard Id", "animal_wrangler", "0ae40617-cc7c-48e6-ae2b-5aaecc09986f"},
      {"standard category the file lacks", "art_department", "", "Art Department", "12",
       "f3d0235b-9025-4224-b0ee-7159f60cc96a"},
      {"category without a standard row", "extras", "", "Extras", "12", ""},
  };
  const XmlElement file = xml(file_categories);
  for (const Case& c : cases) {
    core::Breakdown breakdown;
    breakdown.items = {{id(1), c.item_category, "Item", "", nullptr}};
    FdxTagRegistry registry;
    // The run refers to the same id as the breakdown item above, which ties the tag to that item.
    registry.tag_runs = {{1, {id(1)}}};
    const auto data = write_tag_data(
        breakdown, xml("<TagData>" + std::string(file_categories) + "</TagData>"), registry);
    ASSERT_TRUE(data) << c.name;
    const XmlElement* list = first_named(*data, "TagCategories");
    ASSERT_TRUE(list) << c.name;
    const auto written = children(*list);
    const auto kept = children(file);
    // A category found in the file leaves the list at four rows, and one the file lacks makes it
    // five. This also rules out a second row for a category that is already there under another
    // name.
    ASSERT_EQ(written.size(), kept.size() + (c.cat_id.empty() ? 1 : 0)) << c.name;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      // Comparing whole rows as compact XML covers every attribute and its order, and doing so by
      // position shows that the file's rows stay in front.
      EXPECT_EQ(xml_compact_text(*written[k]), xml_compact_text(*kept[k])) << c.name;
    }
    const auto definitions = children(*first_named(*data, "TagDefinitions"));
    ASSERT_EQ(definitions.size(), 1u) << c.name;
    const std::string cat_id = attribute(*definitions[0], "CatId");
    // Nothing was appended for this case, so the checks on the added row do not apply.
    if (!c.cat_id.empty()) {
      EXPECT_EQ(cat_id, c.cat_id) << c.name;
      continue;
    }
    const XmlElement& added = *written.back();
    EXPECT_EQ(attribute(added, "Name"), c.added_name) << c.name;
    EXPECT_EQ(attribute(added, "Number"), c.added_number) << c.name;
    // The item's definition must point at the row just added, whether that row has a standard Id
    // or a fresh one.
    EXPECT_EQ(attribute(added, "Id"), cat_id) << c.name;
    // A fresh Id cannot be known in advance, so it is checked only for matching the definition and
    // for not colliding with a row of the file.
    if (!c.added_id.empty()) {
      EXPECT_EQ(cat_id, c.added_id) << c.name;
    }
    for (const XmlElement* category : kept) {
      // Hex digits in a UUID mean the same in either case, so both sides are lowered before they
      // are compared.
      EXPECT_NE(core::lower_case(attribute(*category, "Id")), core::lower_case(cat_id)) << c.name;
    }
  }
}

TEST(FdxTagCategories, AnUnchangedFileListWithoutSynopsisIsTheKeptSection) {
  // The extra attribute Z and the element Other stand for content the document has no use for.
  // With an empty breakdown they must come back untouched, and no Synopsis row may be added.
  const std::string kept = "<TagData Z=\"1\">" + std::string(file_categories) +
                           "<TagDefinitions/><Tags/><Other/></TagData>";
  const auto data = write_tag_data({}, xml(kept), FdxTagRegistry{});
  ASSERT_TRUE(data);
  EXPECT_EQ(xml_compact_text(*data), xml_compact_text(xml(kept)));
}

std::string file_bytes(const std::filesystem::path& path) {
  // Binary mode keeps the line ends as they are in the file, so the import sees the same bytes on
  // each platform.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// One item in every category a corpus file lists, each tagging an action,
// and one in a category the file lacks; after export and import again every
// category keeps its Id, Name and Number and every tag its category.
TEST(FdxTagCategories, CorpusCategoriesAndTaggedElementsSurviveARoundTrip) {
  const std::filesystem::path corpus = std::filesystem::path(BREVANE_CORPUS_DIR) / "fdx";
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  // Files without a category list are skipped, so the count is checked at the end: a corpus with
  // none would otherwise pass without testing anything.
  int files_with_categories = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string bytes = file_bytes(entry.path());
    const XmlElement source = xml(bytes);
    const XmlElement* file_list = first_named(source, "TagCategories");
    if (!file_list) continue;
    ++files_with_categories;
    auto first = import_fdx_document(bytes, "corpus");
    ASSERT_TRUE(first) << entry.path();
    core::BrevaneDocument document = std::move(first->document);
    core::Breakdown& breakdown = document.project.breakdown;
    std::vector<core::TagCategory> own;
    std::vector<std::string> keys;
    for (const XmlElement* category : children(*file_list)) {
      const auto key = fdx_tag_category_key(category->attributes);
      // A row without a key gets no item, but it is still expected in the exported list.
      if (!key) continue;
      keys.push_back(*key);
      // A name that matches a built-in category needs no entry of its own. Its key was already
      // added above, so it is tagged all the same.
      if (builtin_category_for_name(attribute(*category, "Name"))) continue;
      // The colour is made up for the document's side. The Color check after export still expects
      // the value from the file.
      own.push_back({*key, std::string(core::trim_white_space(attribute(*category, "Name"))),
                     "#123456", core::TagMarkShape::highlight, nullptr});
    }
    keys.push_back("extras");
    if (!own.empty()) {
      // The assignment replaces the whole list, so the built-in categories are put in first and
      // the file's own ones follow.
      breakdown.categories = core::builtin_tag_categories();
      breakdown.categories.insert(breakdown.categories.end(), own.begin(), own.end());
    }
    std::vector<std::size_t> actions;
    for (std::size_t i = 0; i < document.project.elements.size(); ++i) {
      const auto& element = document.project.elements[i];
      // Each tag added below covers the range 0 to 1, so an action without text could not hold
      // one.
      if (element.type == core::ElementType::action && !element.text.empty()) actions.push_back(i);
    }
    ASSERT_FALSE(actions.empty()) << entry.path();
    std::map<std::string, std::string> category_of_item;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const core::Uuid item = id(static_cast<int>(k) + 1);
      breakdown.items.push_back({item, keys[k], "Item " + std::to_string(k), "", nullptr});
      // Wraps around when there are more categories than actions: with three actions, the fifth
      // key (k = 4) goes to action 1, which then carries two tags on the same range.
      document.project.elements[actions[k % actions.size()]].tags.push_back({item, 0, 1});
      category_of_item[core::format_uuid(item)] = keys[k];
    }
    // Makes sure the edited document is valid before export, so that a later failure is not caused
    // by the way the test built it.
    ASSERT_TRUE(format::validate_document(document)) << entry.path();

    const std::string exported = export_fdx_document(document).text;
    const XmlElement written = xml(exported);
    const XmlElement* written_list = first_named(written, "TagCategories");
    ASSERT_TRUE(written_list) << entry.path();
    std::map<std::string, const XmlElement*> written_by_id;
    for (const XmlElement* category : children(*written_list)) {
      written_by_id[attribute(*category, "Id")] = category;
    }
    for (const XmlElement* category : children(*file_list)) {
      // Looked up by the exact text of the Id, so even a change of letter case in the export would
      // fail here.
      const auto found = written_by_id.find(attribute(*category, "Id"));
      ASSERT_NE(found, written_by_id.end()) << entry.path() << " " << attribute(*category, "Id");
      for (const char* name : {"Name", "Number", "Color"}) {
        EXPECT_EQ(attribute(*found->second, name), attribute(*category, name))
            << entry.path() << " " << attribute(*category, "Id") << " " << name;
      }
    }
    // Only "extras" was added.
    EXPECT_EQ(children(*written_list).size(), children(*file_list).size() + 1) << entry.path();

    auto second = import_fdx_document(exported, "corpus");
    ASSERT_TRUE(second) << entry.path();
    std::map<std::string, std::string> category_again;
    for (const core::TagItem& item : second->document.project.breakdown.items)
      category_again[core::format_uuid(item.id)] = item.category;
    // The maps are keyed by item id, so the order in which the items are read back does not
    // matter.
    EXPECT_EQ(category_again, category_of_item) << entry.path();
    const auto& before = document.project.elements;
    const auto& after = second->document.project.elements;
    // Has to stop the test on failure, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(before.size(), after.size()) << entry.path();
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(before[i].tags, after[i].tags) << entry.path() << " element " << i;
    }
  }
  EXPECT_GT(files_with_categories, 0);
}

}  // namespace
}  // namespace brevane::fdx
