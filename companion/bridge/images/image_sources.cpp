/*
 * Maps a host and a remote file name to a service and a path through fixed comparisons. Names must
 * match exactly, case included, and count only on their own host: "MDR.GIF" on the infrared host
 * gives nothing. The paths are string literals, so the returned pointers stay valid for the whole
 * run.
 */
#include "companion/bridge/images/image_sources.h"

namespace zephlow::companion::bridge {

std::optional<ImageSource> ImageSourceFor(ImageHost host,
                                          std::string_view remote_file) {
  switch (host) {
    case ImageHost::kInfrared:
      if (remote_file == "sat_ir_us.gif") {
        return ImageSource{ImageService::kGoes,
                           "/GOES19/ABI/CONUS/13/1250x750.jpg"};
      }
      break;
    case ImageHost::kRadar:
      if (remote_file == "MDR.GIF") {
        return ImageSource{ImageService::kRidge, "/ridge/standard/CONUS_0.gif"};
      }
      if (remote_file == "MDRTOPO.GIF") {
        return ImageSource{ImageService::kRidge,
                           "/ridge/standard/CONUS-LARGE_0.gif"};
      }
      break;
  }
  return std::nullopt;
}

}  // namespace zephlow::companion::bridge
