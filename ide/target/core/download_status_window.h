#pragma once
// The "Downloading Status" window as a download drives it: one new window
// per download; the user's Cancel or close sets the cancel flag, and a
// window the user closed is gone for the rest of the download.

namespace kvo {

class DownloadStatusWindow {
 public:
  virtual ~DownloadStatusWindow() = default;
  // Creates and shows a new window.
  virtual void Open() = 0;
  virtual bool IsOpen() const = 0;
  // 0 to 100; more shows as 100.
  virtual void SetProgress(int percent) = 0;
  // Closes it through its normal close path (which sets the cancel flag).
  virtual void Close() = 0;
};

}  // namespace kvo
