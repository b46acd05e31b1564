#include "response_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// Words from a response file remember the chain of files they came from, so
// that a file naming itself (directly or not) is caught instead of expanding
// without end.
struct Word {
  std::string text;
  std::vector<FileIdentity> chain;
  // False for a word that is no whole word of its file: "@-" in it reads the
  // file named but does not delete it.
  bool may_delete = true;
};

// A word as the file holds it: one cut by the 2047-character pieces, or
// standing after a ';' on its line (a remark, whatever the file's reader
// meant by it), is not whole.
struct FileWord {
  std::string text;
  bool whole = true;
};

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Names of sources and includes: never deleted as a response file, however
// the "@-" in front of them came about (a script's empty variable).
bool named_like_a_source(const std::string& name) {
  for (const char* extension : {".s", ".S", ".asm", ".inc"}) {
    const std::size_t length = std::char_traits<char>::length(extension);
    if (name.size() > length && name.compare(name.size() - length, length, extension) == 0)
      return true;
  }
  return false;
}

bool read_response_file(const std::string& name, std::string& text, FileIdentity& id,
                        bool& regular) {
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  if (ok) {
    id = {st.st_dev, st.st_ino};
    regular = S_ISREG(st.st_mode);
  }
  char buffer[8192];
  while (ok) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ok;
}

// The file is read in lines of at most 2047 characters (a longer line in
// pieces, so a word across the 2047th character becomes two) and split on
// blank, tab, line feed and carriage return. Quotes mean nothing.
std::vector<FileWord> split_words(const std::string& text) {
  constexpr std::size_t kPiece = 2047;
  std::vector<FileWord> words;
  bool in_remark = false;  // a ';' stood earlier on the line
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t limit = std::min(text.size(), pos + kPiece);
    std::size_t end = pos;
    while (end < limit && text[end] != '\n') ++end;
    if (end < limit) ++end;  // the line feed belongs to this piece
    // A word that goes on across the end of the piece is cut in two.
    const bool cut_at_start = pos > 0 && !is_separator(text[pos - 1]) && !is_separator(text[pos]);
    const bool cut_at_end = end < text.size() && !is_separator(text[end - 1]) && !is_separator(text[end]);
    FileWord word;
    word.whole = !cut_at_start;
    for (std::size_t i = pos; i < end; ++i) {
      char c = text[i];
      if (is_separator(c)) {
        if (!word.text.empty()) words.push_back(std::move(word));
        word = FileWord{};
        if (c == '\n') in_remark = false;
      } else {
        if (c == ';') in_remark = true;
        if (word.text.empty() && in_remark) word.whole = false;
        word.text += c;
      }
      if (words.size() > kMaxResponseWords) throw ResponseFileError("argument table overflow\n");
    }
    if (cut_at_end) word.whole = false;
    if (!word.text.empty()) words.push_back(std::move(word));
    if (words.size() > kMaxResponseWords) throw ResponseFileError("argument table overflow\n");
    pos = end;
  }
  return words;
}

}  // namespace

ResponseFileCleanup::~ResponseFileCleanup() {
  for (const Entry& e : entries_) {
    struct stat st;
    if (::lstat(e.name.c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_dev != e.device || st.st_ino != e.inode) continue;
    ::unlink(e.name.c_str());  // a failed delete is passed over
  }
}

void ResponseFileCleanup::record(const std::string& name, const FileIdentity& identity) {
  entries_.push_back({name, identity.device, identity.inode});
}

void ResponseFileCleanup::refuse_if_read(const FileIdentity& file, const char* what) {
  for (const Entry& e : entries_)
    if (FileIdentity{e.device, e.inode} == file) refuse(e.name, what);
}

void ResponseFileCleanup::refuse(const std::string& name, const char* what) {
  // The run deletes nothing at all: what else it was asked to delete may be
  // as mistaken.
  entries_.clear();
  throw ResponseFileError("cannot delete response file " + name + ": it is " + what + "\n");
}

std::vector<std::string> expand_response_files(std::vector<std::string> arguments,
                                               ResponseFileCleanup& cleanup) {
  std::vector<Word> list;
  for (std::string& a : arguments) list.push_back({std::move(a), {}});

  for (;;) {
    auto at = std::find_if(list.begin() + (list.empty() ? 0 : 1), list.end(),
                           [](const Word& w) { return !w.text.empty() && w.text[0] == '@'; });
    if (at == list.end()) break;
    std::size_t index = static_cast<std::size_t>(at - list.begin());
    bool deleting = at->text.size() > 1 && at->text[1] == '-';
    std::string name = at->text.substr(deleting ? 2 : 1);
    std::size_t consumed = 1;
    if (name.empty() && index + 1 < list.size()) {
      name = list[index + 1].text;
      consumed = 2;
    }
    std::vector<FileIdentity> chain = list[index].chain;

    std::string text;
    FileIdentity id{};
    bool regular = false;
    if (name.empty() || !read_response_file(name, text, id, regular))
      throw ResponseFileError("can't open file " + name + "\n");
    if (std::find(chain.begin(), chain.end(), id) != chain.end())
      throw ResponseFileError("response file " + name + " names itself\n");
    if (chain.size() >= kMaxResponseNesting)
      throw ResponseFileError("response files nested too deeply at " + name + "\n");

    std::vector<FileWord> words = split_words(text);
    // An empty file leaves the list as it is and ends the expansion.
    if (words.empty()) break;

    if (deleting && !list[index].may_delete) deleting = false;
    if (deleting && regular && named_like_a_source(name))
      cleanup.refuse(name, "named like a source file");
    chain.push_back(id);
    std::vector<Word> expanded(list.begin(), list.begin() + static_cast<long>(index));
    for (FileWord& w : words) expanded.push_back({std::move(w.text), chain, w.whole});
    expanded.insert(expanded.end(), list.begin() + static_cast<long>(index + consumed), list.end());
    list = std::move(expanded);
    if (deleting && regular) cleanup.record(name, id);
  }

  std::vector<std::string> result;
  for (Word& w : list) result.push_back(std::move(w.text));
  return result;
}
