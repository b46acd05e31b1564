#pragma once
// The search of the built-in help: the pages that hold every word asked
// for, in their title or their text.

#include <string>
#include <vector>

namespace kvo {

struct HelpPageText {
  std::string page;
  std::string title;
  std::string text;  // the page as plain text
};

// The pages holding every blank-separated word of the query, ignoring
// case: those with every word in the title first, each group in the
// given order. An empty query finds every page.
std::vector<const HelpPageText*> SearchHelp(const std::vector<HelpPageText>& pages,
                                            const std::string& query);

}  // namespace kvo
