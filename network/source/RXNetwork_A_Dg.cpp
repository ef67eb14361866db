/*
 * Serves a block's bytes from its inline array, whose contents start uninitialized.
 */
#include "RXNetwork_A_Dg.h"

CRXNetwork_A_Dg::CRXNetwork_A_Dg() : m_dwLength(0) {}

CRXNetwork_A_Dg::~CRXNetwork_A_Dg() = default;

DWORD CRXNetwork_A_Dg::DataLen() { return m_dwLength; }

char* CRXNetwork_A_Dg::Data() { return m_Data; }
