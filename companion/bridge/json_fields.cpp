/*
 * Reads JSON so that bad text, a missing member or a wrong type ends in an empty result and not in
 * an exception.
 */
#include "companion/bridge/json_fields.h"

namespace zephlow::companion::bridge {

Json ParseJson(std::string_view text) {
  return Json::parse(text.begin(), text.end(), nullptr,
                     /*allow_exceptions=*/false);
}

const Json* Field(const Json& object, std::string_view key) {
  // A discarded document is no object either, so callers can pass on what ParseJson returns
  // unchecked.
  if (!object.is_object()) return nullptr;
  const auto found = object.find(std::string(key));
  // The pointer leads into `object` and must not outlive it.
  return found == object.end() ? nullptr : &*found;
}

std::optional<double> NumberField(const Json& object, std::string_view key) {
  const Json* value = Field(object, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::optional<std::string> TextField(const Json& object, std::string_view key) {
  const Json* value = Field(object, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace zephlow::companion::bridge
