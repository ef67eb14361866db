#pragma once
// A textured square decal laid on the terrain: an n x n grid of vertices centred on a
// point, each at the ground's height there plus a lift (kept within one unit of the
// centre's ground plus the lift), turning slowly or facing the camera. Vertex (24 bytes):
// position, colour 0xFFFFFFFF, texture coordinate (j / (n - 1), i / (n - 1)). Drawn through
// the render queue in every frame in which Process placed it; the blend mode is taken from
// the material's first texture once it has loaded ("bmp" files add, others blend), and
// while the world map has fog its fog values go to the effect.
#include <windows.h>

#include <d3dx9math.h>

#include "RXGraphics_Mesh.h"

class CRXGraphics_Fx;

class CVLMClient_GroudEffect {
public:
#pragma pack(push, 1)
  struct CVertex {
    float vPos[3];
    DWORD dwColor;
    float vUV[2];
  };
#pragma pack(pop)
  static_assert(sizeof(CVertex) == 24, "decal vertex");

  CVLMClient_GroudEffect();
  // Release, then the mesh.
  virtual ~CVLMClient_GroudEffect();
  CVLMClient_GroudEffect(const CVLMClient_GroudEffect&) = delete;
  CVLMClient_GroudEffect& operator=(const CVLMClient_GroudEffect&) = delete;

  // The material, the lift above the ground, the turning speed (degrees a second), the
  // side length and the vertices per side (at least 2); builds the mesh. Always 1.
  int Init(const wchar_t* pszMaterial, float fHeight, float fSpeed, float fRadius, int n);
  // Faces the camera instead of spinning.
  void SetFaceCamera() { m_bFaceCamera = 1; }
  // Lays the grid on the ground at the centre and marks the decal to be drawn.
  void Process(double dt, const D3DXVECTOR3& vCentre);
  // Queues the decal once after each Process.
  void Draw();
  // Gives the material back.
  void Release();
  // The map's fog values for the effect, while the map has fog (the per-pass hook).
  static void SetFog(CRXGraphics_Fx* pFx);

  int m_bShow;
  float m_fRadius;
  int m_nGrid;
  float m_Color[4];
  float m_fHeight;
  float m_fSpeed;
  float m_fAngle;  // degrees, never wrapped
  int m_bFaceCamera;
  CRXGraphics_Mesh::CSub m_Mesh;
};
