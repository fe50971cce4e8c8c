#pragma once
/// The XML tree the FDX code reads, builds and writes: elements owning their
/// attributes and children, text runs, a handful of patching operations and
/// the two writers (indented for whole FDX files, compact for the XML texts
/// kept in documents).
///
/// Texts are UTF-8 and held unescaped; names are compared as exact bytes.
/// There are no namespaces, document types or declarations here: a file's
/// declaration line is written by its exporter in front of the tree.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::fdx {

struct XmlElement;

/// One attribute; the value is unescaped.
struct XmlAttribute {
  std::string name;
  std::string value;

  friend bool operator==(const XmlAttribute&, const XmlAttribute&) = default;
};

/// A child of an element: an owned element, or a text run when `element` is
/// null.
struct XmlNode {
  std::unique_ptr<XmlElement> element;
  std::string text;

  /// True for an element child.
  bool is_element() const { return element != nullptr; }
};

/// One element with everything below it. Copied only through
/// `clone_xml_element`, so no two trees share a node.
struct XmlElement {
  std::string name;
  /// In document order; names may repeat.
  std::vector<XmlAttribute> attributes;
  /// In document order.
  std::vector<XmlNode> children;
};

/// The value of the first attribute named `name`, or none.
std::optional<std::string_view> xml_attribute(const XmlElement& element, std::string_view name);

/// The first child element named `name`, or null.
const XmlElement* xml_child(const XmlElement& element, std::string_view name);

/// Gives the first attribute named `name` the value, keeping its place, or
/// appends a new attribute after all others.
void set_xml_attribute(XmlElement& element, std::string_view name, std::string_view value);

/// `set_xml_attribute` taking an already built value.
void set_xml_attribute_owned(XmlElement& element, std::string_view name, std::string&& value);

/// Removes every attribute named `name`; the others keep their order.
void remove_xml_attribute(XmlElement& element, std::string_view name);

/// Replaces all children with exactly one text child (also when empty).
void set_xml_text(XmlElement& element, std::string_view text);

/// A deep copy of the element and its whole subtree.
XmlElement clone_xml_element(const XmlElement& element);

/// Advances `at` over `end` to the next attribute whose name is none of
/// Style, Color and Background and answers a copy of it, or none at the end.
std::optional<XmlAttribute> next_text_attribute(std::vector<XmlAttribute>::const_iterator& at,
                                                std::vector<XmlAttribute>::const_iterator end);

/// Appends `text` escaped for text content, or for an attribute value when
/// `in_attribute`: & < > and CR always, " tab and LF in attributes only.
void escape_xml_text(std::string& out, std::string_view text, bool in_attribute);

/// Appends "<name" and the attributes, without the closing ">" or "/>".
void write_xml_start_tag(std::string& out, const XmlElement& element);

/// Appends the element in indented form at nesting level `depth`: two spaces
/// per level, one line per element, an element of text children on one line;
/// text beside element children is left out.
void write_xml_indented(std::string& out, const XmlElement& element, std::size_t depth);

/// Appends the element with no added white space at all; text beside
/// element children is left out.
void write_xml_compact(std::string& out, const XmlElement& element);

/// `write_xml_compact` into a new text.
std::string xml_compact_text(const XmlElement& element);

}  // namespace brevane::fdx
