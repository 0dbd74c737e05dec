// The picture formats Zephlow reads, told by a file's first bytes (plain
// C++). The picture loader hands Qt the format it names, so that Qt loads
// that one reader and not every image-format plugin installed.
#pragma once

#include <cstddef>
#include <string_view>

namespace zephlow::platform {

// The most bytes PictureFormatOf looks at.
inline constexpr std::size_t kPictureSignatureBytes = 8;

// "gif" for "GIF87a"/"GIF89a", "jpeg" for FF D8 FF, "png" for the PNG
// signature; nullptr for anything else.
const char* PictureFormatOf(std::string_view head);

}  // namespace zephlow::platform
