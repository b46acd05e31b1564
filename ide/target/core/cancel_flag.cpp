/*
 * Keeps the flag in one file-local variable, false until first set.
 */
#include "cancel_flag.h"

namespace kvo {

namespace {
bool g_cancel_flag = false;
}

void SetCancelFlag(bool value) { g_cancel_flag = value; }
bool CancelRequested() { return g_cancel_flag; }

}  // namespace kvo
