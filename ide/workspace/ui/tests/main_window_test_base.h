#pragma once
// A real main window with the editor window factory wired to fakes, for
// tests of editor windows inside the MDI area.

#include <gtest/gtest.h>

#include <QPrinter>
#include <memory>

#include "app_context.h"
#include "edit_form.h"
#include "editor_option_form.h"
#include "editor_test_fakes.h"
#include "main_form.h"
#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"

namespace kvo {

class MainWindowTestBase : public ::testing::Test {
 protected:
  // Builds the main window, the editor options and the editor factory;
  // the window is not shown yet.
  void MakeMainWindow() {
    app_ = std::make_unique<AppContext>(dialogs_, tmp_.Path());
    form_ = std::make_unique<TMainForm>(*app_, files_, tmp_.Path() + "/");
    options_ = std::make_unique<TEditorOption>(
        app_->MainIni(), dialogs_, editorDialogs_, [this] { return form_->EditorWindows(); },
        form_.get());
    EditorServices s;
    s.main = form_.get();
    s.dialogs = &dialogs_;
    s.fileDialogs = &files_;
    s.editorDialogs = &editorDialogs_;
    s.runner = &runner_;
    s.editorWindows = [this] { return form_->EditorWindows(); };
    s.options = options_.get();
    s.printer = &printer_;
    s.currentDirectory = [this] { return app_->currentDirectory(); };
    form_->SetEditorWindowFactory(MakeEditorWindowFactory(s));
  }
  void TearDown() override {
    options_.reset();
    form_.reset();
  }

  TempDir tmp_;
  FakeDialogs dialogs_;
  FakeFileDialogs files_;
  FakeEditorDialogs editorDialogs_;
  RecordingRunner runner_;
  QPrinter printer_;
  std::unique_ptr<AppContext> app_;
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<TEditorOption> options_;
};

}  // namespace kvo
