// Feature classes without data.
#include "VLMCommon_Feature.h"

// Holds the out-of-line destructors of the feature classes and the lookup of a team kind's member
// limit.
CVLMCommon_Team::~CVLMCommon_Team() = default;
CVLMCommon_Friend::~CVLMCommon_Friend() = default;
CVLMCommon_Chat::~CVLMCommon_Chat() = default;
CVLMCommon_Mail::~CVLMCommon_Mail() = default;
CVLMCommon_Bag::~CVLMCommon_Bag() = default;
CVLMCommon_Trade::~CVLMCommon_Trade() = default;
CVLMCommon_Booth::~CVLMCommon_Booth() = default;
CVLMCommon_Shortcut::~CVLMCommon_Shortcut() = default;
// Declared pure virtual, yet this body is required because a derived class's destructor calls it.
CVLMCommon_PlayerTitle::~CVLMCommon_PlayerTitle() = default;
CVLMCommon_EquipWar::~CVLMCommon_EquipWar() = default;
CVLMCommon_HuoDong::~CVLMCommon_HuoDong() = default;
CVLMCommon_Effect::~CVLMCommon_Effect() = default;

uint32_t CVLMCommon_Team::GetMemberMax(TEAM_TYPE eType) {
  switch (eType) {
    case TEAM_TYPE_0: return 5;
    case TEAM_TYPE_1: return 15;
    case TEAM_TYPE_2: return 60;
    // Reached by a number cast to TEAM_TYPE, such as 3.
    default: return 0;
  }
}
