// Which public image answers each of Zephlow's image requests on the
// bridge. The program asks for the files of its image windows by their old
// names; the bridge knows them by remote file name alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

// The [Sources] keys of the image services and their public defaults.
inline constexpr char kSourceGoesImages[] = "GoesImages";
inline constexpr char kDefaultGoesImages[] = "https://cdn.star.nesdis.noaa.gov";
inline constexpr char kSourceRadarImages[] = "RadarImages";
inline constexpr char kDefaultRadarImages[] = "https://radar.weather.gov";

enum class ImageHost { kInfrared, kRadar };

struct ImageSource {
  const char* source_key;  // kSourceGoesImages or kSourceRadarImages
  const char* path;        // after the source's base address
};

// "sat_ir_us.gif" on the infrared host: the latest GOES-East CONUS
// clean-longwave infrared (band 13) JPEG in 1250 x 750. "MDR.GIF" on the
// radar host: the national RIDGE mosaic; "MDRTOPO.GIF": the large national
// mosaic, since no mosaic over terrain is published any more. Any other
// file: nothing.
std::optional<ImageSource> ImageSourceFor(ImageHost host,
                                          std::string_view remote_file);

}  // namespace zephlow::companion::bridge
