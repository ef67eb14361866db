#pragma once
#include <windows.h>

// The hero's quiz state (the host's text, the question and its answers).
class CVLMClient_YYSG {};
