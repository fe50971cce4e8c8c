#include "brevane/fdx/xml_reader.hpp"
#include "brevane/core/unicode_text.hpp"

#include <charconv>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace brevane::fdx {
namespace {

// The byte length of the Unicode White_Space character at `pos`, or 0.
std::size_t white_space_length(std::string_view s, std::size_t pos) {
  const auto byte = [&](std::size_t i) {
    return pos + i < s.size() ? static_cast<unsigned char>(s[pos + i]) : 0u;
  };
  const unsigned b0 = byte(0);
  if ((b0 >= 0x09 && b0 <= 0x0D) || b0 == 0x20) return 1;
  if (b0 == 0xC2) return byte(1) == 0x85 || byte(1) == 0xA0 ? 2 : 0;
  if (b0 == 0xE1) return byte(1) == 0x9A && byte(2) == 0x80 ? 3 : 0;
  if (b0 == 0xE2 && byte(1) == 0x80) {
    const unsigned b2 = byte(2);
    return (b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF ? 3 : 0;
  }
  if (b0 == 0xE2) return byte(1) == 0x81 && byte(2) == 0x9F ? 3 : 0;
  if (b0 == 0xE3) return byte(1) == 0x80 && byte(2) == 0x80 ? 3 : 0;
  return 0;
}

// The code point of a numeric reference's digits ("+" allowed once), or
// none when they are not a Unicode scalar value in 32 bits.
std::optional<std::uint32_t> reference_code_point(std::string_view digits, int base) {
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

// Appends `raw` with its references replaced; the failure message, or an
// empty view.
std::string_view decode_entities(std::string_view raw, std::string& out) {
  std::size_t amp = raw.find('&');
  if (amp == std::string_view::npos) {
    out.append(raw);
    return {};
  }
  std::size_t from = 0;
  while (amp != std::string_view::npos) {
    out.append(raw.substr(from, amp - from));
    const std::size_t semicolon = raw.find(';', amp + 1);
    if (semicolon == std::string_view::npos) return "unterminated entity";
    const std::string_view name = raw.substr(amp + 1, semicolon - amp - 1);
    if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "amp") {
      out += '&';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else {
      std::optional<std::uint32_t> code;
      if (name.size() >= 2 && name[0] == '#' && (name[1] == 'x' || name[1] == 'X')) {
        code = reference_code_point(name.substr(2), 16);
      } else if (!name.empty() && name[0] == '#') {
        code = reference_code_point(name.substr(1), 10);
      }
      if (!code) return "unknown entity";
      core::append_utf8(out, *code);
    }
    from = semicolon + 1;
    amp = raw.find('&', from);
  }
  out.append(raw.substr(from));
  return {};
}

class Reader {
 public:
  explicit Reader(std::string_view text, std::string_view deferred = {})
      : s_(text), deferred_name_(deferred) {}

  // The inside of the element the children were left out of; empty when
  // there was none.
  std::string_view deferred() const { return deferred_; }

  // Reads the elements of `s_` one after another, passing each over with
  // the offset just past it; text, comments, CDATA and processing
  // instructions between them are skipped.
  core::Result<void, XmlError> each_element(
      const std::function<void(XmlElement&, std::size_t)>& take) {
    for (;;) {
      const std::size_t next = s_.find('<', pos_);
      if (next == std::string_view::npos) return {};
      pos_ = next;
      if (at("<!--")) {
        if (!skip_to("-->", "unclosed comment")) return fail();
      } else if (at("<![CDATA[")) {
        if (!skip_to("]]>", "unclosed CDATA")) return fail();
      } else if (at("<?")) {
        if (!skip_to("?>", "unclosed processing instruction")) return fail();
      } else {
        std::unique_ptr<XmlElement> element = read_tree();
        if (!element) return fail();
        take(*element, pos_);
      }
    }
  }

  core::Result<XmlElement, XmlError> document() {
    if (!skip_misc()) return fail();
    if (pos_ >= s_.size() || s_[pos_] != '<') return fail_at("expected the root element", pos_);
    std::unique_ptr<XmlElement> root = read_tree();
    if (!root) return fail();
    if (!skip_misc()) return fail();
    if (pos_ < s_.size()) return fail_at("unexpected content after the root element", pos_);
    return std::move(*root);
  }

 private:
  struct Open {
    std::unique_ptr<XmlElement> element;
    std::string pending;
  };

  core::Failure<XmlError> fail() { return core::fail(std::move(error_)); }
  core::Failure<XmlError> fail_at(std::string_view message, std::size_t offset) {
    error_ = {std::string(message), offset};
    return fail();
  }
  bool error(std::string_view message, std::size_t offset) {
    error_ = {std::string(message), offset};
    return false;
  }

  bool at(std::string_view marker) const { return s_.substr(pos_, marker.size()) == marker; }

  void skip_white_space() {
    for (;;) {
      // Indentation is spaces, tabs and line breaks: stepped over here before
      // the full White_Space test.
      while (pos_ < s_.size() &&
             (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\t' || s_[pos_] == '\r')) {
        ++pos_;
      }
      const std::size_t n = white_space_length(s_, pos_);
      if (n == 0) return;
      pos_ += n;
    }
  }

  // Skips from the "<" at `pos_` past `end_marker`, or fails with `message`.
  bool skip_to(std::string_view end_marker, std::string_view message) {
    const std::size_t end = s_.find(end_marker, pos_);
    if (end == std::string_view::npos) return error(message, pos_);
    pos_ = end + end_marker.size();
    return true;
  }

  bool skip_misc() {
    for (;;) {
      skip_white_space();
      if (s_.size() - pos_ < 2) return true;
      if (at("<?")) {
        if (!skip_to("?>", "unclosed processing instruction")) return false;
      } else if (at("<!--")) {
        if (!skip_to("-->", "unclosed comment")) return false;
      } else if (at("<!DOCTYPE")) {
        if (!skip_to(">", "unclosed DOCTYPE")) return false;
      } else {
        return true;
      }
    }
  }

  // A name also ends at a control character: XML names cannot hold one, and
  // the writer leaves control characters out, so a name keeping one would be
  // written back as something no reader accepts.
  std::string_view read_name() {
    const std::size_t start = pos_;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      const auto byte = static_cast<unsigned char>(c);
      // Below 0x80 the only White_Space left is the space itself.
      if (c == '/' || c == '=' || c == '>' || byte < 0x20 || c == 0x7F || c == ' ' ||
          (byte >= 0x80 && white_space_length(s_, pos_))) {
        break;
      }
      ++pos_;
    }
    return s_.substr(start, pos_ - start);
  }

  // Reads a start tag at "<"; sets `empty` for "/>". Null on failure.
  std::unique_ptr<XmlElement> read_start_tag(bool& empty) {
    ++pos_;
    std::string_view name = read_name();
    if (name.empty()) return error("expected a name", pos_), nullptr;
    auto element = std::make_unique<XmlElement>();
    element->name = std::string(name);
    for (;;) {
      skip_white_space();
      if (at("/>")) {
        pos_ += 2;
        empty = true;
        return element;
      }
      if (at(">")) {
        ++pos_;
        empty = false;
        return element;
      }
      std::string_view attribute = read_name();
      if (attribute.empty()) return error("expected a name", pos_), nullptr;
      skip_white_space();
      if (!at("=")) return error("expected '=' after an attribute name", pos_), nullptr;
      ++pos_;
      skip_white_space();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) {
        return error("expected a quoted attribute value", pos_), nullptr;
      }
      const char quote = s_[pos_++];
      const std::size_t close = s_.find(quote, pos_);
      if (close == std::string_view::npos) return error("unclosed attribute value", pos_), nullptr;
      XmlAttribute read{std::string(attribute), {}};
      if (std::string_view fault = decode_entities(s_.substr(pos_, close - pos_), read.value);
          !fault.empty()) {
        return error(fault, pos_), nullptr;
      }
      element->attributes.push_back(std::move(read));
      pos_ = close + 1;
    }
  }

  void end_text(Open& open) const {
    if (open.pending.empty()) return;
    if (open.element.get() == deferring_) {
      open.pending.clear();
      return;
    }
    open.element->children.push_back(XmlNode{nullptr, std::move(open.pending)});
    open.pending.clear();
  }

  // Reads the element at `pos_` and everything inside it with an explicit
  // stack of open elements. Null on failure.
  std::unique_ptr<XmlElement> read_tree() {
    bool empty = false;
    std::unique_ptr<XmlElement> root = read_start_tag(empty);
    if (!root || empty) return root;
    std::vector<Open> open;
    open.push_back({std::move(root), {}});
    for (;;) {
      Open& top = open.back();
      if (pos_ >= s_.size()) return error("unclosed element", s_.size()), nullptr;
      if (at("</")) {
        end_text(top);
        const std::size_t close = pos_;
        pos_ += 2;
        if (read_name() != top.element->name) {
          return error("closing tag does not match", pos_), nullptr;
        }
        skip_white_space();
        if (!at(">")) return error("expected '>'", pos_), nullptr;
        ++pos_;
        if (top.element.get() == deferring_) {
          deferred_ = s_.substr(deferred_start_, close - deferred_start_);
          deferring_ = nullptr;
        }
        std::unique_ptr<XmlElement> done = std::move(top.element);
        open.pop_back();
        if (open.empty()) return done;
        // A child of the deferred element is read, so that the text is known
        // to be well formed, and let go.
        if (open.back().element.get() == deferring_) continue;
        open.back().element->children.push_back(XmlNode{std::move(done), {}});
      } else if (at("<!--")) {
        if (!skip_to("-->", "unclosed comment")) return nullptr;
      } else if (at("<![CDATA[")) {
        const std::size_t end = s_.find("]]>", pos_ + 9);
        if (end == std::string_view::npos) return error("unclosed CDATA", pos_), nullptr;
        top.pending.append(s_.substr(pos_ + 9, end - pos_ - 9));
        pos_ = end + 3;
      } else if (at("<?")) {
        if (!skip_to("?>", "unclosed processing instruction")) return nullptr;
      } else if (at("<")) {
        end_text(top);
        if (open.size() >= max_xml_depth) return error(too_deep_message, pos_), nullptr;
        std::unique_ptr<XmlElement> child = read_start_tag(empty);
        if (!child) return nullptr;
        if (empty) {
          if (top.element.get() != deferring_) {
            top.element->children.push_back(XmlNode{std::move(child), {}});
          }
        } else {
          if (open.size() == 1 && !deferred_taken_ && !deferred_name_.empty() &&
              child->name == deferred_name_) {
            deferred_taken_ = true;
            deferring_ = child.get();
            deferred_start_ = pos_;
          }
          open.push_back({std::move(child), {}});
        }
      } else {
        const std::size_t start = pos_;
        std::size_t end = s_.find('<', pos_);
        if (end == std::string_view::npos) end = s_.size();
        if (std::string_view fault = decode_entities(s_.substr(start, end - start), top.pending);
            !fault.empty()) {
          return error(fault, start), nullptr;
        }
        pos_ = end;
      }
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  XmlError error_;
  // The root's first child of this name is read without keeping its
  // children; `deferred_` is then its inside.
  std::string_view deferred_name_;
  bool deferred_taken_ = false;
  const XmlElement* deferring_ = nullptr;
  std::size_t deferred_start_ = 0;
  std::string_view deferred_;
};

}  // namespace

core::Result<XmlElement, XmlError> parse_xml_document(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return Reader(text).document();
}

core::Result<XmlElement, XmlError> parse_xml_document_deferring(std::string_view text,
                                                                std::string_view name,
                                                                std::string_view& inside) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Reader reader(text, name);
  auto root = reader.document();
  inside = root ? reader.deferred() : std::string_view();
  return root;
}

core::Result<void, XmlError> read_xml_elements(
    std::string_view inside, const std::function<void(XmlElement&, std::size_t)>& take) {
  return Reader(inside).each_element(take);
}

}  // namespace brevane::fdx
