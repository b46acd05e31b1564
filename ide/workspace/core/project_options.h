#pragma once
// What a project needs of the compiler options: they live in the option
// store (the main settings, or the open project's file) and give the flag
// strings that a build writes into its makefile.

#include <functional>
#include <string>

#include "ini_file.h"

namespace kvo {

class ProjectOptions {
 public:
  virtual ~ProjectOptions() = default;
  // Makes store the file the options are read from and written to.
  virtual void SetOptionStore(IniFile& store) = 0;
  // Every option from the store (a missing key keeps the current value),
  // and the flag strings rebuilt from them.
  virtual void LoadCompilerOptions() = 0;
  // The same, but a key the store lacks gives the option's initial value.
  virtual void LoadCompilerOptionsOverDefaults() = 0;
  virtual void SaveCompilerOptions() = 0;
  // The preprocessor flags: empty or beginning with a blank.
  virtual std::string PreprocessorFlags() const = 0;
  // The makefile's flag lines: "CFLAGS = -c...", "LFLAGS = ...",
  // ".SUFFIXES:...", each ended by CR LF.
  virtual std::string MakeFlagLines() const = 0;
  // Called when the preprocessor or compiler flags change; an empty
  // function when no project is open.
  virtual void SetFlagsChangedHandler(std::function<void()> fn) = 0;
};

}  // namespace kvo
