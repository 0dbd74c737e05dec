/*
 * Recognises GIF, JPEG and PNG bodies by their first bytes, then tests whether the body reaches
 * its format's end. IsWholePicture asks PictureKindOf for the kind and hands GIF and PNG to
 * walkers that step from block to block without decoding pixels or testing checksums. The walkers
 * rely on that first match and compare each length with the bytes left before they step over it.
 */
#include "companion/bridge/images/image_check.h"

#include <cstddef>
#include <cstdint>

namespace zephlow::companion::bridge {
namespace {

std::uint8_t Byte(std::string_view body, std::size_t at) {
  return static_cast<std::uint8_t>(body[at]);
}

// Skips a GIF's data sub-blocks (a size byte, that many bytes, ... a 0);
// false when the body ends first.
bool SkipSubBlocks(std::string_view body, std::size_t* at) {
  while (*at < body.size()) {
    const std::size_t size = Byte(body, *at);
    ++*at;
    if (size == 0) return true;
    // The position is at most the body's size here, so the unsigned subtraction cannot wrap;
    // comparing the bytes left also avoids a sum that could overflow.
    if (body.size() - *at < size) return false;
    *at += size;
  }
  return false;
}

// Skips a colour table when `flags` says one follows.
bool SkipColourTable(std::string_view body, std::uint8_t flags,
                     std::size_t* at) {
  if ((flags & 0x80) == 0) return true;
  // The low three bits n give 2^(n+1) colours of three bytes each: flags 0x80 mean 3 << 1 = 6
  // bytes, flags 0x87 mean 3 << 8 = 768.
  const std::size_t size = 3u << ((flags & 0x07) + 1);
  if (body.size() - *at < size) return false;
  *at += size;
  return true;
}

bool WholeGif(std::string_view body) {
  constexpr std::size_t kScreen = 6 + 7;  // header, logical screen
  if (body.size() < kScreen) return false;
  std::size_t at = kScreen;
  if (!SkipColourTable(body, Byte(body, 10), &at)) return false;
  while (at < body.size()) {
    const std::uint8_t block = Byte(body, at++);
    // Bytes after the trailer are not looked at, so a GIF with padding at its end still counts as
    // whole.
    if (block == 0x3B) return true;  // the trailer
    if (block == 0x21) {             // an extension: its label, its data
      if (at >= body.size()) return false;
      ++at;
      if (!SkipSubBlocks(body, &at)) return false;
    } else if (block == 0x2C) {  // an image: descriptor, table, data
      if (body.size() - at < 9) return false;
      // The flags are the last of the descriptor's nine bytes, after the position and size of the
      // image.
      const std::uint8_t flags = Byte(body, at + 8);
      at += 9;
      if (!SkipColourTable(body, flags, &at)) return false;
      if (at >= body.size()) return false;
      ++at;  // the LZW code size
      if (!SkipSubBlocks(body, &at)) return false;
    } else {
      return false;
    }
  }
  return false;
}

std::uint32_t BigEndian32(std::string_view body, std::size_t at) {
  return static_cast<std::uint32_t>(Byte(body, at)) << 24 |
         static_cast<std::uint32_t>(Byte(body, at + 1)) << 16 |
         static_cast<std::uint32_t>(Byte(body, at + 2)) << 8 |
         static_cast<std::uint32_t>(Byte(body, at + 3));
}

bool WholePng(std::string_view body) {
  std::size_t at = 8;  // the signature
  // PictureKindOf has matched all eight signature bytes, so the first subtraction cannot wrap.
  // Twelve bytes are the smallest chunk: length, type and CRC around no data. A 13-byte chunk
  // right after the signature moves the position from 8 to 8 + 12 + 13 = 33.
  while (body.size() - at >= 12) {
    const std::uint32_t length = BigEndian32(body, at);
    const std::string_view type = body.substr(at + 4, 4);
    if (length > 0x7FFFFFFFu || body.size() - at - 12 < length) return false;
    at += 12 + length;  // length, type, data, CRC
    if (type == "IEND") return true;
  }
  return false;
}

}  // namespace

PictureKind PictureKindOf(std::string_view body) {
  using namespace std::string_view_literals;
  // On a body shorter than the signature, substr gives what there is and the comparison fails, so
  // short and empty bodies need no check of their own.
  if (body.substr(0, 6) == "GIF87a"sv || body.substr(0, 6) == "GIF89a"sv) {
    return PictureKind::kGif;
  }
  if (body.substr(0, 3) == "\xFF\xD8\xFF"sv) return PictureKind::kJpeg;
  if (body.substr(0, 8) == "\x89PNG\r\n\x1A\n"sv) return PictureKind::kPng;
  return PictureKind::kNone;
}

bool IsWholePicture(std::string_view body) {
  using namespace std::string_view_literals;
  switch (PictureKindOf(body)) {
    case PictureKind::kGif:
      return WholeGif(body);
    case PictureKind::kPng:
      return WholePng(body);
    case PictureKind::kJpeg:
      // Five bytes keep the opening three and the closing two apart: FF D8 FF D9 alone would
      // otherwise pass, with one FF counted in both.
      return body.size() >= 5 && body.substr(body.size() - 2) == "\xFF\xD9"sv;
    case PictureKind::kNone:
      break;
  }
  return false;
}

}  // namespace zephlow::companion::bridge
