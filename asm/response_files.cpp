#include "response_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

struct FileIdentity {
  dev_t device;
  ino_t inode;
  bool operator==(const FileIdentity&) const = default;
};

// Words from a response file remember the chain of files they came from, so
// that a file naming itself (directly or not) is caught instead of expanding
// without end.
struct Word {
  std::string text;
  std::vector<FileIdentity> chain;
};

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
std::vector<std::string> split_words(const std::string& text) {
  constexpr std::size_t kPiece = 2047;
  std::vector<std::string> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t limit = std::min(text.size(), pos + kPiece);
    std::size_t end = pos;
    while (end < limit && text[end] != '\n') ++end;
    if (end < limit) ++end;  // the line feed belongs to this piece
    std::string word;
    for (std::size_t i = pos; i < end; ++i) {
      char c = text[i];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
      } else {
        word += c;
      }
      if (words.size() > kMaxResponseWords) throw ResponseFileError("argument table overflow\n");
    }
    if (!word.empty()) words.push_back(std::move(word));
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

void ResponseFileCleanup::record(const std::string& name, dev_t device, ino_t inode) {
  entries_.push_back({name, device, inode});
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

    std::vector<std::string> words = split_words(text);
    // An empty file leaves the list as it is and ends the expansion.
    if (words.empty()) break;

    chain.push_back(id);
    std::vector<Word> expanded(list.begin(), list.begin() + static_cast<long>(index));
    for (std::string& w : words) expanded.push_back({std::move(w), chain});
    expanded.insert(expanded.end(), list.begin() + static_cast<long>(index + consumed), list.end());
    list = std::move(expanded);
    if (deleting && regular) cleanup.record(name, id.device, id.inode);
  }

  std::vector<std::string> result;
  for (Word& w : list) result.push_back(std::move(w.text));
  return result;
}
