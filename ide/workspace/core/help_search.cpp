/*
 * Lowers query and pages alike, splits the query into words and looks for them as plain
 * substrings, first in a page's title and then in title and text together.
 */
#include "help_search.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace kvo {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Parts of words count: "port" is found in "export". With no words all_of is true, so an empty
// query matches every title.
bool HoldsAll(const std::string& lowered, const std::vector<std::string>& words) {
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& w) { return lowered.find(w) != std::string::npos; });
}

}  // namespace

std::vector<const HelpPageText*> SearchHelp(const std::vector<HelpPageText>& pages,
                                            const std::string& query) {
  std::vector<std::string> words;
  std::istringstream in(Lower(query));
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<const HelpPageText*> byTitle, byText;
  for (const HelpPageText& p : pages) {
    std::string title = Lower(p.title);
    if (HoldsAll(title, words))
      byTitle.push_back(&p);
    else if (HoldsAll(title + "\n" + Lower(p.text), words))
      byText.push_back(&p);
  }
  // The pointers lead into the caller's pages, which must outlive the result unchanged.
  byTitle.insert(byTitle.end(), byText.begin(), byText.end());
  return byTitle;
}

}  // namespace kvo
