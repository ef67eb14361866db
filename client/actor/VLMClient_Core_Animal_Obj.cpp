/*
 * Makes and frees actors' 3D models through two replaceable function pointers, and keeps plain
 * models for reuse instead of freeing them at once. DeleteObj first offers a model to the parked
 * store; the NewObj with paths asks that store before building one. Reuse is tried only while both
 * pointers hold their plain defaults.
 */
#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Animal.h"

namespace {

CVLMClient_Core_3DObj* NewPlainObj() { return RX_NEW(CVLMClient_Core_3DObj, 1); }

void DeletePlainObj(CVLMClient_Core_3DObj* pObj) { RX_DELETE(pObj); }

}  // namespace

CVLMClient_Core_3DObj* (*CVLMClient_Core_Animal::ms_pfnNewObj)() = NewPlainObj;
void (*CVLMClient_Core_Animal::ms_pfnDeleteObj)(CVLMClient_Core_3DObj*) = DeletePlainObj;

CVLMClient_Core_3DObj* CVLMClient_Core_Animal::NewObj() { return ms_pfnNewObj(); }

void CVLMClient_Core_Animal::DeleteObj(CVLMClient_Core_3DObj* pObj) {
  if (pObj == nullptr) return;
  // True from Park means the model was kept, so freeing it as well would leave a dead pointer
  // parked.
  if (ms_pfnDeleteObj == DeletePlainObj && CVLMClient_Core_3DObj::Park(pObj)) return;
  ms_pfnDeleteObj(pObj);
}

CVLMClient_Core_3DObj* CVLMClient_Core_Animal::NewObj(const wchar_t* pszMesh, const wchar_t* const* ppAnims,
                                                      DWORD dwAnims, const size_t* pLengths) {
  const wchar_t* const kNone = L"";
  if (ppAnims == nullptr || dwAnims == 0) {
    ppAnims = &kNone;
    dwAnims = 1;
    pLengths = nullptr;
  }
  if (ms_pfnNewObj == NewPlainObj && ms_pfnDeleteObj == DeletePlainObj) {
    if (CVLMClient_Core_3DObj* parked = CVLMClient_Core_3DObj::Unpark(pszMesh, ppAnims, dwAnims, pLengths)) return parked;
  }
  CVLMClient_Core_3DObj* obj = NewObj();
  if (obj == nullptr) return nullptr;
  auto path = [](const wchar_t* p) { return p != nullptr ? p : L""; };
  obj->Create(path(pszMesh), path(ppAnims[0]), 1);  // the model stays whatever Create returns
  // Starts at 1 because animation 0 already went to Create.
  for (DWORD i = 1; i < dwAnims; ++i) obj->AddAnimation(path(ppAnims[i]));
  return obj;
}

void CVLMClient_Core_Animal::ReleaseParkedModels() { CVLMClient_Core_3DObj::ReleaseParked(); }
