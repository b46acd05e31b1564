#pragma once
// The preprocessor, compiler and linker options, the settings file that
// holds them (the main settings file, or the open project's file), and the
// three flag strings made from them. These strings are the only way the
// options reach the toolchain.

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ini_file.h"

namespace kvo {

// Where the toolchain's headers and libraries are installed, by default.
std::string DefaultIncludePath();
std::string DefaultLibraryPath();

// One value per option; the initial values are those of a fresh install.
struct CompilerOptionValues {
  // Preprocessor page
  std::string includePath = DefaultIncludePath();  // Edit1
  std::string defines;                             // Edit2
  std::string undefines;                           // Edit3
  bool cppComments = true;                         // CheckBox1
  // Compiler page
  bool strictAnsi = false;      // CheckBox2
  bool debugInfo = true;        // CheckBox3
  bool asmListing = true;       // CheckBox4
  bool verbose = false;         // CheckBox10
  std::string textSectionName;  // Edit4
  std::string dataSectionName;  // Edit5
  // Linker page
  bool floatingPoint = false;                      // FloatingPointCheckBox
  std::string textStart = "0x200";                 // Edit9
  std::string dataStart;                           // Edit12
  std::string otherSections;                       // Edit6
  std::string symbols;                             // Edit7
  std::string libraries;                           // Edit8
  std::string libraryPath = DefaultLibraryPath();  // Edit11
  std::string substituteNames;                     // Edit13
  std::string heapSize = "0x0";                    // Edit15
  std::string startupFile;                         // Edit16
  bool mapFile = true;                             // CheckBox6
  bool intelHex = false;                           // CheckBox7
  bool noStartup = false;                          // CheckBox8
  std::string commandFile;                         // Edit10
  // One past the 64 KB address space, on purpose: the stack starts below it.
  std::string initialSp = "0x10000";  // Edit14

  bool operator==(const CompilerOptionValues&) const = default;
};

// One option: its control on the dialog, where it is stored, and which
// member of CompilerOptionValues holds it (text or box).
struct CompilerOptionField {
  const char* control;  // the control's name on the dialog
  int page;             // 0 preprocessor, 1 compiler, 2 linker
  const char* section;
  const char* key;
  std::string CompilerOptionValues::*text;  // null for a box
  bool CompilerOptionValues::*box;          // null for a text
  // A field that goes into a command as one word (a path, an address).
  bool oneWord;
};

// Every option, in the order in which they are read.
const std::vector<CompilerOptionField>& CompilerOptionFields();
// The field of a control name, or null.
const CompilerOptionField* FindCompilerOptionField(const std::string& control);

// Raised where flags go into a command or a makefile while a field holds
// text that would change what that command does.
class OptionFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first field that cannot go into a command safely, as a message for
// the user; "" when all are fine.
std::string CheckOptionFields(const CompilerOptionValues& values);

// The flag string of one page; each is "" or starts with a blank.
std::string BuildPreprocessorFlags(const CompilerOptionValues& v);
std::string BuildCompilerFlags(const CompilerOptionValues& v);
std::string BuildLinkerFlags(const CompilerOptionValues& v);

// The help topic of a page of the dialog.
int PageHelpContext(int page);

class CompilerOptions {
 public:
  // Initial values and their flags; no option store yet.
  CompilerOptions();

  // The values the dialog shows and edits. Flags follow them only through
  // BuildPageFlags and LoadCompilerOptions.
  CompilerOptionValues& Values() { return values_; }
  const CompilerOptionValues& Values() const { return values_; }

  // Makes store the option store and gives the one it replaces (null at
  // first). The store is not owned and nothing is loaded here.
  IniFile* SetOptionStore(IniFile& store);
  IniFile* OptionStore() const { return store_; }

  // Reads every option from the store, then rebuilds the flags of pages 0,
  // 1 and 2. A key the store lacks keeps the value last loaded or saved, so
  // that a reload (Cancel) also drops edits of options never stored.
  void LoadCompilerOptions();
  // The same, but a key the store lacks gives the option's initial value:
  // nothing of an earlier store (a closed project's file) stays behind.
  void LoadCompilerOptionsOverDefaults();
  // Writes every option to the store (throws IniWriteError on failure).
  void SaveCompilerOptions();
  // Rebuilds the flags of one page (0, 1 or 2; others do nothing).
  void BuildPageFlags(int page);

  const std::string& PreprocessorFlags() const { return preprocessorFlags_; }
  const std::string& CompilerFlags() const { return compilerFlags_; }
  const std::string& LinkerFlags() const { return linkerFlags_; }

  // For commands: these throw OptionFieldError when CheckOptionFields
  // finds a problem, so that a bad field is never passed on silently.
  // The strings are never cut: long commands go through a response file.
  std::string GetAllFlags() const;
  std::string GetPreprocessorFlags() const;
  // The makefile's three flag lines, each ended by CR LF.
  std::string MakeFlagsText() const;
  // Writes them; throws std::runtime_error when the stream fails.
  void WriteMakeFlags(std::ostream& out) const;

  // Called when a rebuild of page 0 or 1 changed its flags. Set it while a
  // project is open (to mark that every target must be rebuilt), clear it
  // (an empty function) when the project closes.
  void SetFlagsChangedHandler(std::function<void()> fn) { flagsChanged_ = std::move(fn); }
  // Called at the end of LoadCompilerOptions, so the dialog can show the
  // values and restore its position.
  void SetLoadedHandler(std::function<void()> fn) { loaded_ = std::move(fn); }
  // Called at the end of SaveCompilerOptions, so the dialog can store its
  // placement.
  void SetSavedHandler(std::function<void()> fn) { saved_ = std::move(fn); }

 private:
  void CheckFields() const;

  CompilerOptionValues values_;
  // The values as last loaded or saved.
  CompilerOptionValues committed_;
  IniFile* store_ = nullptr;
  std::string preprocessorFlags_;
  std::string compilerFlags_;
  std::string linkerFlags_;
  std::function<void()> flagsChanged_;
  std::function<void()> loaded_;
  std::function<void()> saved_;
};

}  // namespace kvo
