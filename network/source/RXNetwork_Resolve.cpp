/*
 * Leaves construction to the members and clears the list on destruction.
 */
#include "RXNetwork_Resolve.h"

CRXNetwork_Resolve::CRXNetwork_Resolve() = default;

CRXNetwork_Resolve::~CRXNetwork_Resolve() { m_Addresses.Clear(); }
