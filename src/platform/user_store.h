// The per-user store addressed by application, section and key (the
// registry's role). Names compare without regard to case.
#pragma once

#include <string>

namespace zephlow::platform {

class UserStore {
 public:
  virtual ~UserStore() = default;
  // The empty text when absent.
  virtual std::string Get(const std::string& app, const std::string& section,
                          const std::string& key) = 0;
  virtual void Save(const std::string& app, const std::string& section,
                    const std::string& key, const std::string& value) = 0;
  // Deleting a missing section is no error.
  virtual void DeleteSection(const std::string& app,
                             const std::string& section) = 0;
};

// A file-backed store at `path` (UserStorePath() in the program).
class FileUserStore : public UserStore {
 public:
  explicit FileUserStore(std::string path);
  std::string Get(const std::string& app, const std::string& section,
                  const std::string& key) override;
  void Save(const std::string& app, const std::string& section,
            const std::string& key, const std::string& value) override;
  void DeleteSection(const std::string& app,
                     const std::string& section) override;

 private:
  std::string path_;
};

}  // namespace zephlow::platform
