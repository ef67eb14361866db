// The mount part of an item instance.
#include "VLMCommon_ItemZuoQi.h"

CVLMCommon_ItemZuoQi::~CVLMCommon_ItemZuoQi() = default;
