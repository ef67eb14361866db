#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_PK2V2 : public CVLMClient_GUI_StandIn {};
