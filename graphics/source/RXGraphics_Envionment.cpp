/*
 * Supplies neutral starting values; the matrix is filled explicitly because D3DXMATRIX starts
 * uninitialised.
 */
#include "RXGraphics_Envionment.h"

CRXGraphics_Envionment::CRXGraphics_Envionment()
    : m_pCamera(nullptr), m_Pass(0), m_Color(1.0f, 1.0f, 1.0f, 1.0f), m_Time(0.0) {
  D3DXMatrixIdentity(&m_World);
}

CRXGraphics_Envionment::~CRXGraphics_Envionment() {}
