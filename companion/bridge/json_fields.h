// Reading the sources' JSON without exceptions: a field that is missing,
// null or of another type reads as nothing, the way the services leave out
// or null what a sensor did not report.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

using Json = nlohmann::json;

// The parsed document, or a discarded value (is_discarded()) when `text`
// is not JSON.
Json ParseJson(std::string_view text);

// The member `key` of `object`; null when `object` is no object or has no
// such member.
const Json* Field(const Json& object, std::string_view key);

// A number member (an integer or a float).
std::optional<double> NumberField(const Json& object, std::string_view key);

// A string member.
std::optional<std::string> TextField(const Json& object, std::string_view key);

}  // namespace zephlow::companion::bridge
