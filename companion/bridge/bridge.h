// The bridge: a request to a host under "bridge.invalid" (a name that can
// never resolve, so nothing leaves the machine toward it by mistake;
// settings::IsBridgeHost, the rule Zephlow shares) is answered by the
// companion itself from today's public sources, in the file format Zephlow
// reads. Each bridge host has a handler; a handler
// asks its sources through the run's SourceClient (one deadline for all
// its calls) and stores its file with StoreWorkFile.
#pragma once

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

#include "companion/bridge/source_client.h"
#include "companion/bridge/source_settings.h"
#include "companion/fetch_request.h"
#include "companion/download/transfer_outcome.h"
#include "platform/ini_snapshot.h"
#include "settings/bridge_host.h"

namespace zephlow::companion::bridge {

inline constexpr char kConditionsBridgeHost[] = "conditions.bridge.invalid";
inline constexpr char kForecastBridgeHost[] = "forecast.bridge.invalid";
inline constexpr char kInfraredBridgeHost[] = "infrared.bridge.invalid";
inline constexpr char kRadarBridgeHost[] = "radar.bridge.invalid";
inline constexpr char kCamsBridgeHost[] = "cams.bridge.invalid";
inline constexpr char kAlertsBridgeHost[] = "alerts.bridge.invalid";

// [Companion] "BridgeClock": an ISO 8601 UTC time ("2026-01-14T23:10:00Z")
// that the bridge takes as now, so the tests can replay recorded answers
// (an observation's age, the local day of the sun and moon).
inline constexpr char kKeyBridgeClock[] = "BridgeClock";

struct BridgeContext {
  SourceSettings sources;
  SourceClient* client = nullptr;
  std::string cache_dir;  // BridgeCacheDir() unless a test says otherwise
  std::time_t now = 0;
  // The settings file as the run read it at its start: a handler's own
  // keys come from here, not from the file again.
  platform::IniSnapshot settings;
};

struct BridgeResult {
  FetchOutcome outcome = FetchOutcome::kFailed;
  std::string detail;  // what was answered, or why not, for the log
};

using BridgeHandler = BridgeResult (*)(const FetchRequest& request,
                                       BridgeContext& context);

// The handler of a bridge host, or null.
BridgeHandler HandlerFor(std::string_view host);

// A failed answer: "C" when the first source asked could not be reached,
// else "X".
BridgeResult BridgeFailure(const BridgeContext& context, std::string why);

struct BridgeRun {
  FetchOutcome outcome = FetchOutcome::kFailed;
  std::string detail;
  std::string calls;  // SourceClient::CallsText
};

// One request to a bridge host, with the sources and clock from the run's
// settings `ini`, within `time_limit` in all.
BridgeRun RunBridge(const FetchRequest& request,
                    std::chrono::milliseconds time_limit,
                    const platform::IniSnapshot& ini);

}  // namespace zephlow::companion::bridge
