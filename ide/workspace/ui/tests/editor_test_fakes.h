/*
 * Answers the editor's dialog calls from queues that a test fills beforehand, so no real dialog
 * opens and no test blocks on one. Answers leave a queue from the front through one shared helper.
 * The font and print calls also record what they were asked, for checks after the fact.
 */
#pragma once
// Scripted dialogs and recording stand-ins for the editor window tests.

#include <QFont>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor_dialogs.h"
#include "testing/recorders.h"

namespace kvo {

class FakeEditorDialogs : public EditorDialogs {
 public:
  std::optional<QFont> ChooseFixedFont(QWidget*, const QFont& initial) override {
    fontAsked.push_back(initial);
    return Next(fonts);
  }
  bool ConfirmPrint(QWidget*, QPrinter&, bool hasSelection) override {
    printSelection.push_back(hasSelection);
    return print;
  }
  void SetupPrinter(QWidget*, QPrinter&) override { ++printerSetups; }
  std::optional<FindRequest> AskFind(QWidget*, const FindRequest&) override { return Next(finds); }
  // Hands act each queued request in turn, as presses of one dialog.
  void AskReplace(QWidget*, const ReplaceRequest&, const ReplaceAction& act) override {
    while (std::optional<ReplaceRequest> r = Next(replaces)) act(*r);
  }
  std::optional<int> AskLine(QWidget*, int, int) override { return Next(lines); }

  std::deque<std::optional<QFont>> fonts;
  std::deque<std::optional<FindRequest>> finds;
  std::deque<std::optional<ReplaceRequest>> replaces;
  std::deque<std::optional<int>> lines;
  bool print = true;
  std::vector<QFont> fontAsked;
  std::vector<bool> printSelection;
  int printerSetups = 0;

 private:
  // An empty queue and a queued nullopt look alike to the caller. In AskReplace a queued nullopt
  // therefore ends the loop and leaves later requests in the queue.
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& q) {
    if (q.empty()) return std::nullopt;
    std::optional<T> v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace kvo
