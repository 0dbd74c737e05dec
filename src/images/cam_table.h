// The 25 weather cams, in the order the list shows them, and the request of
// one cam.
#pragma once

#include <span>
#include <string>

#include "settings/companion_exchange.h"

namespace zephlow::images {

struct CamRow {
  const char* list_name;  // the key looked up, compared exactly
  const char* caption;
  const char* description;
  const char* path;
  const char* file;          // the remote file, also the local file name
  const char* default_host;  // CamHost unless [Hosts] names another
};

inline constexpr int kCamCount = 25;

// Every cam request's host line starts with this, the host right after it.
inline constexpr char kCamHostPrefix[] = "webcam.http";

std::span<const CamRow> CamTable();

// Row number (1 to 25) of the row whose list name equals `list_name`
// exactly; 0 when there is none.
int FindCamRow(const std::string& list_name);
const CamRow& CamAt(int row);

// The request-file lines of cam `row` fetched from `host`.
settings::Request CamRequest(int row, const std::string& host);

}  // namespace zephlow::images
