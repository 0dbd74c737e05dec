// The image bridges: Zephlow's three US images from today's public
// imagery (image_sources.h), stored only when the body is a whole picture
// within the download cap; and the cams' bridge, which answers "not
// connected" at once, without any request, since no cam of the old table
// serves any more.
#pragma once

#include "companion/bridge/bridge.h"

namespace zephlow::companion::bridge {

// The handlers of infrared.bridge.invalid, radar.bridge.invalid and
// cams.bridge.invalid.
BridgeResult AnswerInfraredImage(const FetchRequest& request,
                                 BridgeContext& context);
BridgeResult AnswerRadarImage(const FetchRequest& request,
                              BridgeContext& context);
BridgeResult AnswerCam(const FetchRequest& request, BridgeContext& context);

}  // namespace zephlow::companion::bridge
