// ParseConditions: reads the downloaded page, applies what the pure parse
// found, then cleans up. The computation is in conditions_block_parser.cpp.

#include "conditions/parse_conditions.h"

#include <fstream>

#include "conditions/condition_icons.h"
#include "conditions/work_files.h"
#include "platform/file_ops.h"
#include "settings/companion_exchange.h"
#include "settings/keys.h"

namespace zephlow::conditions {
namespace {

constexpr char kParsingStatus[] = "...parsing data...";
constexpr char kIdleStatus[] = "Thank you for using Zephlow...";

// The first 500 characters, in one fixed-size read; fewer when the file is
// shorter (or missing), which the parse then refuses.
std::string ReadBlock(const std::string& path) {
  std::string block(kBlockLength, '\0');
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  file.read(block.data(), static_cast<std::streamsize>(block.size()));
  block.resize(static_cast<std::size_t>(file.gcount()));
  return block;
}

constexpr Field kEmptiedAtStart[] = {
    Field::lblSky2,      Field::lblTemp2,     Field::lblHumid2,
    Field::lblPress2,    Field::lblWind2,     Field::lblVisible2,
    Field::lblSunrise2,  Field::lblSunset2,   Field::lblMoonrise2,
    Field::lblMoonset2,  Field::lblHeatIndex, Field::lblWindChill,
};

void SendTip(platform::TrayContext& tray, const std::string& tip) {
  platform::SetTipText(tray.record, tip);
  tray.area.Shell_NotifyIconA(platform::NIM_MODIFY, tray.record);
}

}  // namespace

void ParseConditions(settings::Context& ctx, ConditionsView& view,
                     platform::TrayContext& tray, const ConditionIcons& icons) {
  settings::Session& session = ctx.session;
  platform::Platform& platform = ctx.platform;

  view.SetStatusLine(kParsingStatus);
  platform.cursor.SetHourglass();
  for (const Field field : kEmptiedAtStart) view.SetLabelText(field, "");

  const std::string path = WorkFilePath(platform, session.DownloadedFile);
  const ParseResult result = ParseConditionsBlock(ReadBlock(path));

  session.PagePlaceText = result.place_text;
  // In the order the page gave them: a message box shows over what was
  // read before it, and what comes after waits until it is dismissed.
  for (const ParseStep& step : result.steps) {
    switch (step.kind) {
      case ParseStep::Kind::kCaption:
        view.SetCaption(step.text);
        break;
      case ParseStep::Kind::kLabel:
        view.SetLabelText(step.field, step.text);
        break;
      case ParseStep::Kind::kTip:
        SendTip(tray, step.text);
        break;
      case ParseStep::Kind::kSkyPicture:
        ShowConditionIcon(step.text, tray, icons);
        break;
      case ParseStep::Kind::kMessage:
        platform.messages.Show(step.text, platform::MessageIcon::kInformation);
        break;
    }
  }

  // Clean-up, on every path.
  settings::CheckFileHasData(session, platform, session.DownloadedFile);
  if (session.FileHasData) {
    platform::DeleteFile(path);
  } else {
    session.FetchStatus = settings::ReadDownloadStatus();
    if (session.FetchStatus == settings::kStatusDone) {
      platform::DeleteFile(path);
    }
  }
  view.SetStatusLine(kIdleStatus);
  platform.cursor.SetDefault();
  ctx.actions.SavePresetLocation();
}

}  // namespace zephlow::conditions
