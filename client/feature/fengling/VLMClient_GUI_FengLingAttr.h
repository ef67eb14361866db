#pragma once
// The summary window of the worn spirits is declared with the spirit-seal window.
#include "VLMClient_GUI_FengLing.h"
