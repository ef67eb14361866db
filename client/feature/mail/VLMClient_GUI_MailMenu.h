#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_MailMenu : public CVLMClient_GUI_StandIn {};
