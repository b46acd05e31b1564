#pragma once
// A bootstrap download against the simulated 68HC11 board, and where the
// build puts the bootloaders it assembles.

#include <string>

#include "fake_bootstrap_rig.h"
#include "hc11_board.h"

namespace kvo {

using Hc11BootstrapRig = BasicBootstrapRig<Hc11Board>;

}  // namespace kvo
