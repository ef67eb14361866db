#pragma once
// The control helpers the guild windows share (VLMClient_GUI_ControlHelpers.h).
#include "VLMClient_GUI_ControlHelpers.h"

namespace vlm_guild_gui = vlm_gui_controls;
