#pragma once
// A window's placement in its own section of the main settings file: the
// keys "State" (0 normal, 1 minimized, 2 maximized), "Width", "Height",
// "Top", "Left". The logic works on a plain description of the window; the
// forms copy their geometry into it and apply what was read.

#include <string>

#include "ini_file.h"

namespace kvo {

enum WindowStateValue { kStateNormal = 0, kStateMinimized = 1, kStateMaximized = 2 };

struct WindowPlacement {
  int state = kStateNormal;
  int width = 0;
  int height = 0;
  int top = 0;
  int left = 0;
  // Set by the restore functions when the file held a size or position
  // key, so that a window with nothing stored keeps the placement that the
  // window system or the MDI area gave it.
  bool sizeRead = false;
  bool positionRead = false;
};

// Reads "State" (default 0); a normal window then reads its size and
// position. A minimized or maximized window reads nothing more. A stored
// state outside 0 to 2 counts as normal.
void RestoreWindowState(const IniFile& ini, const std::string& section, WindowPlacement& w);
// Writes "State"; a normal window then writes its size and position. A
// minimized or maximized window keeps the size and position stored before.
void StoreWindowState(IniFile& ini, const std::string& section, const WindowPlacement& w);
// Reads "Width" and "Height" (when withSize), then "Top" and "Left"; each
// key's default is the current value. A window takes the low 16 bits.
void RestoreWindowPlacement(const IniFile& ini, const std::string& section, WindowPlacement& w,
                            bool withSize);
// Writes "Width", "Height", "Top", "Left", in that order, always all four.
void StoreWindowPlacement(IniFile& ini, const std::string& section, const WindowPlacement& w);

}  // namespace kvo
