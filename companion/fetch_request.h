// What Zephlow asks the companion to fetch: from the request file
// "urlg.dat" in the work directory, else from the [Stuff] keys.
#pragma once

#include <string>
#include <string_view>

namespace zephlow::companion {

enum class RequestSource { kRequestFile, kSettingsFile };

struct FetchRequest {
  std::string host;
  std::string path;
  std::string remote_file;
  std::string local_file;
  RequestSource source = RequestSource::kSettingsFile;
};

struct ParsedRequest {
  bool ok = false;
  FetchRequest request;
  std::string problem;  // when not ok, for the log
};

// The cam form of the first line: "webcam.http" followed by the host. A
// line without the prefix is the host itself.
std::string HostOfRequestLine(std::string_view first_line);

// The request file's text: host, path, remote file and local file, one a
// line, each ended by CR LF or LF (the last line end may be missing).
ParsedRequest ParseRequestFile(std::string_view text);

// True for a name a download may be stored under: a plain file name in the
// work directory (not empty, no "/", no leading ".", which also rules out
// "." and "..", no control characters, at most 255 bytes).
bool IsPlainFileName(std::string_view name);

// True for a name the program or its companion owns in the work directory,
// or might own there, letter case ignored: anything beginning "zephlow" or
// "zfetch1" (the programs, "Zephlow.ini" with its lock and temporary
// files), "user-store.ini" and its kin, any "*.lock", the request file
// "urlg.dat" (a download under its name would be read as the next
// request) and "companion.log*" (an installed copy downloads into the
// folder of the log). A download must not replace any of them.
bool IsReservedName(std::string_view name);

// Empty when the request can be fetched, else what is wrong with it.
std::string CheckRequest(const FetchRequest& request);

}  // namespace zephlow::companion
