/*
 * Gives the process-wide static generator its single definition.
 */
#include "RXKernel.h"

CRXKernel_Random CRXKernel::m_Random;
