// The Get Stats place last shown, kept between runs so that start-up can
// fetch it again ("Start with the last place I chose"). It is kept in
// <state dir>/last-place.json as {"version": 1, "caption": "..."}, the
// caption as the menu shows it.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace zephlow::shell {

inline constexpr char kLastPlaceFile[] = "last-place.json";

// Nothing when `state_dir` is empty, the file is missing, or it is not a
// file of this version.
std::optional<QString> ReadLastPlace(const std::string& state_dir);

// Through a temporary file and a rename; the folder is made when missing.
// False when it could not be written (or `state_dir` is empty).
bool WriteLastPlace(const std::string& state_dir, const QString& caption);

}  // namespace zephlow::shell
