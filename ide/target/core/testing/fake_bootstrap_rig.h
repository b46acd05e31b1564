#pragma once
// A bootstrap download wired to a simulated board on the fake clock,
// with every other service recorded. The information box that asks for a
// reset resets the board. Board is the protocol-level BoardSim or a
// TimedBoard such as the simulated 68HC11.

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "board_sim.h"
#include "bootstrap_download.h"
#include "fake_serial_world.h"
#include "resetting_dialogs.h"
#include "target_fakes.h"

namespace kvo {

template <typename Board>
struct BasicBootstrapRig {
  template <typename... BoardArgs>
  explicit BasicBootstrapRig(const std::string& directory, BoardArgs&&... boardArgs)
      : board(std::forward<BoardArgs>(boardArgs)...), world(board), dialogs(board), timer(world),
        dir(directory) {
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

  Board board;
  FakeSerialWorld world;
  FakeStatus status;
  ResettingDialogs<Board> dialogs;
  FakeMainWindow mainWindow;
  FakeDisplay display;
  FakeStatusWindow statusWindow;
  FastTimer timer;
  std::string dir;
  BootstrapDownload download{{world.port(), world, world, timer, status, dialogs, mainWindow,
                              display, statusWindow}};
};

struct FakeBootstrapRig : BasicBootstrapRig<BoardSim> {
  FakeBootstrapRig(BoardSimConfig config, const std::string& directory)
      : BasicBootstrapRig(directory, config) {}
};

}  // namespace kvo
