#include "platform/user_store.h"

#include <utility>

#include "platform/ini_text.h"
#include "platform/locked_file_edit.h"

namespace zephlow::platform {
namespace {

// One INI section per application and section: "[Zephlow\Locations]".
std::string SectionName(const std::string& app, const std::string& section) {
  return app + "\\" + section;
}

}  // namespace

FileUserStore::FileUserStore(std::string path) : path_(std::move(path)) {}

std::string FileUserStore::Get(const std::string& app,
                               const std::string& section,
                               const std::string& key) {
  return FindIniValue(ReadWholeFile(path_), SectionName(app, section), key);
}

void FileUserStore::Save(const std::string& app, const std::string& section,
                         const std::string& key, const std::string& value) {
  // Quoted, so blanks at either end and quotes of its own survive the
  // reading, which trims and takes off one outer pair.
  EditFileLocked(path_, [&](const std::string& before) {
    return SetIniValue(before, SectionName(app, section), key,
                       "\"" + value + "\"");
  });
}

void FileUserStore::DeleteSection(const std::string& app,
                                  const std::string& section) {
  EditFileLocked(path_, [&](const std::string& before) {
    return RemoveIniSection(before, SectionName(app, section));
  });
}

}  // namespace zephlow::platform
