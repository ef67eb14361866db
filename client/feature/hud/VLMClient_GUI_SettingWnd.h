/*
 * An empty subclass: all its behaviour comes from the base class.
 */
#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_SettingWnd : public CVLMClient_GUI_StandIn {};
