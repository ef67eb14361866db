// The equipment-soul part of an item instance.
#include "VLMCommon_ItemZhuangBeiZhiHun.h"

CVLMCommon_ItemZhuangBeiZhiHun::~CVLMCommon_ItemZhuangBeiZhiHun() = default;
