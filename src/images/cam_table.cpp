/*
 * Holds the fixed list of cams and turns a chosen list entry into a download request. A list name
 * goes through FindCamRow to a row number, and CamRequest uses that number to take the path and
 * file from the table. Row numbers start at 1 while the array starts at 0; the shift is made in
 * FindCamRow and undone in CamAt, so other code should not index with a row number directly. The
 * table is constant and shared by all callers. The host is passed in separately, which lets a
 * setting replace a row's default without changing the table.
 */
#include "images/cam_table.h"

#include <array>

namespace zephlow::images {
namespace {

// None of the cams' old addresses serves today, and a guessed host name may
// belong to anyone now: every row asks the companion's bridge, which
// answers "not connected" at once. [Hosts] "CamHost<N>" points a row at a
// cam of the user's own choosing.
constexpr char kCamBridgeHost[] = "cams.bridge.invalid";

// The order matters: a row's place is its number, so inserting or moving a row renumbers those
// after it, along with the "CamHost<N>" settings that point at them. kCamCount must change with
// the table. Too many rows do not compile, but too few do, and leave rows of null pointers at the
// end that FindCamRow would compare with. An unused description is an empty string, not null. File
// names differ from row to row, so one cam's download does not take another's local name. The
// Calgary path ends in a query, with the file as its value, so its local file has no extension.
constexpr std::array<CamRow, kCamCount> kCams{{
    {"Alaska - Anchorage", "Weather Cam - Anchorage, Alaska",
     "This is a live shot looking east on 4th Avenue at G Street in "
     "Anchorage, Alaska (The Busy Corner) from high atop the historic Alaska "
     "Building.",
     "/", "recent0.jpg", kCamBridgeHost},
    {"Arizona - Phoenix", "Weather Cam - Phoenix, Arizona",
     "Along Indian School Road", "/Images/Cameras/", "camera80.jpg",
     kCamBridgeHost},
    {"Arkansas - Little Rock", "Weather Cam - Little Rock, Arkansas",
     "This is a picture taken by the KATV WeatherCam on top of the Excelsior "
     "Hotel in downtown Little Rock.",
     "/weather/", "wxcam.jpg", kCamBridgeHost},
    {"California - Hollywood", "Weather Cam - Hollywood, California",
     "View of the hollywood sign.", "/hollywood/images/", "hollysm.jpg",
     kCamBridgeHost},
    {"California - LA", "Weather Cam - LA, California", "Downtown skyline.",
     "/", "LA-cam3.jpg", kCamBridgeHost},
    {"California - Lake Tahoe (South)",
     "Weather Cam - South Lake Tahoe, California", "",
     "/cams/tahoe/QuickEdit/text_1/text_1/data/image/image_17189/data/",
     "image_17189_m.jpg", kCamBridgeHost},
    {"California - Lake Tahoe (Sugarpine Point State Park)",
     "Weather Cam - Lake Tahoe, California (Sugarpine Point State Park)",
     "The camera is located in Sugar Pine Point State Park about 10 miles "
     "south of Tahoe City on Highway 89. The camera is looking south towards "
     "Heavenly Valley and Stateline Nevada..",
     "/sierradsp/", "sugarpine.jpg", kCamBridgeHost},
    {"California - San Francisco (ABC)",
     "Weather Cam - San Francisco, California (ABC)",
     "From atop the ABC Broadcast Center, overlooking the San Francisco "
     "waterfront. Our RoofCam is moveable, so check back often, you'll never "
     "know what you 'll see next!",
     "/news/images/", "roof_cam.jpg", kCamBridgeHost},
    {"California - San Francisco (Clocktower)",
     "Weather Cam - San Francisco, California (view from Clocktower)",
     "Bank of America and KGO TV present a live view from the Clocktower next "
     "to the Bay Bridge, in the heart of 'Multimedia Gulch.'",
     "/images/", "tower.jpg", kCamBridgeHost},
    {"California - Yosemite National Park, Half Dome",
     "Weather Cam - California - Yosemite National Park, Half Dome",
     "Half Dome is Yosemite Valley's most distinctive and dramatic landmark. "
     "It towers 4,400+ feet over the valley below, topping out at 8,842 feet "
     "above sea level. Sunrise to sunset, the lighting is always dramatic on "
     "this massive and sheer granite face.",
     "/domeview/", "capture.jpg", kCamBridgeHost},
    {"Canada - Alberta - Banff (Sulphur Mtn)",
     "Weather Cam - Banff, Canada (Sulphur Mtn)",
     "The Eye on Banff shows the Town of Banff, With Cascade Mountain "
     "providing the backdrop. The time shown on the clock is Mountain "
     "Standard Time (GMT -07:00). ",
     "/cam/images/", "fullsize.jpg", kCamBridgeHost},
    {"Canada - Alberta - Banff (Banff Centre for the Arts)",
     "Weather Cam - Banff, Canada (Banff Centre for the Arts)",
     "This view is from the Jean and Peter Lougheed Building on the campus of "
     "the Banff Centre for the Arts in Banff, Alberta, Canada.  The camera "
     "looks northwest toward Mount Norquay.",
     "/BanffCam/", "banffcam.jpeg", kCamBridgeHost},
    {"Canada - Alberta - Calgary (Calgary River Valley)",
     "Weather Cam - Calgary, Canada (Calgary River Valley)",
     "Facing North over the centre Street Bridge from the TELUS tower",
     "/alberta/cgi-bin/webcam.cgi?picture=", "calgary", kCamBridgeHost},
    {"Colorado - Aspen (Copper Mtn)",
     "Weather Cam - Aspen, Colorado (Copper Mtn)",
     "Copper Mountain Live webcam images 6:30 am - 3:30 pm daily, updated "
     "every 10 minutes!",
     "/slopecam/", "copper1.jpg", kCamBridgeHost},
    {"Colorado - Aspen (Eldora Mtn Resort)",
     "Weather Cam - Aspen, Colorado (Eldora Mtn Resort)",
     "Eldora Mountain Resore webcam images 6:30 am - 3:30 pm daily, updated "
     "every 20 minutes!",
     "/slopecam/", "eldora.jpg", kCamBridgeHost},
    {"Colorado - Aspen (MJ Resort)", "Weather Cam - Aspen, Colorado (MJ Resort)",
     "Mary Jane's Parsenn Bowl webcam images 6:30 am - 3:30 pm daily, updated "
     "every 20 minutes!",
     "/slopecam/", "wp.jpg", kCamBridgeHost},
    {"Colorado - Pikes Peak", "Weather Cam - Pikes Peak, Colorado",
     "The video camera is mounted on the roof of the Softronics headquarters "
     "in Colorado Springs and runs during daylight hours.",
     "/peak_cam/", "cam.jpg", kCamBridgeHost},
    {"Florida - NASA/Kennedy Space Center - Launch Complex 39-B",
     "Weather Cam - NASA/Kennedy Space Center - Launch Complex 39-B, Florida",
     "", "/shuttle/countdown/video/", "chan6.gif", kCamBridgeHost},
    {"Hawaii - Maui", "Weather Cam - Maui, Hawaii",
     "The camera is located at Buzz's Wharf Restaurant.", "/~seahorse/",
     "m6.jpg", kCamBridgeHost},
    {"Hawaii - Island of O'ahu", "Weather Cam - Hawaii - Island of O'ahu",
     "A still image snapshot of the surf at Sunset Beach, on the Island of "
     "O'ahu, is taken hourly from 6am to 6pm.",
     "/pub/videocam/sunset/", "last.md.jpeg", kCamBridgeHost},
    {"Missouri, St. Louis", "Weather Cam - St. Louis, Missouri",
     "What you're seeing is downtown St. Louis, looking east. That's the old "
     "Courthouse in the foreground; it's been here since the early 1800's. "
     "Behind the Courthouse is the 630 foot high Gateway arch.",
     "/archcam/images/", "arch_backup.jpg", kCamBridgeHost},
    {"Texas - Austin", "Weather Cam - Austin, Texas",
     "The image above is a high perspective view of Downtown Austin.",
     "/images/", "skycam.jpg", kCamBridgeHost},
    {"Texas - College Station - A&M", "Weather Cam - College Station - A&M",
     "This is a picture taken at Texas College Station - A&M .", "/webcam/",
     "view.gif", kCamBridgeHost},
    {"Texas - Dallas", "Weather Cam - Dallas, Texas",
     "The image above is a live view of downtown Dallas, Texas, looking "
     "northeast from the second floor of the WFAA-TV studios.  The tall "
     "building in the center of the picture (lit up with an 'X' pattern at "
     "night) is Renaissance Tower. ",
     "/graphics/", "view11.jpg", kCamBridgeHost},
    {"Utah - Alta", "Weather Cam - Alta, Utah", "",
     "/wxlab/images/cameras/alts/", "current.gif", kCamBridgeHost},
}};

}  // namespace

// A view, not a copy: it stays valid for the whole run because the array is static. Element 0 of
// the span is row 1, so a position in it needs 1 added before it goes to CamAt or CamRequest.
std::span<const CamRow> CamTable() { return kCams; }

// Walks the table from the top and stops at the first match. "Arizona - Phoenix" sits at index 1
// and gives 2; "arizona - phoenix" gives 0, because letter case counts. Whoever fills the list
// must therefore use the names of the table unchanged.
int FindCamRow(const std::string& list_name) {
  for (int i = 0; i < kCamCount; ++i) {
    // The left side is a std::string, so this compares the characters; two plain char pointers
    // would compare addresses instead.
    if (list_name == kCams[i].list_name) return i + 1;
  }
  // Zero lies outside the row numbers, so it can stand for no match, but it must be tested before
  // it is passed on to CamAt.
  return 0;
}

// at() checks the range: row 1 reads index 0 and row 25 index 24, while row 26 throws
// std::out_of_range. Row 0 throws as well, since -1 becomes a huge unsigned index. The reference
// points into the static table and does not expire.
const CamRow& CamAt(int row) { return kCams.at(row - 1); }

// Uses the host exactly as given and does not fall back to the row's default_host, so the choice
// between the default and a setting has to be made before the call. A row out of range throws in
// CamAt before a request is built.
settings::Request CamRequest(int row, const std::string& host) {
  const CamRow& cam = CamAt(row);
  // The order is host line, path, remote file, local file. Row 2 with the host "myhost" gives
  // "webcam.httpmyhost", "/Images/Cameras/", "camera80.jpg" and "camera80.jpg" again, as the
  // download keeps its remote name.
  return {kCamHostPrefix + host, cam.path, cam.file, cam.file};
}

}  // namespace zephlow::images
