#include "companion/bridge/images/image_check.h"

namespace zephlow::companion::bridge {

PictureKind PictureKindOf(std::string_view body) {
  using namespace std::string_view_literals;
  if (body.substr(0, 6) == "GIF87a"sv || body.substr(0, 6) == "GIF89a"sv) {
    return PictureKind::kGif;
  }
  if (body.substr(0, 3) == "\xFF\xD8\xFF"sv) return PictureKind::kJpeg;
  if (body.substr(0, 8) == "\x89PNG\r\n\x1A\n"sv) return PictureKind::kPng;
  return PictureKind::kNone;
}

}  // namespace zephlow::companion::bridge
