/*
 * Shared drawing and buffer helpers for particles and ribbons made of quads with four vertices
 * each. FillIndices prepares the index buffer once, Prepare binds the buffers and sets the matrix
 * and blend mode, and DrawPart picks the effect pass and hands over to Draw. Prepare has to come
 * before DrawPart, since Draw uses whatever streams and indices are bound on the device. The
 * material helpers at the end serve the embedded-material records.
 */
#include "RXGraphics_PtclQuad.h"

#include <d3dx9effect.h>

#include "RXGraphics.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_IB.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_VB.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_Memory.h"

namespace RXGraphics_PtclQuad {

// Returns 1 with the buffer filled, or 0 when the quad count is out of range or the buffer cannot
// be created or locked.
int FillIndices(CRXGraphics_IB& ib, DWORD quads, PATTERN pattern) {
  if (quads == 0 || quads > msc_dwMaxQuads || ib.Create(quads * 6, 0, D3DPOOL_MANAGED) == 0) {
    return 0;
  }
  unsigned short* to = ib.Lock(0, 0, 0);
  if (to == nullptr) {
    ib.Release();
    return 0;
  }
  static const unsigned short particle[6] = {0, 1, 2, 0, 2, 3};
  static const unsigned short ribbon[6] = {1, 0, 2, 1, 2, 3};
  const unsigned short* shape = pattern == PATTERN_RIBBON ? ribbon : particle;
  for (DWORD q = 0; q < quads; ++q) {
    // Quad q owns vertices 4q to 4q + 3. Quad 1 gives 4, 5, 6, 4, 6, 7 as a particle and 5, 4, 6,
    // 5, 6, 7 as a ribbon, so the two patterns split the quad along different diagonals.
    for (int k = 0; k < 6; ++k) *to++ = static_cast<unsigned short>(4 * q + shape[k]);
  }
  ib.Unlock();
  return 1;
}

CRXGraphics_Camera* Camera() {
  // One fallback object is shared by all callers without a current camera, so the result is never
  // null.
  static CRXGraphics_Camera fallback;
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics != nullptr && graphics->m_Envionment.m_pCamera != nullptr) {
    return graphics->m_Envionment.m_pCamera;
  }
  return &fallback;
}

// Both points are projected and only their difference on screen is used, so the angle follows the
// motion as the camera sees it.
float FaceAngle(CRXGraphics_Camera* pCamera, const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  D3DXVECTOR3 from = a;
  D3DXVECTOR3 to = b;
  float ax = 0, ay = 0, bx = 0, by = 0;
  pCamera->Project(&from, &ax, &ay);
  pCamera->Project(&to, &bx, &by);
  return ScreenAngle(bx - ax, by - ay);
}

CAxes Axes(CRXGraphics_Camera* pCamera) {
  CAxes axes;
  pCamera->XDir(&axes.right);
  pCamera->YDir(&axes.up);
  pCamera->ZDir(&axes.view);
  return axes;
}

// Gives the effect pass to draw with, or -1 to draw nothing. Modes 2, 3 and 4 are skipped in pass
// 1; with fog on, modes 3 and 4 move up by three, so pass 0 becomes 3 while mode 2 stays at 0.
long long Pass(DWORD mode) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr) {
    return -1;
  }
  const DWORD pass = graphics->m_Envionment.m_Pass;
  const bool blended = mode == 2 || mode == 3 || mode == 4;
  if (pass == 1 && blended) {
    return -1;
  }
  return graphics->m_Fog != 0 && (mode == 3 || mode == 4) ? static_cast<long long>(pass) + 3 : pass;
}

void Prepare(IDirect3DVertexBuffer9* pVB, IDirect3DIndexBuffer9* pIB, CRXGraphics_Material* pMaterial, DWORD mode) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || graphics->m_pDevice == nullptr) {
    return;
  }
  IDirect3DDevice9* device = graphics->m_pDevice;
  device->SetStreamSource(0, pVB, 0, msc_dwStride);
  device->SetIndices(pIB);
  if (pMaterial != nullptr && pMaterial->m_pFx != nullptr && pMaterial->m_pFx->m_pEffect != nullptr) {
    D3DXMATRIX wvp;
    D3DXMatrixIdentity(&wvp);
    if (CRXGraphics_Camera* camera = graphics->m_Envionment.m_pCamera) {
      // No world matrix enters the product, so the vertices must already be in world space.
      wvp = camera->m_View * camera->m_Proj;
    }
    ID3DXEffect* effect = pMaterial->m_pFx->m_pEffect;
    if (D3DXHANDLE h = effect->GetParameterByName(nullptr, "g_WVP")) {
      effect->SetMatrix(h, &wvp);
    }
  }
  if (mode <= CRXGraphics::MODE_MUL) {
    graphics->SetMode(static_cast<CRXGraphics::MODE>(mode), 1);
  }
}

void Draw(CRXGraphics_Material* pMaterial, float frame, DWORD pass, DWORD a, DWORD b, DWORD quads, bool noCull) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr || graphics->m_pDevice == nullptr || pMaterial == nullptr || pMaterial->m_pFx == nullptr ||
      pMaterial->m_pFx->m_pEffect == nullptr || quads == 0) {
    return;
  }
  pMaterial->Active(frame, pass);
  ID3DXEffect* effect = pMaterial->m_pFx->m_pEffect;
  const CRXGraphics_Envionment& env = graphics->m_Envionment;
  // The callback runs before BeginPass, so effect parameters it sets are applied with the pass and
  // need no CommitChanges.
  if (env.m_Callback) {
    env.m_Callback(pMaterial->m_pFx, a, b);
  }
  IDirect3DDevice9* device = graphics->m_pDevice;
  if (noCull) {
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  if (SUCCEEDED(effect->BeginPass(pass))) {
    // Each quad counts as 4 vertices and 2 triangles: 10 quads draw 40 vertices and 20 triangles.
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4 * quads, 0, 2 * quads);
    effect->EndPass();
  }
  if (noCull) {
    // Culling is set to this fixed value, not to the state found on entry.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  }
}

void DrawPart(CRXGraphics_RA* pRA, CRXGraphics_Material* pMaterial, DWORD mode, unsigned long a, unsigned long b,
              DWORD quads, bool noCull) {
  const long long pass = Pass(mode);
  // Tested before the cast below, which would turn -1 into pass 0xFFFFFFFF.
  if (pass < 0) {
    return;
  }
  const float frame = pRA != nullptr ? pRA->m_Frame : 0.0f;
  Draw(pMaterial, frame, static_cast<DWORD>(pass), static_cast<DWORD>(a), static_cast<DWORD>(b), quads, noCull);
}

void TakeBuffers(CRXGraphics_VB<unsigned char>& vb, CRXGraphics_IB& ib, CRXGraphics_VB<unsigned char>& fromVB,
                 CRXGraphics_IB& fromIB) {
  vb = fromVB;
  ib = fromIB;
  // The source gives up its pointers without releasing them, because the buffers now belong to the
  // destination.
  fromVB.m_pVB = nullptr;
  fromVB.m_Data.Clear();
  fromIB.m_pIB = nullptr;
  fromIB.m_Data.Clear();
}

bool LoadMaterial(CRXKernel_AsynFile* pFile, CRXGraphics_Material** ppMaterial) {
  // The pointer must be null or an owned material. If loading then fails, the new material stays
  // in *ppMaterial for the owner to delete.
  if (*ppMaterial != nullptr) RX_DELETE(*ppMaterial);
  *ppMaterial = RX_NEW(CRXGraphics_Material, 1);
  return *ppMaterial != nullptr && (*ppMaterial)->LoadEx(pFile) != 0;
}

void SaveMaterial(FILE* pFile, unsigned long mode, CRXGraphics_Material* pMaterial) {
  if (pMaterial != nullptr) {
    pMaterial->SaveEx(pFile, mode);
  } else {
    // An empty material still writes its block, so LoadMaterial finds one after a record saved
    // without a material.
    CRXGraphics_Material empty;
    empty.SaveEx(pFile, mode);
  }
}

}  // namespace RXGraphics_PtclQuad
