/*
 * Moves the main window's settings between MainSettings and the settings file. Load and Save use
 * the same section names, which have to stay alike for a stored value to be found again.
 */
#include "main_settings.h"

#include <cstdint>

namespace kvo {

// A screen of 1920 by 1080 gives a width of 3840 / 3 - 20 = 1260, a height of 700, left 640 and
// top 360.
WindowPlacement DefaultMainPlacement(int screenWidth, int screenHeight) {
  int16_t w = static_cast<int16_t>(screenWidth);
  int16_t h = static_cast<int16_t>(screenHeight);
  WindowPlacement p;
  p.width = static_cast<int16_t>(static_cast<int16_t>(w * 2) / 3 - 20);
  p.height = static_cast<int16_t>(static_cast<int16_t>(h * 2) / 3 - 20);
  p.top = h / 3;
  p.left = w / 3;
  return p;
}

void LoadMainSettings(const IniFile& ini, int screenWidth, int screenHeight, MainSettings& s) {
  // The screen defaults stand in for a missing key, so the placement is
  // always applied.
  WindowPlacement p = DefaultMainPlacement(screenWidth, screenHeight);
  RestoreWindowState(ini, "Main", p);
  // Both flags get the same value: true only when the state is normal.
  p.sizeRead = p.positionRead = p.state == kStateNormal;
  s.placement = p;
  s.bootstrapMode = ini.ReadBool("Terminal", "BootstrapMode", false);
  s.files.Load(ini, "File");
  s.projects.Load(ini, "Project");
}

void SaveMainSettings(IniFile& ini, const MainSettings& s) {
  StoreWindowState(ini, "Main", s.placement);
  // A failed write throws here, which leaves both recent lists unsaved.
  ini.WriteBool("Terminal", "BootstrapMode", s.bootstrapMode);
  s.files.Save(ini, "File");
  s.projects.Save(ini, "Project");
}

}  // namespace kvo
