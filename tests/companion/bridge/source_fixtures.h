// The recorded and built source answers of tests/fixtures/forecast-bridge.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

inline std::string ForecastBridgeFixture(const std::string& relative) {
  return std::string(ZEPHLOW_FORECAST_BRIDGE_FIXTURES) + "/" + relative;
}

// The whole file, or an empty text when it cannot be read.
inline std::string ForecastBridgeAnswer(const std::string& relative) {
  std::ifstream in(ForecastBridgeFixture(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}
