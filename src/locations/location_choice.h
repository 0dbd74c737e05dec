// What confirming the location dialog does to the location state, before
// the refresh runs. Pure, so the three paths are tested without a screen.
#pragma once

#include <string>

#include "settings/session.h"

namespace zephlow::locations {

// Fewer than 2 characters in the zip box: the city path. ZipQuery <- empty,
// SelectedCity <- what the city list shows (its edit text too, such as
// "Click here -->"), SelectedRegion as the last state pick left it.
// Otherwise the zip path: ZipQuery and SelectedCity <- the zip text as
// typed (any characters), SelectedRegion <- ".".
void ApplyLocationChoice(const std::string& zip_text,
                         const std::string& city_text,
                         settings::Session& session);

}  // namespace zephlow::locations
