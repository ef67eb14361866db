#pragma once
#include <windows.h>

#include "VLMCommon_Item.h"

// The base of the client's item objects (one class per item sort over it). Stand-in: the
// shared item part (type id, object id, count, value, bound flag, container and slot).
class CVLMClient_Item : public CVLMCommon_Item {
public:
  CVLMClient_Item() {}
  ~CVLMClient_Item() override {}
};
