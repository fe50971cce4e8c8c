#include "script_body.hpp"

#include <algorithm>

#include "brevane/core/free_memory.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "fdx_values.hpp"
#include "signature/fdx_signature.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

class BodyWalk {
 public:
  // `paragraphs` is about how many elements the body will have (a dual
  // dialogue group gives several), so that the list is rarely copied as it
  // grows.
  BodyWalk(ParagraphImportContext& context, std::size_t paragraphs) : context_(context) {
    body_.elements.reserve(paragraphs);
  }

  void paragraph(const XmlElement& paragraph) {
    const auto type = xml_attribute(paragraph, "Type");
    if (const auto level = parse_outline_level(type)) {
      outline_paragraph(paragraph, *level);
    } else if (type == "Summary" && summary_target_) {
      outline_summary(paragraph);
    } else if (type == "Summary" && last_scene_) {
      scene_summary(paragraph);
    } else {
      if (const XmlElement* dual = xml_child(paragraph, "DualDialogue")) {
        dual_dialogue(paragraph, *dual);
      } else {
        append(read_paragraph_element(context_, paragraph));
      }
      link_waiting_items();
    }
  }

  ScriptBody finish() && { return std::move(body_); }

 private:
  std::string raw_text(const XmlElement& paragraph) {
    std::string text = read_raw_text(paragraph.children).text;
    context_.script_position += utf16_length(text) + 1;
    return text;
  }

  void outline_paragraph(const XmlElement& paragraph, std::uint8_t level) {
    core::OutlineItem item;
    item.level = level;
    item.title =
        std::string(core::trim_white_space(without_control_characters(raw_text(paragraph))));
    item.id = core::new_uuid_v4();
    if (const auto id = xml_attribute(paragraph, "id")) {
      if (auto parsed = core::parse_uuid(*id); parsed && !outline_ids_.contains(*parsed)) {
        item.id = *parsed;
      }
    }
    outline_ids_.insert(item.id);
    body_.outline.items.push_back(std::move(item));
    body_.outline.kept_xml.push_back({xml_compact_text(paragraph)});
    body_.outline.waiting.push_back(body_.outline.items.size() - 1);
    summary_target_ = body_.outline.items.size();
    summaries_ = 0;
  }

  void outline_summary(const XmlElement& paragraph) {
    std::string text = raw_text(paragraph);
    std::erase(text, '\0');
    core::OutlineItem& item = body_.outline.items[*summary_target_ - 1];
    if (summaries_++ > 0) item.summary += '\n';
    item.summary += text;
    body_.outline.kept_xml[*summary_target_ - 1].push_back(xml_compact_text(paragraph));
  }

  void scene_summary(const XmlElement& paragraph) {
    std::string text = raw_text(paragraph);
    std::erase(text, '\0');
    core::ScreenplayElement& scene = body_.elements[*last_scene_];
    std::string synopsis = scene.synopsis ? *scene.synopsis + "\n" + text : text;
    if (core::trim_white_space(synopsis).empty()) {
      scene.synopsis.reset();
    } else {
      scene.synopsis = std::move(synopsis);
    }
    sign_element_round_trip(scene);
  }

  void dual_dialogue(const XmlElement& wrapper, const XmlElement& dual) {
    const std::size_t first = body_.elements.size();
    std::size_t cues = 0;
    for (const XmlNode& node : dual.children) {
      if (!node.is_element() || node.element->name != "Paragraph") continue;
      core::ScreenplayElement element = read_paragraph_element(context_, *node.element);
      if (element.type == core::ElementType::character && cues++ > 0) {
        element.dual_dialogue = true;
        sign_element_round_trip(element);
      }
      append(std::move(element));
    }
    if (body_.elements.size() == first) return;
    XmlElement kept = clone_xml_element(wrapper);
    for (XmlNode& child : kept.children) {
      if (child.is_element() && child.element->name == "DualDialogue") {
        std::erase_if(child.element->children, [](const XmlNode& inner) {
          return inner.is_element() && inner.element->name == "Paragraph";
        });
      }
    }
    set_element_round_trip_text(body_.elements[first], "dual_wrapper", xml_compact_text(kept));
  }

  void append(core::ScreenplayElement element) {
    if (element.type == core::ElementType::scene_heading) last_scene_ = body_.elements.size();
    body_.elements.push_back(std::move(element));
  }

  // Items waiting for an element start at the last one made; Summary
  // paragraphs no longer attach to an item.
  void link_waiting_items() {
    if (body_.elements.empty()) return;
    for (std::size_t index : body_.outline.waiting) {
      body_.outline.items[index].element_id = body_.elements.back().id;
    }
    body_.outline.waiting.clear();
    summary_target_.reset();
  }

  ParagraphImportContext& context_;
  ScriptBody body_;
  std::unordered_set<core::Uuid> outline_ids_;
  // One past the index of the item taking Summary paragraphs.
  std::optional<std::size_t> summary_target_;
  std::size_t summaries_ = 0;
  std::optional<std::size_t> last_scene_;
};

}  // namespace

std::optional<std::uint8_t> parse_outline_level(std::optional<std::string_view> value) {
  constexpr std::string_view prefix = "Outline ";
  if (!value || !value->starts_with(prefix)) return std::nullopt;
  const auto number = read_fdx_whole_exact(value->substr(prefix.size()));
  if (!number || *number < 1 || *number > 3) return std::nullopt;
  return static_cast<std::uint8_t>(*number);
}

// About how many paragraphs `content` holds, those inside dual dialogue
// included: text and attribute values cannot hold a bare "<".
std::size_t paragraph_count(std::string_view content) {
  constexpr std::string_view tag = "<Paragraph";
  std::size_t count = 0;
  for (std::size_t at = content.find(tag); at != std::string_view::npos;
       at = content.find(tag, at + tag.size())) {
    ++count;
  }
  return count;
}

ScriptBody import_script_body(std::string_view content, ParagraphImportContext& context,
                              FdxImportReport& report, bool give_back_walked_text) {
  // Walked text goes back to the system a few pages at a time, so a large
  // body stands in memory only once: as text ahead of the walk, or as
  // elements behind it.
  constexpr std::size_t give_back_step = 1 << 20;
  std::size_t given_back = 0;
  BodyWalk walk(context, paragraph_count(content));
  // The text was read whole before, so it holds no fault.
  static_cast<void>(read_xml_elements(content, [&](XmlElement& element, std::size_t end) {
    if (element.name == "Paragraph") walk.paragraph(element);
    if (give_back_walked_text && end - given_back >= give_back_step) {
      // From the start each time: the page the last step ended in is whole
      // only now, and pages given back before cost nothing again.
      core::give_back_pages(content.data(), end);
      given_back = end;
    }
  }));
  for (const auto& [name, shown_as] : context.custom_type_reports) {
    report.changed.push_back("Final Draft's \"" + name + "\" element is shown as " + shown_as +
                             ", which sits differently on the page; it goes back as \"" + name +
                             "\".");
  }
  if (context.has_automatic_text) {
    report.kept.push_back("Automatic text in the script (such as page numbers)");
  }
  return std::move(walk).finish();
}

std::vector<core::OutlineItem> finish_imported_outline_items(
    BodyOutline outline, const std::vector<core::ScreenplayElement>& elements) {
  if (!elements.empty()) {
    for (std::size_t index : outline.waiting) outline.items[index].element_id = elements.back().id;
  }
  for (std::size_t i = 0; i < outline.items.size(); ++i) {
    core::OutlineItem& item = outline.items[i];
    item.summary = std::string(core::trim_white_space_end(item.summary));
    json::JsonArray xml;
    for (std::string& text : outline.kept_xml[i]) xml.emplace_back(std::move(text));
    json::JsonObject round_trip;
    round_trip.insert_or_assign("xml", std::move(xml));
    round_trip.insert_or_assign("signature", outline_item_signature(item));
    item.extra_fields = with_round_trip(item.extra_fields, std::move(round_trip));
  }
  return std::move(outline.items);
}

}  // namespace brevane::fdx
