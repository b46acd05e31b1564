#pragma once
// A bootstrap download against the simulated 68HC11 board.

#include "fake_bootstrap_rig.h"
#include "hc11_board.h"

namespace kvo {

using Hc11BootstrapRig = BasicBootstrapRig<Hc11Board>;

}  // namespace kvo
