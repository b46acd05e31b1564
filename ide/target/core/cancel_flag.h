#pragma once
// The program-wide cancel flag: the download status window sets it, the
// download loops poll it, and each download clears it when it starts.

namespace kvo {

void SetCancelFlag(bool value);
bool CancelRequested();

}  // namespace kvo
