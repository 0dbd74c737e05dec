/*
 * Runs one bridge request from settings to outcome. RunBridge fixes the deadline, builds the
 * client and the context, and hands both to the handler that HandlerFor finds in a constant table.
 * Handlers report failure through BridgeFailure, which lets the client choose the outcome, and the
 * client's record of calls is added at the end.
 */
#include "companion/bridge/bridge.h"

#include <algorithm>
#include <array>

#include "companion/bridge/alerts/alerts_answer.h"
#include "companion/bridge/conditions/conditions_answer.h"
#include "companion/bridge/days/days_answer.h"
#include "companion/bridge/reports/forecast_answer.h"
#include "companion/bridge/images/image_answer.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/places/point_cache.h"
#include "companion/companion_keys.h"

namespace zephlow::companion::bridge {
namespace {

// A new bridge host needs a line in the table and a larger array size.
struct Route {
  std::string_view host;
  BridgeHandler handler;
};

// One line a bridge host.
constexpr std::array<Route, 7> kRoutes = {{
    {kConditionsBridgeHost, &AnswerConditions},
    {kForecastBridgeHost, &AnswerForecast},
    {kInfraredBridgeHost, &AnswerInfraredImage},
    {kRadarBridgeHost, &AnswerRadarImage},
    {kCamsBridgeHost, &AnswerCam},
    {kAlertsBridgeHost, &AnswerAlerts},
    {kDaysBridgeHost, &AnswerDays},
}};

// An unset clock, or one that cannot be parsed, falls back to the system's time.
std::time_t BridgeNow(const platform::IniSnapshot& ini) {
  const std::string clock = ini.Value(kSectionCompanion, kKeyBridgeClock);
  if (!clock.empty()) {
    if (const auto when = ParseIsoTime(clock)) return *when;
  }
  return std::time(nullptr);
}

}  // namespace

BridgeHandler HandlerFor(std::string_view host) {
  // The table is compared with the name as BridgeHostName returns it, so its hosts must be spelled
  // in that form.
  const std::string name = settings::BridgeHostName(host);
  for (const Route& route : kRoutes) {
    if (route.host == name) return route.handler;
  }
  return nullptr;
}

BridgeResult BridgeFailure(const BridgeContext& context, std::string why) {
  BridgeResult result;
  // A context without a client gives a plain kFailed.
  result.outcome = context.client != nullptr ? context.client->FailureOutcome()
                                             : FetchOutcome::kFailed;
  result.detail = std::move(why);
  return result;
}

BridgeRun RunBridge(const FetchRequest& request,
                    std::chrono::milliseconds time_limit,
                    const platform::IniSnapshot& ini) {
  if (settings::BridgeHostName(request.host) == kAlertsBridgeHost) {
    // The cap only lowers the limit: 60 seconds become 20, while 10 stay 10. It has to come before
    // the client is built, because the deadline is fixed there. The explicit type lets std::min
    // compare seconds with milliseconds.
    time_limit = std::min<std::chrono::milliseconds>(time_limit,
                                                     kAlertsTimeLimit);
  }
  SourceSettings sources = ReadSourceSettings(ini);
  // Built before `sources` is moved into the context, as it reads the user agent from there.
  SourceClient client(sources.user_agent,
                      SourceClient::Clock::now() + time_limit);
  BridgeContext context;
  context.sources = std::move(sources);
  // The client lives on this stack frame, so a handler must not keep the pointer after it returns.
  context.client = &client;
  context.cache_dir = BridgeCacheDir();
  // Read once, so the whole run judges ages and local days by the same moment.
  context.now = BridgeNow(ini);
  context.settings = ini;

  BridgeRun run;
  if (const BridgeHandler handler = HandlerFor(request.host)) {
    const BridgeResult result = handler(request, context);
    run.outcome = result.outcome;
    run.detail = result.detail;
  } else {
    run.outcome = FetchOutcome::kFailed;
    run.detail = "no bridge for " + settings::BridgeHostName(request.host);
  }
  // Taken after the handler has run, and on failure too, so the log can show which calls led to
  // it.
  run.calls = client.CallsText();
  return run;
}

}  // namespace zephlow::companion::bridge
