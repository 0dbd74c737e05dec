// Which public image answers each of Zephlow's image requests on the
// bridge. The program asks for the files of its image windows by their old
// names; the bridge knows them by remote file name alone.
#pragma once

#include <optional>
#include <string_view>

namespace zephlow::companion::bridge {

enum class ImageHost { kInfrared, kRadar };

// NESDIS STAR's GOES imagery ([Sources] GoesImages) or the weather
// service's RIDGE radar ([Sources] RadarImages).
enum class ImageService { kGoes, kRidge };

struct ImageSource {
  ImageService service;
  const char* path;  // after the service's base address
};

// "sat_ir_us.gif" on the infrared host: the latest GOES-East CONUS
// clean-longwave infrared (band 13) JPEG in 1250 x 750. "MDR.GIF" on the
// radar host: the national RIDGE mosaic; "MDRTOPO.GIF": the large national
// mosaic, since no mosaic over terrain is published any more. Any other
// file: nothing.
std::optional<ImageSource> ImageSourceFor(ImageHost host,
                                          std::string_view remote_file);

}  // namespace zephlow::companion::bridge
