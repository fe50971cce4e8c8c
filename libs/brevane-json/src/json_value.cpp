/*
 * Keeps the members of an object sorted by key with no key twice, so that lookup and insertion can
 * use a binary search. normalize_object_members brings a list in any order into that state; find
 * and insert_or_assign rely on it. Equality compares the sorted lists, so the order in which keys
 * were written plays no part.
 */
#include "brevane/json/json_value.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace brevane::json {

namespace {

bool key_less(const JsonMember& member, std::string_view key) {
  return member.key.view() < key;
}

template <class Members>
auto find_member(Members& members, std::string_view key) {
  // lower_bound gives the first key not less than the one sought, which may be a larger neighbour,
  // hence the equality test after it.
  auto it = std::lower_bound(members.begin(), members.end(), key, key_less);
  return (it != members.end() && it->key == key) ? it : members.end();
}

// Doubles compare by value and sign so that a round trip that loses the sign
// of -0.0 is caught; NaN (never produced by the parser) equals NaN.
bool same_double(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

void JsonString::assign_copy(std::string_view text) {
  if (text.size() <= inline_capacity) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
    set_inline_size(text.size());
    return;
  }
  // Checked before the allocation, so the throw leaks nothing.
  if (text.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("JsonString");
  char* bytes = static_cast<char*>(::operator new(text.size()));
  std::memcpy(bytes, text.data(), text.size());
  set_far(bytes, text.size(), owned);
}

std::ostream& operator<<(std::ostream& stream, const JsonString& text) {
  return stream << text.view();
}

const JsonValue* JsonObject::find(std::string_view key) const {
  auto it = find_member(members, key);
  return it == members.end() ? nullptr : &it->value;
}

JsonValue* JsonObject::find(std::string_view key) {
  auto it = find_member(members, key);
  return it == members.end() ? nullptr : &it->value;
}

JsonValue& JsonObject::insert_or_assign(std::string_view key, JsonValue value) {
  auto it = std::lower_bound(members.begin(), members.end(), key, key_less);
  if (it != members.end() && it->key == key) {
    it->value = std::move(value);
    return it->value;
  }
  // Inserting at the lower bound keeps the order: "b" goes between "a" and "c".
  it = members.insert(it, JsonMember{JsonString(key), std::move(value)});
  return it->value;
}

bool operator==(const JsonObject& a, const JsonObject& b) {
  return a.members == b.members;
}

bool operator==(const JsonMember& a, const JsonMember& b) {
  return a.key == b.key && a.value == b.value;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
  if (a.data.index() != b.data.index()) return false;
  // The kinds are equal by now, so b holds a double too and its pointer is not null.
  if (const double* x = a.as_double()) return same_double(*x, *b.as_double());
  return a.data == b.data;
}

void normalize_object_members(JsonList<JsonMember>& members) {
  auto by_key = [](const JsonMember& x, const JsonMember& y) { return x.key < y.key; };
  // Writers emit sorted keys, so most objects need no sort at all.
  bool strictly_sorted = true;
  for (std::size_t i = 1; i < members.size(); ++i) {
    // Equal neighbours fail this test as well, so a list with repeated keys cannot take the early
    // return.
    if (!(members[i - 1].key < members[i].key)) {
      strictly_sorted = false;
      break;
    }
  }
  if (strictly_sorted) return;
  // Must be stable: b1 a2 b3 b4 becomes a2 b1 b3 b4, and the loop below then keeps a2 b4.
  std::stable_sort(members.begin(), members.end(), by_key);
  // Equal keys now sit together in text order; keep the last of each run.
  std::size_t out = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i + 1 < members.size() && members[i + 1].key == members[i].key) continue;
    if (out != i) members[out] = std::move(members[i]);
    ++out;
  }
  members.resize(out);
}

}  // namespace brevane::json
