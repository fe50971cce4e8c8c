/*
 * Finds, edits, copies and writes out trees of XmlElement, whose children are nodes holding either
 * an owned element or a run of text. Lookups hand back views and pointers into the tree, so a
 * result is good only until that part of the tree changes. The two writers append to the caller's
 * string and share the start tag, end tag and escaping steps. They differ only in the white space
 * they put around elements.
 */
#include "brevane/fdx/xml_tree.hpp"

#include <algorithm>
#include <utility>

// The writers and `clone_xml_element` descend once per nesting level; the
// reader bounds the depth of every tree read from outside data
// (`max_xml_depth`), so the recursion stays shallow.

namespace brevane::fdx {

// The reader does not refuse a repeated attribute name, so with duplicates the first one counts
// here.
std::optional<std::string_view> xml_attribute(const XmlElement& element, std::string_view name) {
  for (const XmlAttribute& attribute : element.attributes) {
    if (attribute.name == name) return std::string_view(attribute.value);
  }
  return std::nullopt;
}

const XmlElement* xml_child(const XmlElement& element, std::string_view name) {
  for (const XmlNode& child : element.children) {
    if (child.is_element() && child.element->name == name) return child.element.get();
  }
  return nullptr;
}

void set_xml_attribute(XmlElement& element, std::string_view name, std::string_view value) {
  set_xml_attribute_owned(element, name, std::string(value));
}

// Overwrites in place so that the attribute order, and with it the written text, stays as read; a
// new name goes to the end. With duplicates only the first is changed, while remove_xml_attribute
// takes them all out.
void set_xml_attribute_owned(XmlElement& element, std::string_view name, std::string&& value) {
  for (XmlAttribute& attribute : element.attributes) {
    if (attribute.name == name) {
      attribute.value = std::move(value);
      return;
    }
  }
  element.attributes.push_back({std::string(name), std::move(value)});
}

void remove_xml_attribute(XmlElement& element, std::string_view name) {
  std::erase_if(element.attributes,
                [name](const XmlAttribute& attribute) { return attribute.name == name; });
}

void set_xml_text(XmlElement& element, std::string_view text) {
  element.children.clear();
  // Even an empty text leaves one text node, so the writers give a start and an end tag instead of
  // "/>".
  element.children.push_back(XmlNode{nullptr, std::string(text)});
}

XmlElement clone_xml_element(const XmlElement& element) {
  XmlElement copy{element.name, element.attributes, {}};
  copy.children.reserve(element.children.size());
  for (const XmlNode& child : element.children) {
    // A node owns its element through a unique_ptr and cannot simply be copied, so each child
    // element is cloned into a new allocation.
    if (child.is_element()) {
      copy.children.push_back(
          XmlNode{std::make_unique<XmlElement>(clone_xml_element(*child.element)), {}});
    } else {
      copy.children.push_back(XmlNode{nullptr, child.text});
    }
  }
  return copy;
}

// Works as a cursor: `at` is left just past the attribute returned, so repeated calls walk the
// list until none is left. For Font, Style, Size the calls give Font, then Size, then nothing.
std::optional<XmlAttribute> next_text_attribute(std::vector<XmlAttribute>::const_iterator& at,
                                                std::vector<XmlAttribute>::const_iterator end) {
  for (; at != end; ++at) {
    if (at->name != "Style" && at->name != "Color" && at->name != "Background") return *at++;
  }
  return std::nullopt;
}

void escape_xml_text(std::string& out, std::string_view text, bool in_attribute) {
  // Start of the run not yet copied; unchanged characters are appended in one piece. For "a<b" the
  // "a" goes out at i = 1, then "&lt;", and the "b" follows after the loop.
  std::size_t plain_from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view replacement;
    switch (text[i]) {
      case '&':
        replacement = "&amp;";
        break;
      case '<':
        replacement = "&lt;";
        break;
      case '>':
        replacement = "&gt;";
        break;
      // XML parsers turn a bare carriage return into a line feed, so it is written as a reference
      // everywhere. Tabs and line feeds become spaces only inside attribute values, hence their
      // escapes apply only there.
      case '\r':
        replacement = "&#13;";
        break;
      case '"':
        replacement = in_attribute ? "&quot;" : "";
        break;
      case '\t':
        replacement = in_attribute ? "&#9;" : "";
        break;
      case '\n':
        replacement = in_attribute ? "&#xA;" : "";
        break;
      default:
        break;
    }
    if (replacement.empty()) continue;
    out.append(text.substr(plain_from, i - plain_from));
    out.append(replacement);
    plain_from = i + 1;
  }
  out.append(text.substr(plain_from));
}

// Leaves the tag open: the caller adds ">" or "/>" depending on whether there are children.
void write_xml_start_tag(std::string& out, const XmlElement& element) {
  out += '<';
  out += element.name;
  for (const XmlAttribute& attribute : element.attributes) {
    out += ' ';
    out += attribute.name;
    out += "=\"";
    escape_xml_text(out, attribute.value, true);
    out += '"';
  }
}

namespace {

bool has_element_child(const XmlElement& element) {
  return std::any_of(element.children.begin(), element.children.end(),
                     [](const XmlNode& child) { return child.is_element(); });
}

void write_text_children(std::string& out, const XmlElement& element) {
  for (const XmlNode& child : element.children) escape_xml_text(out, child.text, false);
}

void write_end_tag(std::string& out, const XmlElement& element) {
  out += "</";
  out += element.name;
  out += '>';
}

}  // namespace

void write_xml_indented(std::string& out, const XmlElement& element, std::size_t depth) {
  out.append(2 * depth, ' ');
  write_xml_start_tag(out, element);
  if (element.children.empty()) {
    out += "/>\n";
    return;
  }
  out += '>';
  // Once there is an element child, text nodes beside it are not written. An element with text
  // alone stays on one line, because line breaks or indentation would become part of its text.
  if (has_element_child(element)) {
    out += '\n';
    for (const XmlNode& child : element.children) {
      if (child.is_element()) write_xml_indented(out, *child.element, depth + 1);
    }
    out.append(2 * depth, ' ');
  } else {
    write_text_children(out, element);
  }
  write_end_tag(out, element);
  out += '\n';
}

void write_xml_compact(std::string& out, const XmlElement& element) {
  write_xml_start_tag(out, element);
  if (element.children.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  if (has_element_child(element)) {
    for (const XmlNode& child : element.children) {
      if (child.is_element()) write_xml_compact(out, *child.element);
    }
  } else {
    write_text_children(out, element);
  }
  write_end_tag(out, element);
}

std::string xml_compact_text(const XmlElement& element) {
  std::string out;
  write_xml_compact(out, element);
  return out;
}

}  // namespace brevane::fdx
