#pragma once
// The topics of the built-in help: which page answers each help context
// that a window, dialog or menu item carries, and under what title.

#include <string>
#include <vector>

namespace kvo {

// The windows that the old numbering leaves without a topic of their own.
constexpr int kEditorWindowHelpContext = 1001;
constexpr int kTerminalWindowHelpContext = 1009;
constexpr int kTargetOptionsHelpContext = 1010;

constexpr const char* kHelpContentsPage = "contents.html";

struct HelpTopic {
  int context;
  std::string page;   // a file name among the help pages
  std::string title;  // the page's own <title>
};

// Every help context with its page, in the order of the contents.
const std::vector<HelpTopic>& HelpTopics();
// The topic of a help context, or null for one that has none (0 among
// them); the help shows its contents then.
const HelpTopic* HelpTopicFor(int context);

}  // namespace kvo
