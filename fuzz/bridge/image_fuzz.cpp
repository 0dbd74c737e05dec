// Any bytes as an image source's body: the checks read nothing past it.
#include "companion/bridge/images/image_check.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string body = zephlow::fuzz::Input(data, size);
  const bool whole = bridge::IsWholePicture(body);
  FUZZ_CHECK(!whole ||
             bridge::PictureKindOf(body) != bridge::PictureKind::kNone);
  return 0;
}
