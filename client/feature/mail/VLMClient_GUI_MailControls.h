#pragma once
// The control helpers the mail windows share (VLMClient_GUI_ControlHelpers.h).
#include "VLMClient_GUI_ControlHelpers.h"

namespace vlm_mail_gui = vlm_gui_controls;
