#pragma once
// Declared with the rest of the core interfaces.
#include "windows.h"
