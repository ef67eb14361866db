/*
 * Defines the virtual destructor through which derived blocks are destroyed.
 */
#include "RXNetwork_Dg.h"

CRXNetwork_Dg::~CRXNetwork_Dg() = default;
