/*
 * Reads a runner line back into its output files and its command. ParseRunnerLine splits the line
 * with SplitCommandWords, takes the options first, and treats what remains as a response file name
 * or as the program with its arguments.
 */
#include "runner_command.h"

#include "option_words.h"

namespace kvo {

std::vector<std::string> SplitCommandWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      // Marks a word even with nothing between the quotes, so "" yields an empty argument.
      inWord = true;
    } else if (IsBlankChar(c) && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::optional<RunnerInvocation> ParseRunnerLine(const std::string& line) {
  std::vector<std::string> w = SplitCommandWords(line);
  if (w.empty() || w[0] != "ysh.pif") return std::nullopt;
  RunnerInvocation r;
  size_t i = 1;
  // An option needs a word after it; the two may come in either order, and a repeated one
  // overrides the earlier.
  while (i + 1 < w.size() && (w[i] == "-o" || w[i] == "-e")) {
    (w[i] == "-o" ? r.outFile : r.errFile) = w[i + 1];
    i += 2;
  }
  if (r.outFile.empty() || r.errFile.empty() || i >= w.size()) return std::nullopt;
  // Only a single remaining word can name a response file; "@" alone is taken as a program.
  if (i + 1 == w.size() && w[i].size() > 1 && w[i][0] == '@') {
    r.responseFile = w[i].substr(1);
  } else {
    r.argv.assign(w.begin() + static_cast<long>(i), w.end());
  }
  return r;
}

std::string ResponseFileCommand(const std::string& text) {
  std::string first = text.substr(0, text.find('\n'));
  if (!first.empty() && first.back() == '\r') first.pop_back();
  return first;
}

}  // namespace kvo
