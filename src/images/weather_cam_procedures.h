// Fetching and showing the chosen weather cam.
#pragma once

#include "images/weather_cam_view.h"
#include "settings/context.h"

namespace zephlow::images {

inline constexpr char kCamWindowCaption[] = "Weather Cam";
inline constexpr char kCamInstructions[] =
    "Please select from the following locations: (more to come)";
inline constexpr char kCamListPrompt[] = "Click the down arrow ->";
inline constexpr char kCamWaitText[] =
    "Downloading current Weather Cam...please wait...";
inline constexpr char kCamRetrievingCaption[] =
    "Weather Cam - retrieving latest image...";
inline constexpr char kCamFailureMessage[] =
    "Sorry, couldn't retrieve the image.  Please try again in a few minutes.";

enum class CamChoiceOutcome {
  kIgnored,  // the list's text names no cam
  kShown,
  kFailed,   // failure message shown, window closed
};

// The choice handler of cboCamList: fetch, show, hand on or delete.
CamChoiceOutcome HandleCamChoice(settings::Context& ctx, WeatherCamView& view);

// Hides the chooser, captions the window after the cam, removes an earlier
// file of the cam's name, writes the request and waits (1500 ms, up to 201
// reads). A "Y" minimises the main window, removes "urlg.dat" and restores
// the pointer; a time-out, "C" or "X" shows the wait's message and leaves
// both. Returns whether "Y" was seen.
bool FetchCamImage(settings::Context& ctx, WeatherCamView& view);

}  // namespace zephlow::images
