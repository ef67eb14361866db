#pragma once
#include <windows.h>

class CVLMClient_EquipGaiZao {};
