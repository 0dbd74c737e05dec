#include "companion/bridge/bridge.h"

#include <array>

#include "companion/bridge/conditions/conditions_answer.h"
#include "companion/bridge/days/days_answer.h"
#include "companion/bridge/reports/forecast_answer.h"
#include "companion/bridge/images/image_answer.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/places/point_cache.h"
#include "companion/companion_keys.h"
#include "platform/private_profile.h"
#include "settings/keys.h"

namespace zephlow::companion::bridge {
namespace {

struct Route {
  std::string_view host;
  BridgeHandler handler;
};

// One line a bridge host.
constexpr std::array<Route, 6> kRoutes = {{
    {kConditionsBridgeHost, &AnswerConditions},
    {kForecastBridgeHost, &AnswerForecast},
    {kInfraredBridgeHost, &AnswerInfraredImage},
    {kRadarBridgeHost, &AnswerRadarImage},
    {kCamsBridgeHost, &AnswerCam},
    {kDaysBridgeHost, &AnswerDays},
}};

std::time_t BridgeNow() {
  const std::string clock = platform::ReadIniValue(
      kSectionCompanion, kKeyBridgeClock, settings::kIniFile);
  if (!clock.empty()) {
    if (const auto when = ParseIsoTime(clock)) return *when;
  }
  return std::time(nullptr);
}

}  // namespace

std::string BridgeHostName(std::string_view host) {
  while (!host.empty() && (host.front() == ' ' || host.front() == '\t')) {
    host.remove_prefix(1);
  }
  if (const std::size_t mark = host.find("://");
      mark != std::string_view::npos) {
    host.remove_prefix(mark + 3);
  }
  host = host.substr(0, host.find_first_of("/:? \t"));
  std::string name(host);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  while (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

bool IsBridgeHost(std::string_view host) {
  const std::string name = BridgeHostName(host);
  return name.size() > kBridgeDomain.size() &&
         name.compare(name.size() - kBridgeDomain.size(), kBridgeDomain.size(),
                      kBridgeDomain) == 0 &&
         name[name.size() - kBridgeDomain.size() - 1] == '.';
}

BridgeHandler HandlerFor(std::string_view host) {
  const std::string name = BridgeHostName(host);
  for (const Route& route : kRoutes) {
    if (route.host == name) return route.handler;
  }
  return nullptr;
}

BridgeResult BridgeFailure(const BridgeContext& context, std::string why) {
  BridgeResult result;
  result.outcome = context.client != nullptr ? context.client->FailureOutcome()
                                             : FetchOutcome::kFailed;
  result.detail = std::move(why);
  return result;
}

BridgeRun RunBridge(const FetchRequest& request,
                    std::chrono::milliseconds time_limit) {
  SourceSettings sources = ReadSourceSettings();
  SourceClient client(sources.user_agent,
                      SourceClient::Clock::now() + time_limit);
  BridgeContext context;
  context.sources = std::move(sources);
  context.client = &client;
  context.cache_dir = BridgeCacheDir();
  context.now = BridgeNow();

  BridgeRun run;
  if (const BridgeHandler handler = HandlerFor(request.host)) {
    const BridgeResult result = handler(request, context);
    run.outcome = result.outcome;
    run.detail = result.detail;
  } else {
    run.outcome = FetchOutcome::kFailed;
    run.detail = "no bridge for " + BridgeHostName(request.host);
  }
  run.calls = client.CallsText();
  return run;
}

}  // namespace zephlow::companion::bridge
