// The conditions request: the chosen location turned into the [Stuff] keys
// for the companion, then the wait for its answer.
#pragma once

#include <string>
#include <string_view>

#include "conditions/conditions_view.h"
#include "platform/tray_context.h"
#include "settings/companion_exchange.h"
#include "settings/context.h"
#include "settings/session.h"

namespace zephlow::conditions {

class ConditionIcons;

enum class RequestForm { kZip, kForeign, kUs };

// Zip when ZipQuery has 2 or more characters; foreign when the first "(" of
// SelectedRegion stands after its first character; US otherwise.
RequestForm ChooseRequestForm(const settings::Session& session);

// `name` as a plain file name in the work directory: "/", control
// characters and the dots it begins with become "_", so that neither "..",
// a hidden name nor a folder can come of a typed city or zip code; so do
// the blanks at either end, which the settings file would trim. The empty
// name stays empty.
std::string PlainLocalFileName(std::string_view name);

// The request of `form` for the location in `session`. For the foreign form
// SelectedCity already holds the station number. The remote file is passed
// as typed (the companion encodes the address); the local file is the city
// part made plain, followed by ".dat".
settings::Request BuildConditionsRequest(RequestForm form,
                                         const settings::Session& session,
                                         const std::string& host);

// Asks for the location's page and waits for the companion: "network" in
// the tray, status line, hourglass, [Setting] "Download" = "N", the [Stuff]
// keys, any stale "urlg.dat" removed, the companion started, then up to 30
// polls 1000 ms apart. On return FetchStatus holds the last status read
// ("" when no request was made) and DownloadedFile the local file.
void RequestConditions(settings::Context& ctx, ConditionsView& view,
                       platform::TrayContext& tray,
                       const ConditionIcons& icons);

}  // namespace zephlow::conditions
