#include "platform/picture_format.h"

namespace zephlow::platform {

const char* PictureFormatOf(std::string_view head) {
  using namespace std::string_view_literals;
  if (head.substr(0, 6) == "GIF87a"sv || head.substr(0, 6) == "GIF89a"sv) {
    return "gif";
  }
  if (head.substr(0, 3) == "\xFF\xD8\xFF"sv) return "jpeg";
  if (head.substr(0, 8) == "\x89PNG\r\n\x1A\n"sv) return "png";
  return nullptr;
}

}  // namespace zephlow::platform
