#pragma once
// A bootstrap download wired to the simulated board on the fake clock,
// with every other service recorded. The information box that asks for a
// reset resets the board.

#include <filesystem>
#include <fstream>
#include <string>

#include "board_sim.h"
#include "bootstrap_download.h"
#include "fake_serial_world.h"
#include "resetting_dialogs.h"
#include "target_fakes.h"

namespace kvo {

struct FakeBootstrapRig {
  explicit FakeBootstrapRig(BoardSimConfig config, const std::string& directory)
      : board(config), world(board), dialogs(board), timer(world), dir(directory) {
    std::filesystem::create_directories(dir);
    timer.SetInterval(7);
    timer.SetResolution(1);
    PortConfig p;
    p.baud = 19200;  // the terminal's own rate
    p.flow = FlowControl::Software;
    world.port().Open(p);
  }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  BoardSim board;
  FakeSerialWorld world;
  FakeStatus status;
  ResettingDialogs<BoardSim> dialogs;
  FakeMainWindow mainWindow;
  FakeDisplay display;
  FakeStatusWindow statusWindow;
  FastTimer timer;
  std::string dir;
  BootstrapDownload download{{world.port(), world, world, timer, status, dialogs, mainWindow,
                              display, statusWindow}};
};

}  // namespace kvo
