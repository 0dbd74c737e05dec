// Any bytes as a state's zone collection and as our cache entry of one:
// only usable ids and offices come out, and an entry written reads back
// the same.
#include "companion/bridge/reports/forecast_zones.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

namespace {

// A fixed clock, so that the same input takes the same path in each run.
constexpr std::time_t kNow = 1768432200;

void CheckZones(const std::vector<bridge::ForecastZone>& zones) {
  for (std::size_t i = 0; i < zones.size(); ++i) {
    FUZZ_CHECK(bridge::IsZoneId(zones[i].id));
    FUZZ_CHECK(!zones[i].offices.empty());
    for (const std::string& office : zones[i].offices) {
      FUZZ_CHECK(bridge::IsOfficeId(office));
    }
    // Strictly rising ids mean both sorted and free of duplicates.
    if (i > 0) FUZZ_CHECK(zones[i - 1].id < zones[i].id);
  }
  // The results are dropped: these two calls are here to show that no list passing the checks
  // above makes them crash.
  bridge::OfficesOf(zones);
  bridge::MainTimeZone(zones);
}

// Compares id, offices and time zone in order. The zone's remaining text, such as "Orange County",
// is not compared, so a difference there goes unnoticed.
bool Same(const std::vector<bridge::ForecastZone>& a,
          const std::vector<bridge::ForecastZone>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].offices != b[i].offices ||
        a[i].time_zone != b[i].time_zone) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string body = zephlow::fuzz::Input(data, size);
  for (const char* state : {"CA", "OR", "HI"}) {
    if (const auto zones = bridge::ReadForecastZones(body, state)) {
      CheckZones(*zones);
      for (const auto& zone : *zones) FUZZ_CHECK(zone.id.compare(0, 2, state) == 0);
      // An empty collection is not sent round, since a cache entry that reads back must hold at
      // least one zone, as checked further down.
      if (!zones->empty()) {
        // The entry is written as if 60 seconds before kNow, so it is read back as a recent one.
        const auto back = bridge::ReadZonesCacheText(
            bridge::ZonesCacheText(*zones, kNow - 60), kNow);
        FUZZ_CHECK(back && Same(*back, *zones));
      }
    }
  }
  if (const auto cached = bridge::ReadZonesCacheText(body, kNow)) {
    FUZZ_CHECK(!cached->empty());
    CheckZones(*cached);
  }
  return 0;
}
