#pragma once
// Reading pages back in tests: the texts a page draws with their positions
// and faces, and the operations of one kind.

#include <cmath>
#include <string>
#include <vector>

#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf::testing {

/// Positions are float sums made by the code and by the tests' own
/// arithmetic, which optimisers may order differently; a thousandth of a
/// point apart counts as the same place.
inline bool same_place(float a, float b) {
  return std::fabs(a - b) < 1e-3f;
}

struct DrawnText {
  float x = 0;
  float y = 0;
  std::string text;
  FontFace face;
  friend bool operator==(const DrawnText& a, const DrawnText& b) {
    return same_place(a.x, b.x) && same_place(a.y, b.y) && a.text == b.text && a.face == b.face;
  }
};

/// `ops` with every position in page space: the offsets of Translate
/// operations, kept until the RestoreState that matches the SaveState before
/// them, are added to text positions, path points and rectangles, and the
/// Translate operations themselves are left out.
inline std::vector<PdfOp> in_page_space(const std::vector<PdfOp>& ops) {
  std::vector<PdfOp> out;
  std::vector<op::Translate> saved;
  op::Translate offset;
  for (PdfOp op : ops) {
    if (std::holds_alternative<op::SaveState>(op)) {
      saved.push_back(offset);
    } else if (std::holds_alternative<op::RestoreState>(op) && !saved.empty()) {
      offset = saved.back();
      saved.pop_back();
    } else if (const auto* by = std::get_if<op::Translate>(&op)) {
      offset.x += by->x;
      offset.y += by->y;
      continue;
    } else if (auto* at = std::get_if<op::SetTextPosition>(&op)) {
      at->x += offset.x;
      at->y += offset.y;
    } else if (auto* line = std::get_if<op::Line>(&op)) {
      for (PathPoint& point : line->points) {
        point.x += offset.x;
        point.y += offset.y;
      }
    } else if (auto* box = std::get_if<op::Rectangle>(&op)) {
      box->x += offset.x;
      box->y += offset.y;
    }
    out.push_back(std::move(op));
  }
  return out;
}

/// Every ShowText of `ops` with the position and face set before it.
inline std::vector<DrawnText> drawn_texts(const std::vector<PdfOp>& ops) {
  std::vector<DrawnText> out;
  DrawnText next;
  for (const PdfOp& op : ops) {
    if (const auto* at = std::get_if<op::SetTextPosition>(&op)) {
      next.x = at->x;
      next.y = at->y;
    } else if (const auto* font = std::get_if<op::SetFont>(&op)) {
      next.face = font->face;
    } else if (const auto* show = std::get_if<op::ShowText>(&op)) {
      next.text = show->text;
      out.push_back(next);
    }
  }
  return out;
}

/// The drawn texts alone, in order.
inline std::vector<std::string> texts_of(const std::vector<PdfOp>& ops) {
  std::vector<std::string> out;
  for (const DrawnText& drawn : drawn_texts(ops)) out.push_back(drawn.text);
  return out;
}

template <class T>
std::vector<T> all_of(const std::vector<PdfOp>& ops) {
  std::vector<T> found;
  for (const PdfOp& op : ops) {
    if (const T* item = std::get_if<T>(&op)) found.push_back(*item);
  }
  return found;
}

/// The rectangles with their corners and sizes rounded to a thousandth of a
/// point, for comparing drawn boxes with expected ones (see `same_place`).
inline std::vector<op::Rectangle> rounded(std::vector<op::Rectangle> boxes) {
  const auto round = [](float& value) { value = std::round(value * 1000.0f) / 1000.0f; };
  for (op::Rectangle& box : boxes) {
    round(box.x);
    round(box.y);
    round(box.width);
    round(box.height);
  }
  return boxes;
}

}  // namespace brevane::pdf::testing
