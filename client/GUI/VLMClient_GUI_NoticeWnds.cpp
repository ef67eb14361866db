#include "VLMClient_GUI_NoticeWnds.h"

#include "VLMClient_Msg_Cursor.h"

