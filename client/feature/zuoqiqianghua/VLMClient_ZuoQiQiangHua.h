#pragma once
#include <windows.h>

class CVLMClient_Item;

class CVLMClient_ZuoQiQiangHua {
public:
  // The mount chosen for enhancement; none until the feature keeps a selection.
  CVLMClient_Item* GetSelectedMount() const { return nullptr; }
};
