// The task-item part of an item instance.
#include "VLMCommon_ItemTask.h"

CVLMCommon_ItemTask::~CVLMCommon_ItemTask() = default;
