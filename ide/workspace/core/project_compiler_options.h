#pragma once
// The compiler options as a project sees them.

#include "compiler_options.h"
#include "project_options.h"

namespace kvo {

class ProjectCompilerOptions : public ProjectOptions {
 public:
  explicit ProjectCompilerOptions(CompilerOptions& options) : options_(options) {}

  void SetOptionStore(IniFile& store) override { options_.SetOptionStore(store); }
  void LoadCompilerOptions() override { options_.LoadCompilerOptions(); }
  void LoadCompilerOptionsOverDefaults() override { options_.LoadCompilerOptionsOverDefaults(); }
  void SaveCompilerOptions() override { options_.SaveCompilerOptions(); }
  // Both throw OptionFieldError for a field that would change what the
  // command or the makefile does.
  std::string PreprocessorFlags() const override { return options_.GetPreprocessorFlags(); }
  std::string MakeFlagLines() const override { return options_.MakeFlagsText(); }
  void SetFlagsChangedHandler(std::function<void()> fn) override {
    options_.SetFlagsChangedHandler(std::move(fn));
  }

 private:
  CompilerOptions& options_;
};

}  // namespace kvo
