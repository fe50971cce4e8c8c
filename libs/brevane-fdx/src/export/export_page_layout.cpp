/*
 * Turns document settings into four independent sections of the file. Each writer takes ownership
 * of the kept element if there is one, otherwise starts from built-in defaults, and then sets the
 * values that come from the settings on either. Defaults such as the continuation labels, the
 * numbering scheme and the watermark opacity therefore apply to new sections only. Attributes are
 * sorted once the last one has been set, since a setter may add a name that was not there before.
 */
#include "export/export_page_layout.hpp"

#include <string>
#include <utility>

#include "export/export_element_settings.hpp"
#include "export/export_text_runs.hpp"

namespace brevane::fdx {
namespace {

// Gives write access to a direct child, or null when there is none. The cast is sound because the
// caller passes a non-const element. The pointer refers into that element and is dead once the
// child is erased.
XmlElement* child_named(XmlElement& element, std::string_view name) {
  return const_cast<XmlElement*>(xml_child(element, name));
}

XmlNode node_of(XmlElement element) {
  return XmlNode{std::make_unique<XmlElement>(std::move(element)), {}};
}

}  // namespace

XmlElement write_page_layout(const core::DocumentSettings& settings,
                             std::optional<XmlElement> kept) {
  XmlElement layout = kept ? std::move(*kept)
                           : XmlElement{"PageLayout",
                                        {{"BottomMargin", "72"},
                                         {"FooterMargin", "36"},
                                         {"HeaderMargin", "36"},
                                         {"TopMargin", "72"}},
                                        {}};
  set_xml_attribute(layout, "BreakDialogueAndActionAtSentences",
                    fdx_flag(settings.whole_sentences));
  set_xml_attribute_owned(layout, "TopMargin", fdx_points(settings.margins.top));
  set_xml_attribute_owned(layout, "BottomMargin", fdx_points(settings.margins.bottom));
  set_xml_attribute_owned(layout, "HeaderMargin", fdx_points(settings.margins.header));
  set_xml_attribute_owned(layout, "FooterMargin", fdx_points(settings.margins.footer));
  sort_xml_attributes(layout);
  // Any size other than A4 is written as 8.50 by 11.00 inches.
  const bool a4 = settings.page_size == core::PageSize::a4;
  const std::string_view height = a4 ? "11.69" : "11.00";
  const std::string_view width = a4 ? "8.27" : "8.50";
  // A kept PageSize is changed in place, so its other attributes and its position among the
  // children stay.
  if (XmlElement* size = child_named(layout, "PageSize")) {
    set_xml_attribute(*size, "Height", height);
    set_xml_attribute(*size, "Width", width);
  } else {
    append_xml_child(
        layout,
        XmlElement{
            "PageSize", {{"Height", std::string(height)}, {"Width", std::string(width)}}, {}});
  }
  return layout;
}

XmlElement write_mores_and_continueds(const core::DocumentSettings& settings,
                                      std::optional<XmlElement> kept) {
  XmlElement section;
  if (kept) {
    section = std::move(*kept);
  } else {
    section.name = "MoresAndContinueds";
    append_xml_child(
        section,
        XmlElement{
            "DialogueBreaks", {{"DialogueBottom", "(MORE)"}, {"DialogueTop", "(CONT'D)"}}, {}});
    append_xml_child(section, XmlElement{"SceneBreaks",
                                         {{"ContinuedNumber", "No"},
                                          {"SceneBottom", "(CONTINUED)"},
                                          {"SceneTop", "CONTINUED:"}},
                                         {}});
  }
  const core::Continuations& continuations = settings.continuations;
  // A kept section without DialogueBreaks does not get one, and the dialogue settings are then not
  // written; SceneBreaks below is handled the same way.
  if (XmlElement* dialogue = child_named(section, "DialogueBreaks")) {
    set_xml_attribute(*dialogue, "AutomaticCharacterContinueds",
                      fdx_flag(continuations.returning_speaker));
    // One setting drives both ends of the break, so a kept file in which the two flags differed
    // comes out with them equal.
    set_xml_attribute(*dialogue, "BottomOfPage", fdx_flag(continuations.split_speeches));
    set_xml_attribute(*dialogue, "TopOfNext", fdx_flag(continuations.split_speeches));
    sort_xml_attributes(*dialogue);
  }
  if (XmlElement* scenes = child_named(section, "SceneBreaks")) {
    set_xml_attribute(*scenes, "SceneBottomOfPage", fdx_flag(continuations.split_scenes));
    set_xml_attribute(*scenes, "SceneTopOfNext", fdx_flag(continuations.split_scenes));
    sort_xml_attributes(*scenes);
  }
  return section;
}

XmlElement write_scene_number_options(const core::DocumentSettings& settings,
                                      std::optional<XmlElement> kept) {
  XmlElement options =
      kept ? std::move(*kept) : XmlElement{"SceneNumberOptions", {{"NumberScheme", "1A"}}, {}};
  const core::SceneNumberDisplay& display = settings.scene_number_display;
  set_xml_attribute_owned(options, "LeftLocation", fdx_inches(display.left_position));
  set_xml_attribute_owned(options, "RightLocation", fdx_inches(display.right_position));
  set_xml_attribute(options, "ShowNumbersOnLeft", fdx_flag(display.left));
  set_xml_attribute(options, "ShowNumbersOnRight", fdx_flag(display.right));
  sort_xml_attributes(options);
  return options;
}

// Puts the watermark into a single run. With kept content, the first paragraph and its first run
// lend their formatting: runs "DR" and "AFT" with the setting "FINAL" become one run "FINAL" with
// the attributes of "DR". Without DynamicContent, a new paragraph in the default font is placed
// ahead of the section's other children.
XmlElement write_watermarking(const core::DocumentSettings& settings,
                              std::optional<XmlElement> kept) {
  XmlElement section =
      kept ? std::move(*kept)
           : XmlElement{
                 "Watermarking", {{"Opacity", "70"}, {"Position", "Diagonal Descending"}}, {}};
  const std::vector<XmlAttribute> font = default_font_attributes();
  XmlElement fresh = new_formatted_paragraph("Left", 0, 1.39, 0);

  XmlElement* dynamic = child_named(section, "DynamicContent");
  if (!dynamic) {
    append_xml_child(fresh, write_text_run(settings.watermark, {}, font));
    XmlElement content{"DynamicContent", {}, {}};
    append_xml_child(content, std::move(fresh));
    section.children.insert(section.children.begin(), node_of(std::move(content)));
    return section;
  }
  const XmlElement* kept_paragraph = xml_child(*dynamic, "Paragraph");
  // Cloned because kept_paragraph points into dynamic, whose children are cleared further down.
  XmlElement paragraph = kept_paragraph ? clone_xml_element(*kept_paragraph) : std::move(fresh);
  const XmlElement* kept_run = xml_child(paragraph, "Text");
  // The run is copied before the erase below destroys the one kept_run points to. A fresh
  // paragraph has no run yet, so it gets an empty one in the default font.
  XmlElement run = kept_run ? clone_xml_element(*kept_run) : write_text_run({}, {}, font);
  // All runs go, not only the first; leftover ones would print old text after the new watermark.
  std::erase_if(paragraph.children, [](const XmlNode& child) {
    return child.is_element() && child.element->name == "Text";
  });
  set_xml_text(run, settings.watermark);
  paragraph.children.insert(paragraph.children.begin(), node_of(std::move(run)));
  // Leaves the rewritten paragraph as the only child, so further kept paragraphs are dropped.
  dynamic->children.clear();
  append_xml_child(*dynamic, std::move(paragraph));
  return section;
}

}  // namespace brevane::fdx
