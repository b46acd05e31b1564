#include "command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "disk_files.h"
#include "driver.h"
#include "output_file.h"
#include "page_buffer.h"
#include "response_files.h"

namespace {

// Ends the run with a status; thrown so that every exit goes through the one
// path in assembler_main that closes files and deletes response files.
struct Exit {
  int status;
};

char stdout_buffer[256];
char stderr_buffer[256];

void apply_buffering_setting() {
  const char* setting = std::getenv("KVO_BUFFERING");
  if (!setting || setting[0] != '1') return;
  std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);
  std::setvbuf(stderr, stderr_buffer, _IOFBF, sizeof stderr_buffer);
}

[[noreturn]] void print_usage() {
  std::fputs("Usage: [-o ofile] [@file] file\n", stdout);
  std::fputs("  o    name output file <ofile>\n", stdout);
  std::fputs(" -l option obsoleted\n", stdout);
  std::fputs("\n", stdout);
  throw Exit{1};
}

[[noreturn]] void fail(const std::string& message) {
  std::fputs(message.c_str(), stderr);
  throw Exit{1};
}

struct Options {
  int debug = 0;
  int listing = 0;
  int output = 0;
  std::string output_name;
  std::size_t source_index = 0;
};

// Option letters "lgo:" grouped behind one '-'; "--" ends the options, "-"
// alone is no option.
class OptionScanner {
 public:
  explicit OptionScanner(const std::vector<std::string>& args) : args_(args) {}

  // Returns the letter, '?' or 0 at the end of the options.
  int next(std::string& argument) {
    if (position_ == 0) {
      if (index_ >= args_.size()) return 0;
      const std::string& word = args_[index_];
      if (word.empty() || word[0] != '-' || word == "-") return 0;
      if (word == "--") {
        ++index_;
        return 0;
      }
      position_ = 1;
    }
    const std::string& word = args_[index_];
    char letter = word[position_++];
    bool at_end = position_ >= word.size();
    if (letter == 'o') {
      if (!at_end) {
        argument = word.substr(position_);
        step_word();
        return letter;
      }
      if (index_ + 1 >= args_.size()) {
        std::printf("%s: %s - %c\n", args_[0].c_str(), "option requires an argument", letter);
        step_word();
        return '?';
      }
      argument = args_[index_ + 1];
      step_word();
      ++index_;
      return letter;
    }
    if (at_end) step_word();
    if (letter == 'l' || letter == 'g') return letter;
    std::printf("%s: %s - %c\n", args_[0].c_str(), "unrecognized option", letter);
    return '?';
  }

  std::size_t index() const { return index_; }

 private:
  void step_word() {
    ++index_;
    position_ = 0;
  }

  const std::vector<std::string>& args_;
  std::size_t index_ = 1;
  std::size_t position_ = 0;
};

Options scan_options(const std::vector<std::string>& args) {
  Options options;
  OptionScanner scanner(args);
  std::string argument;
  for (int letter; (letter = scanner.next(argument)) != 0;) {
    switch (letter) {
      case 'g': ++options.debug; break;
      case 'l': ++options.listing; break;
      case 'o':
        ++options.output;
        options.output_name = argument;
        break;
      default: print_usage();
    }
  }
  if (scanner.index() + 1 != args.size()) print_usage();
  options.source_index = scanner.index();
  return options;
}

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Files named by "@-" are deleted at exit: never one that this run reads or
// writes otherwise.
void refuse_deleting_files_in_use(ResponseFileCleanup& cleanup, const std::string& source_name,
                                  const std::string& object_name, const std::string& listing_name) {
  FileIdentity file;
  if (identify_file(source_name, file)) cleanup.refuse_if_read(file, "the source file");
  for (const std::string* output : {&object_name, &listing_name})
    if (identify_file(*output, file)) cleanup.refuse_if_read(file, "an output file");
}

// After the passes, when the include files are known: an output that would
// replace one, or a response file to be deleted that is one, refuses the run.
void refuse_replacing_includes(const DiskSourceFiles& includes, ResponseFileCleanup& cleanup,
                               const OutputFile& object, const OutputFile& listing) {
  for (const FileIdentity& file : includes.files_read()) cleanup.refuse_if_read(file, "an include file");
  FileIdentity file;
  for (const OutputFile* output : {&object, &listing})
    if (identify_file(output->name(), file) && includes.has_read(file))
      fail(output->name() + ": cannot create: it is an include file.\n");
}

int run(const std::vector<std::string>& command_line, ResponseFileCleanup& cleanup) {
  std::vector<std::string> args = expand_response_files(command_line, cleanup);
  Options options = scan_options(args);
  const std::string& source_name = args[options.source_index];
  std::string object_name =
      options.output ? options.output_name : name_with_extension(source_name, "o");
  std::string listing_name = name_with_extension(source_name, "lis");
  refuse_deleting_files_in_use(cleanup, source_name, object_name, listing_name);

  // A big source, the record of its lines and what the first pass keeps of
  // them share their pages.
  struct stat source_stat;
  if (::stat(source_name.c_str(), &source_stat) == 0 && S_ISREG(source_stat.st_mode) &&
      static_cast<std::size_t>(source_stat.st_size) >= PageBuffer::kHugeThreshold / 2)
    reserve_shared_pages(4 * static_cast<std::size_t>(source_stat.st_size) + (1 << 20));
  PageBuffer source_text;
  std::size_t source_size = 0;
  if (!read_regular_file(source_name, source_text, source_size))
    fail(source_name + ": cannot open.\n");

  // Nothing may be replaced that is still needed: the source, or the other
  // output.
  if (same_file(object_name, source_name))
    fail(object_name + ": cannot create: it is the source file.\n");
  if (same_file(listing_name, source_name))
    fail(listing_name + ": cannot create: it is the source file.\n");
  if (same_file(object_name, listing_name))
    fail(object_name + ": cannot create: it is also the listing file.\n");

  OutputFile object;
  if (!object.create(object_name)) {
    if (options.output) fail("cannot create output file " + object_name + "\n");
    fail(object_name + ": cannot create.\n");
  }
  OutputFile listing;
  if (!listing.create(listing_name)) fail(listing_name + ": cannot create.\n");
  if (object.same_place(listing))
    fail(object_name + ": cannot create: it is also the listing file.\n");

  AssemblyInput input;
  input.source_argument = source_name;
  input.source_view =
      std::string_view(reinterpret_cast<const char*>(source_text.data()), source_size);
  input.debug_option = options.debug;
  // A file takes its text while it is made: a module with errors is dropped
  // below, whatever was written of it. A device gets its text only at the
  // end, as a whole, after the error lines, and never a module with errors.
  if (listing.takes_pieces())
    input.listing_writer = [&listing](std::string_view piece) { listing.write(piece); };
  if (object.takes_pieces())
    input.object_writer = [&object](std::string_view piece) { object.write(piece); };
  DiskSourceFiles includes;
  AssemblyResult result = assemble(input, includes, true);
  refuse_replacing_includes(includes, cleanup, object, listing);

  int status = result.errors > 0 ? 1 : 0;
  if (!listing.keep(result.listing_text)) {
    std::fprintf(stderr, "%s: cannot write.\n", listing_name.c_str());
    status = 1;
  }
  if (result.errors > 0) {
    // A module with errors must not be linked by a later make run.
    object.drop();
  } else if (!object.keep(result.object_text)) {
    std::fprintf(stderr, "%s: cannot write.\n", object_name.c_str());
    status = 1;
  }
  return status;
}

}  // namespace

std::string name_with_extension(const std::string& name, const std::string& extension) {
  std::size_t component = name.rfind('/');
  component = component == std::string::npos ? 0 : component + 1;
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot >= component) return name.substr(0, dot + 1) + extension;
  return name + "." + extension;
}

int assembler_main(int argc, char** argv) {
  apply_buffering_setting();
  std::vector<std::string> command_line(argv, argv + argc);
  if (command_line.empty()) command_line.push_back("yas6811");
  int status;
  {
    ResponseFileCleanup cleanup;
    try {
      status = run(command_line, cleanup);
    } catch (const Exit& exit) {
      status = exit.status;
    } catch (const ResponseFileError& error) {
      std::fputs(error.what(), stderr);
      status = 1;
    } catch (const std::bad_alloc&) {
      std::fprintf(stderr, "%s: out of memory\n", command_line[0].c_str());
      status = 1;
    }
  }
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}
