// Whether a downloaded body is a picture Zephlow can show. An image source
// that fails may still answer 200 with an HTML page, or a transfer may end
// early with its first bytes right; such a body must not be stored under a
// picture's name.
#pragma once

#include <string_view>

namespace zephlow::companion::bridge {

enum class PictureKind { kNone, kGif, kJpeg, kPng };

// By the first bytes: "GIF87a"/"GIF89a", FF D8 FF, or the PNG signature.
PictureKind PictureKindOf(std::string_view body);

// A picture by its first bytes that also reaches its own end: a GIF's
// blocks up to its trailer (0x3B), a PNG's chunks up to IEND, a JPEG that
// ends with FF D9.
bool IsWholePicture(std::string_view body);

}  // namespace zephlow::companion::bridge
