#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_JingMai : public CVLMClient_GUI_StandIn {};

// The frame of a meridian state bar (kind 0-3) for a state value.
void SetJingMaiFrame(CRXGUI_ImageList* pBar, BYTE byKind, BYTE byFrame);
