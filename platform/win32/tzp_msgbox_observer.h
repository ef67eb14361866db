#pragma once
// The observer of message boxes (apart from tzp_msgbox.h, which every unit includes through
// windows.h, so that only its users depend on it).
#include <functional>

#include "tzp_msgbox.h"

namespace tzp {

// An observer sees every box before it is answered (by a handler, the window or the
// default): a program writes its boxes into its own log with it. It runs on the thread that
// raised the box and must not show a box itself. An empty function removes it. Returns the
// observer it replaced.
using MessageBoxObserver = std::function<void(const MessageBoxCall&)>;
MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer);

}  // namespace tzp
