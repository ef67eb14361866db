/*
 * An empty class: it holds no state and has no behaviour.
 */
#pragma once
#include <windows.h>

class CVLMClient_4In1 {};
