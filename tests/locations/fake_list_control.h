// A list control that behaves like the dialog's combo boxes: Clear empties
// the entries and the edit field.
#pragma once

#include <string>
#include <vector>

#include "locations/catalogue.h"

namespace zephlow::locations::testing {

class FakeListControl : public ListControl {
 public:
  void Clear() override {
    entries.clear();
    edit_text.clear();
  }
  void SetEditText(const std::string& text) override { edit_text = text; }
  void Append(const std::string& text) override { entries.push_back(text); }

  std::vector<std::string> entries;
  std::string edit_text;
};

}  // namespace zephlow::locations::testing
