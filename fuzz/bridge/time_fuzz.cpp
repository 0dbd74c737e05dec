// Any bytes as a source's ISO 8601 time and a zone name (split at the
// first line end): the time, on the zone's clock as a product writes it
// and as the conditions file does, and the zone's label.
#include "companion/bridge/local_time.h"
#include "companion/bridge/reports/product_time.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input = zephlow::fuzz::Input(data, size);
  const std::size_t split = input.find('\n');
  const std::string stamp = input.substr(0, split);
  const std::string zone =
      split == std::string::npos ? std::string() : input.substr(split + 1);
  bridge::ZoneLabel(zone);
  const auto when = bridge::ParseIsoTime(stamp);
  if (!when) return 0;
  const bridge::LocalMoment moment = bridge::LocalMomentOrUtc(*when, zone);
  FUZZ_CHECK(moment.month >= 1 && moment.month <= 12);
  FUZZ_CHECK(moment.day >= 1 && moment.day <= 31);
  FUZZ_CHECK(moment.hour >= 0 && moment.hour <= 23);
  FUZZ_CHECK(moment.minute >= 0 && moment.minute <= 59);
  FUZZ_CHECK(!bridge::ClockText(moment.hour, moment.minute).empty());
  FUZZ_CHECK(!bridge::DateText(moment.year, moment.month, moment.day).empty());
  const std::string product = bridge::ProductTimeText(*when, zone);
  FUZZ_CHECK(!product.empty() && zephlow::fuzz::PlainText(product));
  return 0;
}
