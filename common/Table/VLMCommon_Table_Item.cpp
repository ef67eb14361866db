// The item table's row base.
#include "VLMCommon_Table_Item.h"

// Numbers start at 0 except the stack count, which is 1 so that a row given no count still holds
// one item per slot.
CVLMCommon_Table_Item::CVLMCommon_Table_Item()
    : m_dwTypeID(0),
      m_dwResID(0),
      m_dwBuyMoney(0),
      m_dwSellMoney(0),
      m_byClass(0),
      m_wLevel(0),
      m_bCD(),
      m_dwValueA(0),
      m_dwValueB(0),
      m_byStackCount(1),
      m_dUseTime(0.0),
      m_dwValueC(0) {}

CVLMCommon_Table_Item::~CVLMCommon_Table_Item() = default;
