// Reading a downloaded conditions page (docs/conditions-file.md).
//
// The page is one fixed block: its first 500 characters. Each value is found
// by its marker word (letter case ignored) and cut at a fixed distance behind
// it; most cuts run on past their value, and the one-line labels show only
// their first line. ParseConditionsBlock is the whole computation, from the
// block to what the window, the tray and the presets receive; ParseConditions
// reads the file, applies the result and cleans up.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/conditions_view.h"
#include "platform/tray_context.h"
#include "settings/context.h"

namespace zephlow::conditions {

class ConditionIcons;

inline constexpr std::size_t kBlockLength = 500;
inline constexpr std::size_t kFieldCount = 13;

// How a parse ended. The messages say which marker was missing; the silent
// ends leave no message.
enum class ParseEnd {
  kComplete,           // every step ran (P4 to P7 may have been shown)
  kShortFile,          // fewer than 500 characters: nothing parsed
  kNoPlace,            // P1: no "Underground:"
  kNoObservation,      // P2: neither "Conditions at" nor "Updated:"
  kNoTemperature,      // P3: no "Temperature"
  kNoPlaceEnd,         // silent: no "Weather" after "Underground:"
  kNoObservationEnd,   // silent: no " on " after the observation marker
  kNoSkyEnd,           // silent: "Visibility" missing or before the sky value
};

// One thing the parse hands on to the window, the tray or the user.
struct ParseStep {
  enum class Kind { kCaption, kLabel, kTip, kSkyPicture, kMessage };
  Kind kind;
  std::string text;  // the caption, label text, tip, picture key or message
  Field field = Field::lblConditions;  // for kLabel
};

struct ParseResult {
  // Every caption, label, tip, sky picture and message below, in the order
  // the page's steps raised them. Applied in this order, each message box
  // stands over the values read before it, and the rest follow once it is
  // dismissed.
  std::vector<ParseStep> steps;

  // The end state of the steps.
  // The labels the parse wrote, by Field; unset ones keep what they held
  // (empty after the start of a parse, lblConditions its old text).
  std::array<std::optional<std::string>, kFieldCount> labels;
  std::optional<std::string> caption;
  // Each tip sent, in order; at most 63 characters each.
  std::vector<std::string> tips;
  // The sky picture's key, when the sky text named one.
  std::optional<std::string> icon_key;
  // The message boxes, in order.
  std::vector<std::string> messages;
  // The place from the page title; empty when the title gave none.
  std::string place_text;
  ParseEnd end = ParseEnd::kShortFile;

  const std::optional<std::string>& Label(Field field) const {
    return labels[static_cast<std::size_t>(field)];
  }
};

// Pure: everything the page gives. Only the first 500 characters of `block`
// count; a shorter one is not parsed.
ParseResult ParseConditionsBlock(std::string_view block);

// The sky picture for a sky text: the first of the sky words it contains
// (letter case ignored), or nothing.
std::optional<std::string> SkyConditionKey(std::string_view sky_text);

// Status line, labels emptied, the file's block parsed and its steps applied
// in order to the window (labels, caption), the tray (tips, the sky picture)
// and the user (message boxes), PagePlaceText set; then the clean-up: the
// file deleted when it had data or the companion said "Y", the status line
// and pointer put back, and SavePresetLocation.
void ParseConditions(settings::Context& ctx, ConditionsView& view,
                     platform::TrayContext& tray, const ConditionIcons& icons);

}  // namespace zephlow::conditions
