/*
 * Ties a table of option fields to three flag strings and to an option store. Loading, saving and
 * checking all walk the same table and reach the values through its member pointers, so an option
 * is read, stored and checked the same way wherever it sits. The edited values reach a flag string
 * only when BuildPageFlags runs for their page. A second copy, committed_, holds the values last
 * loaded or saved and is where each load starts. The getters that serve commands and makefiles
 * check the fields first and throw rather than hand out flags.
 */
#include "compiler_options.h"

#include "option_words.h"

#ifndef KVO_TOOLCHAIN_DIR
// A build may define this itself, but it must be a string literal: the two functions below join it
// to "/include" and "/lib" as adjacent literals.
#define KVO_TOOLCHAIN_DIR "/usr/local/kvo11"
#endif

namespace kvo {

std::string DefaultIncludePath() { return KVO_TOOLCHAIN_DIR "/include"; }
std::string DefaultLibraryPath() { return KVO_TOOLCHAIN_DIR "/lib"; }

namespace {

using V = CompilerOptionValues;

CompilerOptionField Text(const char* control, int page, const char* section, const char* key,
                         std::string V::*member, bool oneWord) {
  return {control, page, section, key, member, nullptr, oneWord};
}

CompilerOptionField Box(const char* control, int page, const char* section, const char* key,
                        bool V::*member) {
  return {control, page, section, key, nullptr, member, false};
}

// The keys in the order they are written, which is their order in a
// section that the first save creates.
const char* const kWriteOrder[] = {
    "Include Path", "Defines", "Undefines", "C++ Comments",
    "Strict ANSI", "Debug Info", "C/Asm listing", "Verbose", "Text Section Name",
    "Data Section Name",
    "libfp", "Text Start", "Library Path", "Data Start", "Other Sections Start",
    "Symbol Definitions", "Libraries", "Substitute Names", "Map File", "Intel Hex",
    "No Startup", "Command File", "Initial SP", "Heap Size", "Crts"};

// Keeps a flag without its value, such as a bare " -L", out of the command. The flag brings its
// own leading blank.
std::string NonEmpty(const char* flag, const std::string& text) {
  return text.empty() ? "" : flag + text;
}

std::string WordsOrNothing(const char* prefix, const std::string& words) {
  return words.empty() ? "" : PrefixEachWord(prefix, words);
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers to its elements stay valid.
// A field added here also needs its key in kWriteOrder, or it is loaded but never saved.
const std::vector<CompilerOptionField>& CompilerOptionFields() {
  static const std::vector<CompilerOptionField> fields = {
      Text("Edit1", 0, "Preprocessor", "Include Path", &V::includePath, false),
      Text("Edit2", 0, "Preprocessor", "Defines", &V::defines, false),
      Text("Edit3", 0, "Preprocessor", "Undefines", &V::undefines, false),
      Box("CheckBox1", 0, "Preprocessor", "C++ Comments", &V::cppComments),
      Box("CheckBox2", 1, "Compiler", "Strict ANSI", &V::strictAnsi),
      Box("CheckBox3", 1, "Compiler", "Debug Info", &V::debugInfo),
      Box("CheckBox4", 1, "Compiler", "C/Asm listing", &V::asmListing),
      Box("CheckBox10", 1, "Compiler", "Verbose", &V::verbose),
      Text("Edit4", 1, "Compiler", "Text Section Name", &V::textSectionName, true),
      Text("Edit5", 1, "Compiler", "Data Section Name", &V::dataSectionName, true),
      Box("FloatingPointCheckBox", 2, "Linker", "libfp", &V::floatingPoint),
      Text("Edit9", 2, "Linker", "Text Start", &V::textStart, true),
      Text("Edit12", 2, "Linker", "Data Start", &V::dataStart, true),
      Text("Edit6", 2, "Linker", "Other Sections Start", &V::otherSections, false),
      Text("Edit7", 2, "Linker", "Symbol Definitions", &V::symbols, false),
      Text("Edit8", 2, "Linker", "Libraries", &V::libraries, false),
      Text("Edit11", 2, "Linker", "Library Path", &V::libraryPath, true),
      Text("Edit13", 2, "Linker", "Substitute Names", &V::substituteNames, false),
      Text("Edit15", 2, "Linker", "Heap Size", &V::heapSize, true),
      Text("Edit16", 2, "Linker", "Crts", &V::startupFile, true),
      Box("CheckBox6", 2, "Linker", "Map File", &V::mapFile),
      Box("CheckBox7", 2, "Linker", "Intel Hex", &V::intelHex),
      Box("CheckBox8", 2, "Linker", "No Startup", &V::noStartup),
      Text("Edit10", 2, "Linker", "Command File", &V::commandFile, true),
      Text("Edit14", 2, "Linker", "Initial SP", &V::initialSp, true),
  };
  return fields;
}

const CompilerOptionField* FindCompilerOptionField(const std::string& control) {
  for (const CompilerOptionField& f : CompilerOptionFields())
    if (control == f.control) return &f;
  return nullptr;
}

std::string CheckOptionFields(const CompilerOptionValues& values) {
  for (const CompilerOptionField& f : CompilerOptionFields()) {
    if (!f.text) continue;
    const std::string& text = values.*f.text;
    std::string where = std::string("The option \"") + f.key + "\" ";
    // Unsigned, because the bytes of a non-ASCII UTF-8 character could be negative as plain char
    // and would then pass for control characters below 0x20.
    for (unsigned char c : text) {
      // "$" and "#" mean something to make; a quote regroups the words of
      // the command line; control characters have no place in a command.
      if (c == '$' || c == '#' || c == '"')
        return where + "must not contain \"" + static_cast<char>(c) + "\".";
      if (c < 0x20 && c != '\t') return where + "must not contain control characters.";
      if (f.oneWord && IsBlankChar(static_cast<char>(c)))
        return where + "must be one word, without blanks.";
    }
  }
  return "";
}

std::string BuildPreprocessorFlags(const CompilerOptionValues& v) {
  std::string s = PrefixEachWord("-I", v.includePath) + PrefixEachWord("-D", v.defines) +
                  PrefixEachWord("-U", v.undefines);
  if (v.cppComments) s += " -e";
  return s;
}

// With the initial values this gives " -g -l"; a text section name of "rom" makes it " -g -l
// -Wf-text:rom".
std::string BuildCompilerFlags(const CompilerOptionValues& v) {
  std::string s;
  if (v.strictAnsi) s += " -A";
  if (v.debugInfo) s += " -g";
  if (v.asmListing) s += " -l";
  if (v.verbose) s += " -v";
  s += NonEmpty(" -Wf-text:", v.textSectionName);
  s += NonEmpty(" -Wf-data:", v.dataSectionName);
  return s;
}

// Never empty, unlike the other two pages. The initial values begin it with " -dheap_size:0x0
// -btext:0x200" and end it with " -dinit_sp:0x10000".
std::string BuildLinkerFlags(const CompilerOptionValues& v) {
  // The heap size is always given, even empty.
  std::string s = " -dheap_size:" + v.heapSize;
  s += NonEmpty(" -btext:", v.textStart);
  s += NonEmpty(" -bdata:", v.dataStart);
  s += WordsOrNothing("-b", v.otherSections);
  s += WordsOrNothing("-d", v.symbols);
  s += WordsOrNothing("-s", v.substituteNames);
  if (v.floatingPoint) s += " -lfp11";
  if (!v.libraries.empty()) s += PrefixEachWord("-l", BlankWordPrefix("lib", v.libraries));
  s += NonEmpty(" -L", v.libraryPath);
  if (v.mapFile) s += " -m";
  if (v.intelHex) s += " -i";
  if (v.noStartup) s += " -R";
  s += NonEmpty(" @", v.commandFile);
  s += NonEmpty(" -dinit_sp:", v.initialSp);
  s += NonEmpty(" -u", v.startupFile);
  return s;
}

int PageHelpContext(int page) {
  switch (page) {
    case 0: return 1015;
    case 1: return 1003;
    case 2: return 1012;
    default: return 0;
  }
}

// No handler can be set yet, so filling the empty strings here notifies nobody.
CompilerOptions::CompilerOptions() {
  for (int page = 0; page < 3; ++page) BuildPageFlags(page);
}

// Only the address is kept, so the store must outlive its use here or be replaced first. The
// returned pointer lets a caller put the earlier store back.
IniFile* CompilerOptions::SetOptionStore(IniFile& store) {
  IniFile* previous = store_;
  store_ = &store;
  return previous;
}

void CompilerOptions::LoadCompilerOptions() {
  // Each read below passes the member's present value as its default, so this assignment decides
  // what a missing key yields.
  values_ = committed_;
  if (store_) {
    for (const CompilerOptionField& f : CompilerOptionFields()) {
      if (f.text)
        values_.*f.text = store_->ReadString(f.section, f.key, values_.*f.text);
      else
        values_.*f.box = store_->ReadBool(f.section, f.key, values_.*f.box);
    }
  }
  // Reached only when no read threw; until then the committed values and the flags are still the
  // earlier ones.
  committed_ = values_;
  for (int page = 0; page < 3; ++page) BuildPageFlags(page);
  if (loaded_) loaded_();
}

// Resetting committed_ is enough, since the load copies it into values_ first. Without a store the
// result is simply the initial values.
void CompilerOptions::LoadCompilerOptionsOverDefaults() {
  committed_ = CompilerOptionValues{};
  LoadCompilerOptions();
}

void CompilerOptions::SaveCompilerOptions() {
  if (!store_) return;
  // Fields are matched by key alone, whatever their section, so keys must stay unique across the
  // whole table.
  for (const char* key : kWriteOrder) {
    for (const CompilerOptionField& f : CompilerOptionFields()) {
      if (std::string(key) != f.key) continue;
      if (f.text)
        store_->WriteString(f.section, f.key, values_.*f.text);
      else
        store_->WriteBool(f.section, f.key, values_.*f.box);
    }
  }
  // A write that throws skips this, so a later load still falls back on the earlier values. Saving
  // does not rebuild any flags.
  committed_ = values_;
  if (saved_) saved_();
}

void CompilerOptions::BuildPageFlags(int page) {
  std::string* flags = nullptr;
  std::string built;
  switch (page) {
    case 0:
      flags = &preprocessorFlags_;
      built = BuildPreprocessorFlags(values_);
      break;
    case 1:
      flags = &compilerFlags_;
      built = BuildCompilerFlags(values_);
      break;
    case 2:
      // Linker options never force a rebuild of the objects.
      linkerFlags_ = BuildLinkerFlags(values_);
      return;
    default:
      return;
  }
  // Compared before the move, which leaves built with unspecified contents.
  bool changed = built != *flags;
  *flags = std::move(built);
  // The new string is already in place when the handler runs. During a load, though, the pages
  // after this one still have their old flags at that moment.
  if (changed && flagsChanged_) flagsChanged_();
}

void CompilerOptions::CheckFields() const {
  std::string problem = CheckOptionFields(values_);
  if (!problem.empty()) throw OptionFieldError(problem);
}

// The parts need no separator, because each is empty or starts with a blank.
std::string CompilerOptions::GetAllFlags() const {
  CheckFields();
  return preprocessorFlags_ + compilerFlags_ + linkerFlags_;
}

std::string CompilerOptions::GetPreprocessorFlags() const {
  CheckFields();
  return preprocessorFlags_;
}

std::string CompilerOptions::MakeFlagsText() const {
  CheckFields();
  // The linker flags hold no debug flag, so "-g" is added to LFLAGS here. GetAllFlags needs no
  // such step, as its compiler part already carries it.
  return "CFLAGS = -c" + preprocessorFlags_ + compilerFlags_ + " \r\n" + "LFLAGS = " +
         linkerFlags_ + (values_.debugInfo ? " -g" : "") + " \r\n" +
         ".SUFFIXES:\t.c .o .s .s19\r\n";
}

void CompilerOptions::WriteMakeFlags(std::ostream& out) const {
  // The whole text is made first, so a field that fails the check throws before anything reaches
  // the stream.
  std::string text = MakeFlagsText();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("Cannot write the makefile's flag lines");
}

}  // namespace kvo
