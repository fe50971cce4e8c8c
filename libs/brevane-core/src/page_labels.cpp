#include "brevane/core/page_labels.hpp"

#include <algorithm>
#include <utility>

#include "brevane/core/cues.hpp"

namespace brevane::core {

std::string letter_label(std::uint64_t n) {
  std::string letters;
  while (n > 0) {
    n -= 1;
    letters += static_cast<char>('A' + n % 26);
    n /= 26;
  }
  std::reverse(letters.begin(), letters.end());
  return letters;
}

std::string letters_before_label(std::string_view label, std::uint64_t n) {
  return letter_label(n) + std::string(label);
}

std::string letters_after_label(std::string_view label, std::uint64_t n,
                                const std::set<std::string, std::less<>>& used) {
  const std::size_t dash = label.rfind('-');
  std::string base(dash == std::string_view::npos ? label : label.substr(dash + 1));
  // Each round needs one more used label, so the loop ends within |used| steps.
  while (used.contains(base + "A")) base += 'A';
  return base + letter_label(n);
}

std::string merge_page_labels(std::string_view first, std::string_view second) {
  const std::string_view start = first.substr(0, first.find('-'));
  if (start == second) return std::string(start);
  std::string merged(start);
  merged += '-';
  merged += second;
  return merged;
}

namespace {

/// True when `lock` of `element` sits at the very end of its display text,
/// `length` caching that text's length across the element's locks.
bool sits_at_end(const ScreenplayElement& element, const PageLock& lock,
                 std::optional<std::size_t>& length) {
  if (lock.offset == 0) return false;
  if (!length) length = display_text_length(element);
  return lock.offset >= *length;
}

}  // namespace

std::optional<std::vector<ScreenplayElement>> carry_page_locks(
    const std::vector<ScreenplayElement>& elements) {
  // Look first, so that the common case (nothing to move) copies nothing.
  bool any = false;
  for (std::size_t i = 0; i + 1 < elements.size() && !any; ++i) {
    std::optional<std::size_t> length;
    for (const PageLock& lock : elements[i].page_locks) {
      if (sits_at_end(elements[i], lock, length)) any = true;
    }
  }
  if (!any) return std::nullopt;

  std::vector<ScreenplayElement> carried = elements;
  std::vector<PageLock> moving;
  for (std::size_t i = 0; i < carried.size(); ++i) {
    ScreenplayElement& element = carried[i];
    // Locks coming from the element before go first, as they start earlier.
    std::vector<PageLock> locks = std::exchange(moving, {});
    const bool last = i + 1 == carried.size();
    std::optional<std::size_t> length;
    for (PageLock& lock : element.page_locks) {
      if (!last && sits_at_end(element, lock, length)) {
        lock.offset = 0;
        moving.push_back(std::move(lock));
      } else {
        locks.push_back(std::move(lock));
      }
    }
    element.page_locks = std::move(locks);
  }
  return carried;
}

}  // namespace brevane::core
