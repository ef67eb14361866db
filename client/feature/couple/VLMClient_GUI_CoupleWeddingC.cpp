// The wedding kind choice window.
#include "VLMClient_GUI_CoupleWeddingC.h"

#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Request.h"

// The byte goes out unchanged as the only field, 5 bytes with the header.
void CVLMClient_GUI_CoupleWeddingC::SendChoice(BYTE byChoice) {
  vlm_request::Send<CVLMCommon_Msg_C2G_CoupleWeddingC260>(vlm_request::R_NONE, byChoice);
}
