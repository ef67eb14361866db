#include "VLMClient_GUI_FengLing.h"

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"

void CVLMClient_GUI_FengLing::EnableSlot(WORD wID) {
  Note("EnableSlot " + std::to_string(wID));
  if (CRXGUI_ImageList* pIcon = StandInIcon(this, 100L + wID)) pIcon->SetFrame(0);
  if (CRXGUI_Button* button = StandInButton(this, wID)) button->Disable(0);
}
