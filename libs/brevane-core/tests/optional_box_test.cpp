#include "brevane/core/optional_box.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "brevane/core/element.hpp"

namespace brevane::core {
namespace {

// A box reads and assigns like std::optional, and a copy is a value of its
// own: changing it leaves the original as it was.
TEST(OptionalBox, BehavesLikeAnOptionalAndCopiesDeeply) {
  OptionalBox<std::string> box;
  EXPECT_FALSE(box);
  EXPECT_EQ(box, std::nullopt);
  EXPECT_THROW(static_cast<void>(box.value()), std::bad_optional_access);

  box = std::string("INT. HALL");
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(*box, "INT. HALL");
  EXPECT_EQ(box->size(), 9u);

  OptionalBox<std::string> copy = box;
  *copy += " - DAY";
  EXPECT_EQ(*box, "INT. HALL");
  EXPECT_EQ(*copy, "INT. HALL - DAY");
  EXPECT_FALSE(copy == box);
  copy = box;
  EXPECT_EQ(copy, box);
  EXPECT_NE(&*copy, &*box);

  OptionalBox<std::string> moved = std::move(copy);
  EXPECT_EQ(*moved, "INT. HALL");
  moved = std::nullopt;
  EXPECT_FALSE(moved);
  EXPECT_FALSE(moved == box);
  EXPECT_EQ(moved, OptionalBox<std::string>());

  EXPECT_EQ(moved.emplace(3, 'x'), "xxx");
  moved.reset();
  EXPECT_FALSE(moved.has_value());
}

// A copied element owns its omitted scene and picture: editing the copy's
// never reaches the original's.
TEST(OptionalBox, ElementsCopyTheirOmittedSceneAndPicture) {
  ScreenplayElement element;
  element.omitted_scene = OmittedScene{"EXT. YARD", {}, {}, {}};
  element.omitted_scene->elements.emplace_back().text = "kept";
  element.image = ElementImage{Uuid{}, 2.0f, 1.5f};

  ScreenplayElement copy = element;
  copy.omitted_scene->elements[0].text = "changed";
  copy.image->width = 3.0f;
  EXPECT_EQ(element.omitted_scene->elements[0].text, "kept");
  EXPECT_EQ(element.image->width, 2.0f);
  EXPECT_EQ(copy.omitted_scene->text, "EXT. YARD");
}

// A script holds hundreds of thousands of elements, and the importer and the
// writer hold the whole list: a field that adds its whole size to every
// element instead of living out of line shows here first.
TEST(OptionalBox, KeepsTheElementRecordSmall) {
  EXPECT_LE(sizeof(ScreenplayElement), 352u);
}

}  // namespace
}  // namespace brevane::core
