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
  if (pObj != nullptr) ms_pfnDeleteObj(pObj);
}
