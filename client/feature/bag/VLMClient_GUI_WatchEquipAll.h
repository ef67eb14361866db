#pragma once
#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_GUI_EquipBag.h"

class CVLMClient_GUI_WatchEquipAll : public CVLMClient_GUI_EquipBag {};
