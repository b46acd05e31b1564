/*
 * Moves a window's state and geometry between a WindowPlacement and the integer keys of one
 * section. On both sides the state goes first and decides whether geometry follows. Reads work in
 * place: the caller fills in the current geometry beforehand and learns from sizeRead and
 * positionRead whether to apply the result.
 */
#include "window_placement.h"

#include <cstdint>

namespace kvo {
namespace {

// Window coordinates are 16-bit: a stored 65600 places at 64.
int Low16(int value) { return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFF); }

// value is default and result at once, so with an absent key the caller's own number is still cut
// to 16 bits: 40000 becomes -25536. Presence is asked separately because the number cannot show
// where it came from.
bool ReadKey(const IniFile& ini, const std::string& section, const char* key, int& value) {
  bool present = ini.ValueExists(section, key);
  value = Low16(ini.ReadInteger(section, key, value));
  return present;
}

}  // namespace

void RestoreWindowState(const IniFile& ini, const std::string& section, WindowPlacement& w) {
  int state = ini.ReadInteger(section, "State", kStateNormal);
  w.state = state == kStateMinimized || state == kStateMaximized ? state : kStateNormal;
  if (w.state == kStateNormal) RestoreWindowPlacement(ini, section, w, true);
}

void StoreWindowState(IniFile& ini, const std::string& section, const WindowPlacement& w) {
  ini.WriteInteger(section, "State", w.state);
  if (w.state == kStateNormal) StoreWindowPlacement(ini, section, w);
}

void RestoreWindowPlacement(const IniFile& ini, const std::string& section, WindowPlacement& w,
                            bool withSize) {
  if (withSize) {
    bool width = ReadKey(ini, section, "Width", w.width);
    bool height = ReadKey(ini, section, "Height", w.height);
    // One key of the pair is enough; the other keeps its current value.
    w.sizeRead = width || height;
  }
  bool top = ReadKey(ini, section, "Top", w.top);
  bool left = ReadKey(ini, section, "Left", w.left);
  w.positionRead = top || left;
}

void StoreWindowPlacement(IniFile& ini, const std::string& section, const WindowPlacement& w) {
  ini.WriteInteger(section, "Width", w.width);
  ini.WriteInteger(section, "Height", w.height);
  ini.WriteInteger(section, "Top", w.top);
  ini.WriteInteger(section, "Left", w.left);
}

}  // namespace kvo
