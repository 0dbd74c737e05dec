/*
 * Holds one fixed source and one fixed window design per image kind, and derives requests, credits
 * and box sizes from them. SourceOf and DesignOf pick the row; the other functions go through
 * them, so a changed row reaches the download and the window alike. Nothing here keeps state: the
 * hosts come in as an argument, and the returned references point to constants that last as long
 * as the program.
 */
#include "images/image_sources.h"

#include "settings/bridge_host.h"

namespace zephlow::images {
namespace {

constexpr char kRadarPath[] = "/mcsat/mcimages/MDR/";

constexpr ImageSource kInfraredSource{ImageHost::kInfrared, "/satellite/",
                                      "sat_ir_us.gif"};
constexpr ImageSource kRadarSource{ImageHost::kRadar, kRadarPath, "MDR.GIF"};
// Shares host and path with the plain radar image; the differing file name keeps the two downloads
// apart in the work directory.
constexpr ImageSource kTopoRadarSource{ImageHost::kRadar, kRadarPath,
                                       "MDRTOPO.GIF"};

// Values are matched to the fields of ImageWindowDesign by position. The three closing numbers are
// all plain ints, so swapping them would still compile: width offset after load, width offset on
// resize, height offset.
constexpr ImageWindowDesign kSatellite2{
    "Satellite2",
    "US &Infrared Satellite Image",
    "Satellite Image",
    "Infrared - retrieving latest Infrared Satellite image...",
    "Zephlow - Current Infrared Satellite Image",
    " Weather image courtesy of Purdue University.",
    "Sorry, couldn't retrieve the image.  Please try again in a few minutes.",
    5535,
    3000,
    /*sizable=*/false,
    /*stretch_at_design=*/false,
    /*hides_label_before_maximizing=*/true,
    0,
    80,
    650};

constexpr ImageWindowDesign kSatellite3{
    "Satellite3",
    "US &Radar Image",
    "Radar Image",
    "Radar Image - retrieving latest radar image...",
    "Zephlow - Latest Radar Image",
    "Weather Image courtesy of Texas A&M Meteorology",
    "Sorry, couldn't load the image file.",
    5685,
    3555,
    /*sizable=*/true,
    /*stretch_at_design=*/true,
    /*hides_label_before_maximizing=*/false,
    1,
    10,
    650};

constexpr ImageWindowDesign kSatellite1{
    "Satellite1",
    "US Radar with &Topography",
    "Satellite Image",
    "TAMU Radar - retrieving latest Radar image...",
    "Zephlow - Current Radar Image",
    " Weather image courtesy of Texas A&M Meteorology.",
    "Sorry, couldn't retrieve the image.  Please try again in a few minutes.",
    5535,
    3000,
    /*sizable=*/true,
    /*stretch_at_design=*/false,
    /*hides_label_before_maximizing=*/false,
    0,
    80,
    650};

// What the bridge hosts answer with (the companion's image sources), in the
// shape of each window's own credit.
constexpr char kInfraredBridgeCredit[] =
    " Weather image courtesy of NOAA/NESDIS, GOES-19 (GOES-East).";
constexpr char kRadarBridgeCredit[] =
    "Weather Image courtesy of NOAA/NWS RIDGE radar";
constexpr char kTopoRadarBridgeCredit[] =
    " Weather image courtesy of NOAA/NWS RIDGE radar.";

// Both radar kinds carry the same host tag, so one RadarImageHost setting moves both.
const std::string& HostOf(ImageKind kind, const settings::Hosts& hosts) {
  return SourceOf(kind).host == ImageHost::kInfrared ? hosts.InfraredImageHost
                                                     : hosts.RadarImageHost;
}

}  // namespace

const ImageSource& SourceOf(ImageKind kind) {
  switch (kind) {
    case ImageKind::kInfrared:
      return kInfraredSource;
    case ImageKind::kRadar:
      return kRadarSource;
    case ImageKind::kTopoRadar:
      break;
  }
  // The last kind leaves the switch by break, so this return serves it and every path yields a
  // row.
  return kTopoRadarSource;
}

const ImageWindowDesign& DesignOf(ImageKind kind) {
  switch (kind) {
    case ImageKind::kInfrared:
      return kSatellite2;
    case ImageKind::kRadar:
      return kSatellite3;
    case ImageKind::kTopoRadar:
      break;
  }
  return kSatellite1;
}

settings::Request ImageRequest(ImageKind kind, const settings::Hosts& hosts) {
  const ImageSource& source = SourceOf(kind);
  // The file name goes in twice, as the remote name and as the local one that FetchImage stores in
  // DownloadedFile.
  return {HostOf(kind, hosts), source.path, source.file, source.file};
}

std::string StatusText(ImageKind kind, const settings::Hosts& hosts) {
  // Tests the same host that ImageRequest puts in the request, so the credit follows the place the
  // picture is asked from.
  if (!settings::IsBridgeHost(HostOf(kind, hosts))) {
    return DesignOf(kind).status_text;
  }
  switch (kind) {
    case ImageKind::kInfrared:
      return kInfraredBridgeCredit;
    case ImageKind::kRadar:
      return kRadarBridgeCredit;
    case ImageKind::kTopoRadar:
      break;
  }
  return kTopoRadarBridgeCredit;
}

// In twips: an infrared window of 6000 by 4000 gives a box of 6000 by 3350. A window lower than
// 650 gives a negative height, which ImageWindow::SetImageBoxSize raises to 0.
BoxSize AfterLoadBoxSize(ImageKind kind, int window_width,
                         int window_height) {
  const ImageWindowDesign& design = DesignOf(kind);
  return {window_width - design.width_offset_after_load,
          window_height - design.height_offset};
}

// Differs from the size after loading in the width offset only: the same 6000 by 4000 infrared
// window now gives 5920 by 3350.
BoxSize ResizedBoxSize(ImageKind kind, int window_width, int window_height) {
  const ImageWindowDesign& design = DesignOf(kind);
  return {window_width - design.width_offset_on_resize,
          window_height - design.height_offset};
}

}  // namespace zephlow::images
