// The honeymoon choice window.
#include "VLMClient_GUI_CoupleHoneymoon.h"

#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"

// The base window has already passed the item lock and narrowed the choice to 1 or 2.
void CVLMClient_GUI_CoupleHoneymoon::SendChoice(BYTE byChoice) {
  vlm_request::Send<CVLMCommon_Msg_C2G_CoupleHoneymoon257>(vlm_request::R_NONE, byChoice);
}
