/*
 * Fills a record from a JSON object by key, or from an array by position, and splits an enum value
 * into its name and payload. Both record paths walk the same table of fields, whose entries carry
 * a key, a presence and a reader. Reading stops at the first failure, so the readers of earlier
 * fields have already run by then.
 */
#include "brevane/json/json_record.hpp"

namespace brevane::json {

namespace {

// Which declared fields were given. Records rarely have more than a few dozen
// fields, so the flags live on the stack unless a record is unusually wide.
class SeenFields {
 public:
  // Whether the vector is empty later tells which store is in use: 64 fields stay in the array, 65
  // move to the vector. The count must therefore be fixed here, and indexes must stay below it.
  explicit SeenFields(std::size_t count) {
    if (count > sizeof small_) large_.resize(count, false);
  }
  void mark(std::size_t i) {
    if (large_.empty()) {
      small_[i] = true;
    } else {
      large_[i] = true;
    }
  }
  bool seen(std::size_t i) const { return large_.empty() ? small_[i] : large_[i]; }

 private:
  bool small_[64] = {};
  std::vector<bool> large_;
};

ReadResult read_from_object(const JsonObject& object, std::span<const Field> fields,
                            const RecordForm& form) {
  SeenFields seen(fields.size());
  // Members kept from an earlier read are dropped before the first new one is added.
  if (form.extra_fields != nullptr) form.extra_fields->members.clear();
  for (const JsonMember& member : object) {
    std::size_t i = 0;
    while (i < fields.size() && fields[i].key != member.key) ++i;
    if (i == fields.size()) {
      // Members arrive in ascending key order, so appending keeps the order.
      if (form.extra_fields != nullptr) form.extra_fields->members.push_back(member);
      continue;
    }
    if (ReadResult result = fields[i].read(member.value); !result) return result;
    // A member holding null also counts as given; it is up to the field's reader to accept or
    // refuse it.
    seen.mark(i);
  }
  // Missing fields are looked for only after every member has been read, so a bad value is
  // reported ahead of a missing field. Of several missing fields, the first in table order is
  // named.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].presence == Field::required && !seen.seen(i)) {
      return missing_field(fields[i].key);
    }
  }
  return {};
}

ReadResult read_from_array(const JsonArray& array, std::string_view name,
                           std::span<const Field> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i < array.size()) {
      if (ReadResult result = fields[i].read(array[i]); !result) return result;
    } else if (fields[i].presence == Field::required) {
      // With three required fields and two items, the third field fails as "invalid length 2",
      // since `i` equals the array's size at the first absent item. Absent fields that are not
      // required are passed over.
      return invalid_length(i, "struct " + std::string(name) + " with " +
                                   std::to_string(fields.size()) + " elements");
    }
  }
  if (array.size() > fields.size()) return invalid_length(array.size(), "fewer elements in array");
  return {};
}

}  // namespace

ReadResult read_record(const JsonValue& json, std::string_view name, std::span<const Field> fields,
                       const RecordForm& form) {
  if (const JsonObject* object = json.as_object()) return read_from_object(*object, fields, form);
  if (form.accepts_array) {
    if (const JsonArray* array = json.as_array()) return read_from_array(*array, name, fields);
  }
  // An array also ends up here when the form does not accept arrays.
  return invalid_type(json, "struct " + std::string(name));
}

// A plain string is a variant without payload, marked by a null pointer. For {"a": 1} the tag
// carries the name "a" and a pointer to the 1 inside `json`, so the tree must outlive the tag.
core::Result<VariantTag> read_variant_tag(const JsonValue& json) {
  if (const JsonString* name = json.as_string()) return VariantTag{*name, nullptr};
  if (const JsonObject* object = json.as_object()) {
    if (object->size() != 1) return invalid_value(json, "map with a single key");
    const JsonMember& only = object->members.front();
    return VariantTag{only.key, &only.value};
  }
  return invalid_type(json, "string or map");
}

// A unit variant may be written as "a" or as {"a": null}; any other payload is refused.
ReadResult check_unit_payload(const VariantTag& tag) {
  if (tag.payload != nullptr && !tag.payload->is_null()) return invalid_type(*tag.payload, "unit");
  return {};
}

}  // namespace brevane::json
