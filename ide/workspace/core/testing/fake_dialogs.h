#pragma once
// A scripted Dialogs for tests: records every box and answers from a queue
// (Ok, or Yes for a confirmation, when the queue is empty).

#include <deque>
#include <string>
#include <vector>

#include "dialogs.h"
#include "file_dialogs.h"

namespace kvo {

class FakeDialogs : public Dialogs {
 public:
  struct Shown {
    MsgKind kind;
    std::string text;
    MsgButtons buttons;
  };

  MsgAnswer MessageBox(MsgKind kind, const std::string& text, MsgButtons buttons) override {
    shown.push_back({kind, text, buttons});
    if (!answers.empty()) {
      MsgAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok
                                                                        : MsgAnswer::Yes;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const Shown& s : shown) t.push_back(s.text);
    return t;
  }

  std::vector<Shown> shown;
  std::deque<MsgAnswer> answers;
};

class FakeFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> OpenFile(const FileDialogRequest& r) override { return Next(r); }
  std::optional<std::string> SaveFile(const FileDialogRequest& r) override { return Next(r); }
  // From multiAnswers while it holds any, else the one answer of OpenFile.
  std::vector<std::string> OpenFiles(const FileDialogRequest& r) override {
    if (multiAnswers.empty()) return FileDialogs::OpenFiles(r);
    requests.push_back(r);
    auto a = multiAnswers.front();
    multiAnswers.pop_front();
    return a;
  }

  std::vector<FileDialogRequest> requests;
  // An empty optional stands for Cancel.
  std::deque<std::optional<std::string>> answers;
  // For OpenFiles; an empty list stands for Cancel.
  std::deque<std::vector<std::string>> multiAnswers;

 private:
  std::optional<std::string> Next(const FileDialogRequest& r) {
    requests.push_back(r);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace kvo
