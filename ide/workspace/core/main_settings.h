#pragma once
// The main window's own settings: its placement in "Main", the bootstrap
// download mode in "Terminal", the recent files in "File" and the recent
// projects in "Project".

#include "ini_file.h"
#include "recent_list.h"
#include "window_placement.h"

namespace kvo {

constexpr int kRecentFiles = 5;
constexpr int kRecentProjects = 2;

struct MainSettings {
  WindowPlacement placement;
  bool bootstrapMode = false;
  RecentList files{kRecentFiles};
  RecentList projects{kRecentProjects};
};

// The main window's placement when nothing is stored: two thirds of the
// screen less 20 pixels, at a third of it, computed in 16-bit arithmetic
// as the stored values are.
WindowPlacement DefaultMainPlacement(int screenWidth, int screenHeight);

void LoadMainSettings(const IniFile& ini, int screenWidth, int screenHeight, MainSettings& s);
// Stores everything but the editor windows' placement, which the main
// window stores after this.
void SaveMainSettings(IniFile& ini, const MainSettings& s);

}  // namespace kvo
