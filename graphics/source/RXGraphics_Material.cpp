#include "RXGraphics_Material.h"

CRXGraphics_Material::CRXGraphics_Material()
    : m_pAsynFile(nullptr),
      m_Loaded(0),
      m_UVTrans(0.0f, 0.0f),
      m_UVRotate(0.0f),
      m_TileX(1),
      m_TileY(1),
      m_pFx(nullptr),
      m_AllTexturesLoaded(0),
      m_Trace(0),
      m_TraceCount(0) {}

CRXGraphics_Material::~CRXGraphics_Material() {}
