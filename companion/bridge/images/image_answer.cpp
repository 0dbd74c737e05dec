/*
 * Answers an image request by choosing a source, fetching its body, checking it and writing it to
 * the requested work file. The infrared and radar handlers differ only in the host they pass to
 * AnswerImage, which stops at the first step that fails and puts the cause in the failure text.
 * The work file is written last, so a body that fails a check is not stored. The cam handler takes
 * no part in this and returns a fixed result.
 */
#include "companion/bridge/images/image_answer.h"

#include "companion/bridge/images/image_check.h"
#include "companion/bridge/images/image_sources.h"
#include "companion/bridge/work_file.h"
#include "companion/download/downloader.h"

namespace zephlow::companion::bridge {
namespace {

constexpr char kAcceptImage[] = "image/*";

BridgeResult AnswerImage(ImageHost host, const FetchRequest& request,
                         BridgeContext& context) {
  const auto source = ImageSourceFor(host, request.remote_file);
  if (!source) {
    return BridgeFailure(context, "no image for " + request.remote_file);
  }
  // The same flag picks the label and the base address, so a failure text names the service that
  // was really asked.
  const bool goes = source->service == ImageService::kGoes;
  const std::string label = goes ? "goes infrared" : "ridge radar";
  const SourceAnswer answer =
      context.client->Get(label,
                          SourceUrl(goes ? context.sources.goes_images
                                         : context.sources.radar_images,
                                    source->path),
                          kAcceptImage, kMaxBodyBytes);
  if (!answer.ok()) return BridgeFailure(context, label + ": " + answer.detail);
  // A service in trouble may answer 200 with an error page, or a body cut
  // short.
  if (PictureKindOf(answer.body) == PictureKind::kNone) {
    return BridgeFailure(context, label + ": not a picture");
  }
  // IsWholePicture refuses a body of no known kind as well; testing the kind first is what lets
  // the failure text tell an error page from a broken transfer.
  if (!IsWholePicture(answer.body)) {
    return BridgeFailure(context, label + ": the picture is cut short");
  }
  std::string problem;
  if (!StoreWorkFile(request.local_file, answer.body, &problem)) {
    return BridgeFailure(context, problem);
  }
  BridgeResult result;
  result.outcome = FetchOutcome::kDone;
  result.detail = label + " " + source->path;
  return result;
}

}  // namespace

BridgeResult AnswerInfraredImage(const FetchRequest& request,
                                 BridgeContext& context) {
  return AnswerImage(ImageHost::kInfrared, request, context);
}

BridgeResult AnswerRadarImage(const FetchRequest& request,
                              BridgeContext& context) {
  return AnswerImage(ImageHost::kRadar, request, context);
}

BridgeResult AnswerCam(const FetchRequest&, BridgeContext&) {
  BridgeResult result;
  result.outcome = FetchOutcome::kNotConnected;
  result.detail = "no cam of its own: [Hosts] CamHost<N> points a row at a cam";
  return result;
}

}  // namespace zephlow::companion::bridge
