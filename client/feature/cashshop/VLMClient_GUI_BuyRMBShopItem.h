#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_BuyRMBShopItem : public CVLMClient_GUI_StandIn {
public:
  DWORD m_dwShopIndex[8] = {0};
  // The quick purchase of the item a kind of request needs (kind 1: a path-link teleport
  // for the quest).
  void Open(int nKind, DWORD dwValue, DWORD dwValue2) {
    Note("Open " + std::to_string(nKind) + " " + std::to_string(dwValue) + " " + std::to_string(dwValue2));
    Show(1);
  }
};
