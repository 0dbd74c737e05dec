// Putting an answer the bridge made into the work directory the way the
// downloader puts a download there: a hidden temporary file first, renamed
// to the local name only once it is whole, so Zephlow never reads half a
// file and an earlier file of that name stays when anything fails.
#pragma once

#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

// `local_name` must be a plain file name (IsPlainFileName).
bool StoreWorkFile(const std::string& local_name, std::string_view bytes,
                   std::string* problem);

}  // namespace zephlow::companion::bridge
