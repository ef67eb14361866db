/*
 * An empty class that holds no state and does nothing.
 */
#pragma once
#include <windows.h>

class CVLMClient_EquipTL3TOTL4 {};
