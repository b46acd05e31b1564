#pragma once
// The terminal's display as the downloads see it: switched off while a
// download owns the port, so that it takes no received bytes.

namespace kvo {

class TerminalDisplay {
 public:
  virtual ~TerminalDisplay() = default;
  virtual void SetActive(bool active) = 0;
};

}  // namespace kvo
