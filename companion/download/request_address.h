// The address of one download: scheme, "://", host, path, remote file.
#pragma once

#include <string>
#include <string_view>

namespace zephlow::companion {

struct Address {
  bool ok = false;
  std::string url;      // when ok
  std::string problem;  // when not ok, for the log
};

// `host` as Zephlow's settings give it: "name", "name:port",
// "http://name:port", "https://name" (a bare host means https; a trailing
// "/" or a path prefix after the host is allowed). Only http and https are
// fetched. `path` gains a leading "/" when it lacks one; path and remote
// file are joined as given and encoded by EncodeRequestTarget.
Address BuildAddress(std::string_view host, std::string_view path,
                     std::string_view remote_file);

}  // namespace zephlow::companion
