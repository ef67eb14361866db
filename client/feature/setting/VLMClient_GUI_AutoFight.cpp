// The automatic-fight settings window.
#include "VLMClient_GUI_AutoFight.h"

#include <string>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Slider.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

namespace {

constexpr DWORD kTextAutoFightHint = 5700;

// The order follows the control ids: entry 0 is the caption of control 1, entry 14 that of control
// 15. Moving an entry puts its text beside the wrong control.
const wchar_t* const kAutoFightCaptions[CVLMClient_GUI_AutoFight::msc_dwOptions] = {
    L"短距离", L"中距离", L"长距离", L"接受组队邀请", L"接受组队申请", L"白色装备", L"蓝色装备", L"紫色装备",
    L"宝物",   L"宝石",   L"图纸",   L"药品",         L"材料",         L"其他",     L"自动使用背包中的药品"};

const wchar_t kAutoFightCaptionFrame[] = L"<Root><div Algin = Left Stroke = ff221f0d><char>%s</char></div></Root>";

// The configuration switch of a check box, or -1.
int AutoFightFlagOfBox(WORD id) {
  if (id == CVLMClient_GUI_AutoFight::C_JOINTEAM) return CVLMClient_Config::FLAG_AUTOJOINTEAM;
  if (id == CVLMClient_GUI_AutoFight::C_APPLYTEAM) return CVLMClient_Config::FLAG_AUTOAPPLYTEAM;
  if (id == CVLMClient_GUI_AutoFight::C_EXPEND) return CVLMClient_Config::FLAG_AUTOEXPEND;
  // Loot boxes map by a fixed distance: box 6 to switch 8, box 14 to switch 16. The boxes and the
  // switches must therefore keep the same order.
  if (id >= CVLMClient_GUI_AutoFight::C_LOOT_FIRST && id <= CVLMClient_GUI_AutoFight::C_LOOT_LAST) return id + 2;
  return -1;
}

// The markup into the rich text of the id, clipped to the size (nothing for a missing one).
void PutAutoFightMarkup(CRXGUI_Dialog& dialog, WORD id, const std::wstring& markup, DWORD w, DWORD h) {
  auto* text = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(id));
  if (text == nullptr) return;
  text->SetXML(markup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, w, h);
}

}  // namespace

// The range starts on a valid radio id, and nothing is marked as changed, so closing an untouched
// window writes no file.
CVLMClient_GUI_AutoFight::CVLMClient_GUI_AutoFight() : m_wReserved(0), m_bChanged(0), m_dwRange(C_RANGE_FIRST) {}

// Counts from 1 like the control ids; 0 and 16 give an empty string instead of reading outside the
// table.
const wchar_t* CVLMClient_GUI_AutoFight::OptionCaption(DWORD i) {
  return i >= 1 && i <= msc_dwOptions ? kAutoFightCaptions[i - 1] : L"";
}

// Any id other than C_HP gets the mana wording. With C_HP and 30 the text reads "生命值低于30%时使用药品";
// the doubled percent sign in the frame prints as one.
std::wstring CVLMClient_GUI_AutoFight::PotionMarkup(WORD wSlider, int nValue) {
  const wchar_t* frame = wSlider == C_HP
                             ? L"<Root><div Algin = Left Stroke = ff221f0d><char>生命值低于%d%%时使用药品</char></div></Root>"
                             : L"<Root><div Algin = Left Stroke = ff221f0d><char>法力值低于%d%%时使用药品</char></div></Root>";
  wchar_t text[160];
  _snwprintf(text, sizeof(text) / sizeof(text[0]), frame, nValue);
  // _snwprintf leaves the buffer unterminated when the text fills it, so the last place is always
  // set to zero.
  text[sizeof(text) / sizeof(text[0]) - 1] = L'\0';
  return text;
}

// Needs the controls to exist already: an id that Query does not find is skipped without notice
// and stays without its caption or pin.
void CVLMClient_GUI_AutoFight::Init() {
  for (DWORD i = 1; i <= msc_dwOptions; ++i)
    PutAutoFightMarkup(*this, static_cast<WORD>(C_CAPTION_OFFSET + i), vlm_markup::Fill(kAutoFightCaptionFrame, OptionCaption(i)), 128,
              18);
  // The hint is looked up by number and may hold markup characters, so it is escaped; the captions
  // are constants of this file and go in as they are.
  PutAutoFightMarkup(*this, C_HINT, vlm_markup::Fill(kAutoFightCaptionFrame, vlm_markup::MarkupText(ClientText(kTextAutoFightHint))), 288, 50);
  // The three radios share m_dwRange as their pin, which makes it the one place that tells which
  // range is selected.
  for (WORD id = C_RANGE_FIRST; id <= C_RANGE_LAST; ++id)
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwRange);
  Refresh();
}

int CVLMClient_GUI_AutoFight::IsBoxChecked(WORD id) {
  auto* box = dynamic_cast<CRXGUI_CheckBox*>(Query(id));
  return box != nullptr && box->IsCheck() != 0 ? 1 : 0;
}

void CVLMClient_GUI_AutoFight::SetBox(WORD id, int on) {
  if (auto* box = dynamic_cast<CRXGUI_CheckBox*>(Query(id))) box->Check(on);
}

void CVLMClient_GUI_AutoFight::Refresh() {
  CVLMClient_Config& config = g_Global.m_Config;
  // A stored range above 2 is shown as the longest one. AutoRange 1 gives m_dwRange 2 and checks
  // radio 2; the configuration itself is not corrected here.
  const DWORD range = config.AutoRange <= 2 ? config.AutoRange : 2;
  m_dwRange = C_RANGE_FIRST + range;
  for (WORD id = C_RANGE_FIRST; id <= C_RANGE_LAST; ++id) SetBox(id, id == m_dwRange ? 1 : 0);
  // Ids 4-15 each have a switch, so GetFlag is never asked for -1.
  for (WORD id = C_JOINTEAM; id <= C_EXPEND; ++id) SetBox(id, config.GetFlag(AutoFightFlagOfBox(id)));
  SetPotionText(C_HP, config.AutoHP);
  SetPotionText(C_MP, config.AutoMP);
}

void CVLMClient_GUI_AutoFight::SetPotionText(WORD wSlider, int nValue) {
  // When a slider event leads here, the slider already holds nValue, so it is not moved again and
  // only its caption is rewritten.
  if (auto* slider = dynamic_cast<CRXGUI_Slider*>(Query(wSlider)))
    if (slider->Value() != nValue) slider->SetValue(nValue);
  PutAutoFightMarkup(*this, static_cast<WORD>(wSlider + C_CAPTION_OFFSET), PotionMarkup(wSlider, nValue), 150, 18);
}

void CVLMClient_GUI_AutoFight::Close() {
  Show(0);
  // Choices are already in the configuration at this point; only writing them out waits for the
  // close.
  if (m_bChanged == 0) return;
  g_Global.m_Config.Save();
  m_bChanged = 0;
}

int CVLMClient_GUI_AutoFight::OnKeyDown(DWORD key, long data) {
  if (m_bShow != 0) {
    CVLMClient_Hero* hero = g_Global.m_pHero;
    switch (key) {
      case VK_ESCAPE: Close(); return 1;
      case VK_HOME:
        // Home and End are consumed even without a hero; they then do nothing.
        if (hero != nullptr) {
          wchar_t text[96];
          _snwprintf(text, sizeof(text) / sizeof(text[0]), L"hero state is %d autoState is %d",
                     static_cast<int>(hero->m_eState), static_cast<int>(hero->m_AutoFight.m_byState));
          text[sizeof(text) / sizeof(text[0]) - 1] = L'\0';
          MessageBoxW(g_Global.m_hWnd, text, L"", MB_OK);
        }
        return 1;
      case VK_END:
        if (hero != nullptr) hero->m_bDebugFailure = hero->m_bDebugFailure != 0 ? 0 : 1;
        return 1;
      default: break;
    }
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_AutoFight::OnCommand(DWORD wParam, long lParam) {
  // The base handler runs first and its result is dropped; this method reports 1 for every
  // command.
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Config& config = g_Global.m_Config;
  switch (event) {
    case 1101:
      if (id == C_CLOSE) Close();
      else if (id == C_START && g_Global.m_pHero != nullptr) g_Global.m_pHero->m_AutoFight.Start();
      break;
    case 1301:
      if (id >= C_RANGE_FIRST && id <= C_RANGE_LAST) {
        // The pin holds the radio pressed.
        if (m_dwRange < C_RANGE_FIRST || m_dwRange > C_RANGE_LAST) m_dwRange = id;
        // Radio ids 1-3 become ranges 0-2, so radio 3 stores 2.
        config.AutoRange = static_cast<uint8_t>(m_dwRange - 1);
        m_bChanged = 1;
      } else if (AutoFightFlagOfBox(id) >= 0) {
        // The switch is copied from the box instead of being flipped, so the two cannot drift
        // apart.
        config.SetFlag(AutoFightFlagOfBox(id), IsBoxChecked(id));
        m_bChanged = 1;
      }
      break;
    case 1701:
      if (id == C_HP || id == C_MP) {
        auto* slider = dynamic_cast<CRXGUI_Slider*>(Query(id));
        if (slider == nullptr) break;
        const int value = slider->Value();
        // A reference, so the comparison and the assignment below work on whichever of the two
        // settings the slider belongs to.
        int& setting = id == C_HP ? config.AutoHP : config.AutoMP;
        // The slider's own move to the configured value (Refresh) is no change.
        if (setting != value) m_bChanged = 1;
        setting = value;
        SetPotionText(id, value);
      }
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_AutoFight::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
