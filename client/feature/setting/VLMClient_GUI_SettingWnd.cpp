// The game settings window.
#include "VLMClient_GUI_SettingWnd.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Slider.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "tzp_text.h"

namespace {

constexpr DWORD kTextSettingHint = 1540;

// Entry j - 1 belongs to option j. The fifth caption closes the label's text run and opens another
// one for the key name in a different colour, so captions must go into the label frame unescaped.
const wchar_t* const kSettingCaptions[CVLMClient_GUI_SettingWnd::msc_dwOptions] = {
    L"窗口",
    L"全屏",
    L"阴影开关",
    L"柔光效果",
    L"隐藏玩家</char><char Color = ffe5db97 Stroke = ff221f0d>(F12)",
    L"隐藏队友",
    L"隐藏家族成员",
    L"隐藏联盟成员",
    L"隐藏其他玩家",
    L"隐藏称号",
    L"弱化特效",
    L"音乐",
    L"音效"};

// The option labels' markup (its "div" is left open; the reader closes it).
const wchar_t kSettingLabelFrame[] = L"<Root><div Algin = Left><char Stroke = ff221f0d>%s</char></Root>";
const wchar_t kSettingHintFrame[] = L"<Root><div Algin = Left><char Color = ffe5db97 Stroke = ff221f0d>%s</char></div></Root>";

// The pictures of the mode list's buttons in setting.tga: the first, the last and the others.
constexpr RECT kSettingFirstMode{312, 374, 439, 457};
constexpr RECT kSettingLastMode{184, 374, 311, 457};
constexpr RECT kSettingMiddleMode{0, 422, 127, 493};

// The check boxes 6-11 and their switches.
struct SettingBoxFlag {
  WORD wBox;
  int nFlag;
};
// Close walks this table in both directions: applying copies the boxes into the switches,
// cancelling copies the switches back into the boxes. A new hide option needs a row here to take
// part in both.
constexpr SettingBoxFlag kSettingHideBoxes[] = {
    {CVLMClient_GUI_SettingWnd::C_HIDETEAM, CVLMClient_Config::FLAG_HIDETEAM},
    {CVLMClient_GUI_SettingWnd::C_HIDEGUILD, CVLMClient_Config::FLAG_HIDEGUILD},
    {CVLMClient_GUI_SettingWnd::C_HIDEFACTION, CVLMClient_Config::FLAG_HIDEFACTION},
    {CVLMClient_GUI_SettingWnd::C_HIDEOTHER, CVLMClient_Config::FLAG_HIDEOTHER},
    {CVLMClient_GUI_SettingWnd::C_HIDETITLE, CVLMClient_Config::FLAG_HIDETITLE},
    {CVLMClient_GUI_SettingWnd::C_SIMPLEEFFECT, CVLMClient_Config::FLAG_SIMPLEEFFECT},
};

// Holds up to 1023 characters and cuts off the rest. The arguments are not checked against the
// format, so their types must match it exactly, such as a narrow string for %hs.
std::wstring SettingFormat(const wchar_t* pszFormat, ...) {
  wchar_t text[1024];
  va_list args;
  va_start(args, pszFormat);
  _vsnwprintf(text, sizeof(text) / sizeof(text[0]), pszFormat, args);
  va_end(args);
  // _vsnwprintf does not terminate a text that fills the buffer.
  text[sizeof(text) / sizeof(text[0]) - 1] = L'\0';
  return text;
}

// The markup into a rich text of the dialog, clipped to its width (the one it wraps at, so a
// centred line shows whole) and its text's height.
void PutSettingMarkup(CRXGUI_Dialog& dialog, WORD id, const std::wstring& markup) {
  auto* text = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(id));
  if (text == nullptr) return;
  text->SetXML(markup.c_str(), 0, 1, 0);
  // A control whose own width is 0 is clipped to the measured Width() instead.
  text->SetClip(0, 0, text->m_dwWidth != 0 ? text->m_dwWidth : text->Width(), text->m_dwHeight);
}

// SendMessageW returns only after the window procedure has handled the restore, so the new mode
// and size are applied to a window that is already restored.
void RestoreTheWindow() { SendMessageW(g_Global.m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0); }

void ApplyTheWindow(int bFull, int nWidth, int nHeight) {
  g_Global.SetFullWindow(bFull, 0);
  g_Global.SetClientSize(nWidth, nHeight);
}

}  // namespace

// While these two are null, Close uses RestoreTheWindow and ApplyTheWindow; a function set here
// takes their place. They are static, so a replacement holds for every instance of the window.
void (*CVLMClient_GUI_SettingWnd::ms_pfnRestoreWindow)() = nullptr;
void (*CVLMClient_GUI_SettingWnd::ms_pfnApplyWindow)(int, int, int) = nullptr;

// The applied size and sound are only placeholders until Init fills them. Init must come before a
// cancel, which writes the applied size back into the configuration.
CVLMClient_GUI_SettingWnd::CVLMClient_GUI_SettingWnd()
    : m_dwPage(C_PAGE_DISPLAY),
      m_dwWindowMode(C_WINDOW),
      m_dwReserved(0),
      m_dwAppliedSize{0, 0},
      m_dwAppliedMusic(0),
      m_dwAppliedMusicValue(0),
      m_dwAppliedSound(0),
      m_dwAppliedSoundValue(0),
      m_bSizeChosen(0) {}

// Options count from 1; a number outside the table gives an empty caption.
const wchar_t* CVLMClient_GUI_SettingWnd::OptionCaption(DWORD j) {
  return j >= 1 && j <= msc_dwOptions ? kSettingCaptions[j - 1] : L"";
}

// ---- controls ----

void CVLMClient_GUI_SettingWnd::SetCheck(WORD id, int on) {
  CRXGUI_Control* control = Query(id);
  // The radio is tried before the plain box because it is also a CRXGUI_CheckBox, and only a radio
  // has a pin to keep in step.
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(control)) {
    if (radio->m_pPin != nullptr) {
      // The pin holds the id of the selected radio. Checking writes this id; unchecking clears the
      // pin only if it still names this radio, so unchecking one radio after checking its
      // neighbour keeps the neighbour selected.
      if (on != 0) *radio->m_pPin = id;
      else if (*radio->m_pPin == id) *radio->m_pPin = 0;
    }
    // The qualified call runs the check box's own Check and sets just this control's state; the
    // pin was dealt with above.
    radio->CRXGUI_CheckBox::Check(on);
    return;
  }
  if (auto* box = dynamic_cast<CRXGUI_CheckBox*>(control)) box->Check(on);
}

int CVLMClient_GUI_SettingWnd::IsCheck(WORD id) {
  CRXGUI_Control* control = Query(id);
  // For a pinned radio the pin decides, not the control's own state. A radio without a pin is read
  // like a check box, and a missing control counts as unchecked.
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(control))
    if (radio->m_pPin != nullptr) return *radio->m_pPin == id ? 1 : 0;
  auto* box = dynamic_cast<CRXGUI_CheckBox*>(control);
  return box != nullptr && box->IsCheck() != 0 ? 1 : 0;
}

void CVLMClient_GUI_SettingWnd::SetSlider(WORD id, int nValue) {
  // A slider that already stands at the value is left alone.
  if (auto* slider = dynamic_cast<CRXGUI_Slider*>(Query(id)))
    if (slider->Value() != nValue) slider->SetValue(nValue);
}

int CVLMClient_GUI_SettingWnd::GetSlider(WORD id) {
  auto* slider = dynamic_cast<CRXGUI_Slider*>(Query(id));
  return slider != nullptr ? slider->Value() : 0;
}

void CVLMClient_GUI_SettingWnd::ShowControl(WORD id, int show) {
  if (CRXGUI_Control* control = Query(id)) control->Show(show);
}

// ---- pages ----

void CVLMClient_GUI_SettingWnd::Init() {
  ShowPage(C_PAGE_DISPLAY);
  BuildResolutionList();
  // From here on m_dwPage follows the page radios, and OnCommand reads it to choose the page.
  for (WORD id : {C_PAGE_DISPLAY, C_PAGE_SOUND})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwPage);
  m_dwPage = C_PAGE_DISPLAY;
  SetCheck(C_PAGE_DISPLAY, 1);
  for (WORD id : {C_WINDOW, C_FULLSCREEN})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwWindowMode);
  SetCheck(C_WINDOW, 1);
  SetCheck(C_FULLSCREEN, 0);
  m_dwWindowMode = C_WINDOW;
  m_dwReserved = 0;
  const CVLMClient_Config& config = g_Global.m_Config;
  // The configured size counts as applied from the start, so a cancel before the first OK has a
  // size to return to.
  m_dwAppliedSize[0] = static_cast<DWORD>(config.Client_W);
  m_dwAppliedSize[1] = static_cast<DWORD>(config.Client_H);
  ShowResolution(config.Client_W, config.Client_H);
  NoteSound();
  PutSettingMarkup(*this, C_HINT, vlm_markup::Fill(kSettingHintFrame, vlm_markup::MarkupText(ClientText(kTextSettingHint))));
}

void CVLMClient_GUI_SettingWnd::HideAll() {
  // Covers the options and their labels. The page radios and the closing buttons are not hidden,
  // because both pages need them.
  for (WORD j = 1; j <= msc_dwOptions; ++j) {
    ShowControl(j, 0);
    ShowControl(static_cast<WORD>(C_LABEL_OFFSET + j), 0);
  }
  for (WORD id : {C_MUSICVALUE, C_SOUNDVALUE, C_SIZE_FRAME, C_SIZE_BUTTON, C_SIZE, C_MODES, C_HINT,
                  C_SOUND_DECOR_FIRST, C_SOUND_DECOR_LAST})
    ShowControl(id, 0);
}

void CVLMClient_GUI_SettingWnd::ShowPage(DWORD dwPage) {
  // Everything is hidden first, so each branch lists only what its page shows; an unknown page
  // number leaves the options hidden.
  HideAll();
  const CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // Shows option j and sets its label nLabelX to the right of the box and 4 below its top. A
  // missing box leaves the label at its own position.
  auto option = [&](WORD j, int nLabelX) {
    CRXGUI_Control* box = Query(j);
    if (box != nullptr) box->Show(1);
    auto* label = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(C_LABEL_OFFSET + j)));
    if (label == nullptr) return;
    label->SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(22), 0xffffffff, 100);
    label->SetXML(vlm_markup::Fill(kSettingLabelFrame, OptionCaption(j)).c_str(), 0, 1, 0);
    if (box != nullptr) label->SetPos(box->m_nX + nLabelX, box->m_nY + 4);
    label->Show(1);
  };
  if (dwPage == C_PAGE_DISPLAY) {
    for (WORD j = 1; j <= 11; ++j) option(j, 25);
    // The loop above has just shown this option, so it is hidden again. Its box still exists, and
    // Close keeps copying it to and from its switch.
    ShowControl(C_HIDEFACTION, 0);
    ShowControl(static_cast<WORD>(C_LABEL_OFFSET + C_HIDEFACTION), 0);
    for (WORD id : {C_SIZE_FRAME, C_SIZE_BUTTON, C_SIZE, C_HINT}) ShowControl(id, 1);
    // The mode list opens only from the size button, so changing the page also folds it away.
    ShowControl(C_MODES, 0);
  } else if (dwPage == C_PAGE_SOUND) {
    option(C_MUSIC, 30);
    option(C_SOUNDEFFECT, 30);
    for (WORD id : {C_MUSICVALUE, C_SOUNDVALUE, C_SOUND_DECOR_FIRST, C_SOUND_DECOR_LAST}) ShowControl(id, 1);
  }
}

std::wstring CVLMClient_GUI_SettingWnd::ResolutionMarkup() const {
  const std::vector<std::pair<int, int>>& modes = g_Global.m_DisplayModes;
  const CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // The font name is stored as UTF-8 and ends up inside an attribute, so it is widened and then
  // escaped.
  const std::wstring font = vlm_markup::MarkupText(tzp::Utf8ToWide(gui.m_strFont));
  const int size = gui.GetClientFontSize(1);
  std::wstring markup = L"<Root><div Algin = Left>";
  for (size_t n = 0; n < modes.size(); ++n) {
    // The first test wins, so a single mode gets the first picture. With three modes the pictures
    // are first, middle, last.
    const RECT& cell = n == 0 ? kSettingFirstMode : n + 1 == modes.size() ? kSettingLastMode : kSettingMiddleMode;
    // The button id carries the mode's index: mode 2 gets C_MODE_FIRST + 2, which OnCommand turns
    // back into the index. Each button is formatted separately, so the limit of SettingFormat
    // applies to one button and not to the whole list.
    markup += SettingFormat(L"<control Type = button Left = %d Right = %d Top = %d Bottom = %d ID = %d Path = \"%hs\" HV = 0 "
                     L"Font = %ls Size = %d Text = \"%d X %d\" TexColor = ffe5db97 Algin = 2 />",
                     static_cast<int>(cell.left), static_cast<int>(cell.right), static_cast<int>(cell.top),
                     static_cast<int>(cell.bottom), static_cast<int>(C_MODE_FIRST + n), msc_pszModePicture,
                     font.c_str(), size, modes[n].first, modes[n].second);
  }
  markup += L"</div></Root>";
  return markup;
}

void CVLMClient_GUI_SettingWnd::BuildResolutionList() {
  auto* list = dynamic_cast<CRXGUI_Cooking*>(Query(C_MODES));
  if (list == nullptr) return;
  list->SetXML(ResolutionMarkup().c_str(), 0, 1, 0);
  list->SetClip(0, 0, list->Width(), list->Height());
  // Without display modes there is no first button, and the cast gives null.
  if (auto* first = dynamic_cast<CRXGUI_Button*>(list->Query(C_MODE_FIRST)))
    first->m_Text.SetPos(first->m_Text.m_nX, first->m_Text.m_nY + 3);
}

void CVLMClient_GUI_SettingWnd::ShowResolution(int nWidth, int nHeight) {
  CVLMClient_Config& config = g_Global.m_Config;
  // The size enters the configuration as soon as it is picked, before OK. Cancelling can therefore
  // not read the old size from there and calls this method with m_dwAppliedSize.
  config.Client_W = nWidth;
  config.Client_H = nHeight;
  PutSettingMarkup(*this, C_SIZE,
            SettingFormat(L"<Root><div Algin = Center Stroke = ff221f0d><char>%d X %d</char></div></Root>", nWidth, nHeight));
}

// ---- opening and closing ----

void CVLMClient_GUI_SettingWnd::NoteSound() {
  // Takes the sound settings that a cancel returns to. The volume sliders write straight into the
  // configuration while they move, so the earlier values survive only in this copy.
  const CVLMClient_Config& config = g_Global.m_Config;
  m_dwAppliedMusic = static_cast<DWORD>(config.GetFlag(CVLMClient_Config::FLAG_MUSIC));
  m_dwAppliedMusicValue = static_cast<DWORD>(config.MusicValue);
  m_dwAppliedSound = static_cast<DWORD>(config.GetFlag(CVLMClient_Config::FLAG_SOUNDEFFECT));
  m_dwAppliedSoundValue = static_cast<DWORD>(config.SoundEffectValue);
}

void CVLMClient_GUI_SettingWnd::Show(int show) {
  // A size choice lasts for one opening of the window. Close must test it before its final
  // Show(0), which clears it.
  m_bSizeChosen = 0;
  CRXGUI_Dialog::Show(show);
  ShowControl(C_MODES, 0);
  // Taken on opening only, before the user can move a slider.
  if (show != 0) NoteSound();
}

// Ends the dialog in one of two ways. With bApply set, the controls are read into the
// configuration, the display, window and sound are brought into line, and the result is saved.
// With 0, the stored switches and applied values go back into the controls, and the previewed
// effects and sound are undone without saving.
void CVLMClient_GUI_SettingWnd::Close(int bApply) {
  CVLMClient_Global& g = g_Global;
  CVLMClient_Config& config = g.m_Config;
  if (bApply != 0) {
    // 1. Shadows and soft light (only unchecked while effects are locked off).
    if (g.m_bLowEnd != 0) {
      // Only the boxes are cleared here; the stored shadow and light switches keep their values on
      // such a machine.
      SetCheck(C_SHADOW, 0);
      SetCheck(C_LIGHT, 0);
    } else {
      if (g.m_bShaderModel3 != 0) {
        g.m_bShadow = IsCheck(C_SHADOW);
      } else {
        g.m_bShadow = 0;
        // Cleared before the switch is stored below, so without shader model 3 the configuration
        // also gets shadows off.
        SetCheck(C_SHADOW, 0);
      }
      config.SetFlag(CVLMClient_Config::FLAG_SHADOW, IsCheck(C_SHADOW));
      const int light = IsCheck(C_LIGHT);
      g.m_Compositor.SetEffect(0, light);
      config.SetFlag(CVLMClient_Config::FLAG_LIGHT, light);
    }
    // 2. What the simple display hides, and the simple display itself.
    for (const SettingBoxFlag& b : kSettingHideBoxes) config.SetFlag(b.nFlag, IsCheck(b.wBox));
    // Called after the hide switches, so the simple display is set with their new values already
    // stored.
    config.SetSimple(IsCheck(C_SIMPLE));
    // 3. The window, only when its size or mode changed.
    if (m_bSizeChosen != 0 || IsCheck(C_FULLSCREEN) != (g.m_bFullWindow != 0 ? 1 : 0)) {
      if (g.m_nSizeState == 2) {
        // The chosen size is stored as the restore size before the restore is sent, so the old
        // size is no longer there when the window comes back.
        g.m_nRestoreSize[0] = config.Client_W;
        g.m_nRestoreSize[1] = config.Client_H;
        (ms_pfnRestoreWindow != nullptr ? ms_pfnRestoreWindow : RestoreTheWindow)();
      }
      int full = IsCheck(C_FULLSCREEN);
      // A size larger than the screen in either direction forces full screen: 1920 by 1080 on a
      // 1600 by 900 screen does so even with the window radio selected.
      if (config.Client_W > g.m_nScreenSize[0] || config.Client_H > g.m_nScreenSize[1]) {
        SetCheck(C_WINDOW, 0);
        SetCheck(C_FULLSCREEN, 1);
        full = 1;
      }
      // Read from the radio after the correction above, so a forced full screen is stored as well.
      config.SetFlag(CVLMClient_Config::FLAG_FULLWIN, IsCheck(C_FULLSCREEN));
      // This size becomes the one a later cancel returns to.
      m_dwAppliedSize[0] = static_cast<DWORD>(config.Client_W);
      m_dwAppliedSize[1] = static_cast<DWORD>(config.Client_H);
      (ms_pfnApplyWindow != nullptr ? ms_pfnApplyWindow : ApplyTheWindow)(full, config.Client_W, config.Client_H);
    }
    // 4. Music and sound effects.
    config.SetFlag(CVLMClient_Config::FLAG_MUSIC, IsCheck(C_MUSIC));
    // The volume is stored before ApplyMusic, whose argument carries only on or off. The other
    // places that apply music or effects keep the same order.
    config.MusicValue = GetSlider(C_MUSICVALUE);
    config.ApplyMusic(config.GetFlag(CVLMClient_Config::FLAG_MUSIC));
    config.SetFlag(CVLMClient_Config::FLAG_SOUNDEFFECT, IsCheck(C_SOUNDEFFECT));
    config.SoundEffectValue = GetSlider(C_SOUNDVALUE);
    config.ApplySoundEffect(config.GetFlag(CVLMClient_Config::FLAG_SOUNDEFFECT));
    // 5. Saved; the sound of this OK is what Cancel puts back.
    config.Save();
    NoteSound();
  } else {
    // 1. Shadows and soft light as the switches hold them.
    g.m_bShadow = config.GetFlag(CVLMClient_Config::FLAG_SHADOW);
    // The stored switch undoes the preview: clicking the box changed g.m_bShadow but not the
    // configuration.
    SetCheck(C_SHADOW, g.m_bShadow);
    const int light = config.GetFlag(CVLMClient_Config::FLAG_LIGHT);
    SetCheck(C_LIGHT, light);
    g.m_Compositor.SetEffect(0, light);
    // 2. The simple display and what it hides.
    SetCheck(C_SIMPLE, config.GetFlag(CVLMClient_Config::FLAG_SIMPLE));
    for (const SettingBoxFlag& b : kSettingHideBoxes) SetCheck(b.wBox, config.GetFlag(b.nFlag));
    // 3. The window mode in force and the applied size.
    config.SetFlag(CVLMClient_Config::FLAG_FULLWIN, g.m_bFullWindow);
    const int full = config.GetFlag(CVLMClient_Config::FLAG_FULLWIN);
    // Checking comes first and moves the pin to the mode in force; unchecking the other radio then
    // finds a foreign id in the pin and leaves it.
    SetCheck(full != 0 ? C_FULLSCREEN : C_WINDOW, 1);
    SetCheck(full != 0 ? C_WINDOW : C_FULLSCREEN, 0);
    // Puts the applied size back into both the configuration and the text. After 1280 by 720 was
    // picked over an applied 1024 by 768, both return to 1024 by 768.
    ShowResolution(static_cast<int>(m_dwAppliedSize[0]), static_cast<int>(m_dwAppliedSize[1]));
    // 4. The music and the sound of the last OK.
    config.MusicValue = static_cast<int>(m_dwAppliedMusicValue);
    config.SetFlag(CVLMClient_Config::FLAG_MUSIC, static_cast<int>(m_dwAppliedMusic));
    config.ApplyMusic(config.GetFlag(CVLMClient_Config::FLAG_MUSIC));
    SetCheck(C_MUSIC, config.GetFlag(CVLMClient_Config::FLAG_MUSIC));
    // Moved after the music box and the configuration are restored, so a slider event handled now
    // would find the old values in both.
    SetSlider(C_MUSICVALUE, config.MusicValue);
    config.SoundEffectValue = static_cast<int>(m_dwAppliedSoundValue);
    config.SetFlag(CVLMClient_Config::FLAG_SOUNDEFFECT, static_cast<int>(m_dwAppliedSound));
    config.ApplySoundEffect(config.GetFlag(CVLMClient_Config::FLAG_SOUNDEFFECT));
    SetCheck(C_SOUNDEFFECT, config.GetFlag(CVLMClient_Config::FLAG_SOUNDEFFECT));
    SetSlider(C_SOUNDVALUE, config.SoundEffectValue);
  }
  // Both ways end here, which also folds the mode list and forgets the size choice.
  Show(0);
}

// ---- input ----

int CVLMClient_GUI_SettingWnd::OnKeyDown(DWORD key, long data) {
  // Esc acts like the cancel button: previews are undone and nothing is saved.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Previews effects and sound while the user is still choosing. Check boxes change only the running
// state and reach the configuration through Close(1); sliders and the picked size write to the
// configuration at once, which is why Close(0) needs the applied copies.
int CVLMClient_GUI_SettingWnd::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Global& g = g_Global;
  CVLMClient_Config& config = g.m_Config;
  switch (event) {
    case 1101:
      if (id == C_CLOSE || id == C_CANCEL) {
        Close(0);
      } else if (id == C_OK) {
        Close(1);
      } else if (id == C_SIZE_BUTTON) {
        // The size button works as a toggle, so a second press folds the list without choosing.
        if (CRXGUI_Control* list = Query(C_MODES)) list->Show(list->m_bShow != 0 ? 0 : 1);
      } else if (id >= C_MODE_FIRST && static_cast<size_t>(id - C_MODE_FIRST) < g.m_DisplayModes.size()) {
        // The test above bounds the index by the mode list, so a button id beyond the last mode is
        // ignored.
        const std::pair<int, int>& mode = g.m_DisplayModes[id - C_MODE_FIRST];
        ShowResolution(mode.first, mode.second);
        ShowControl(C_MODES, 0);
        // The window keeps its size for now. This mark makes Close(1) apply the new one even if
        // the window mode stays the same.
        m_bSizeChosen = 1;
      }
      break;
    case 1301:
      if (id == C_SHADOW) {
        g.m_bShadow = IsCheck(C_SHADOW);
      } else if (id == C_LIGHT) {
        g.m_Compositor.SetEffect(0, IsCheck(C_LIGHT));
      } else if (id == C_MUSIC) {
        config.ApplyMusic(IsCheck(C_MUSIC));
      } else if (id == C_SOUNDEFFECT) {
        config.ApplySoundEffect(IsCheck(C_SOUNDEFFECT));
      } else if (id == C_PAGE_DISPLAY || id == C_PAGE_SOUND) {
        // The pin names the selected page; the id of the pressed radio is used only when the pin
        // holds neither page.
        ShowPage(m_dwPage == C_PAGE_DISPLAY || m_dwPage == C_PAGE_SOUND ? m_dwPage : id);
      }
      break;
    case 1701:
      if (id == C_MUSICVALUE) {
        // Stored first, then applied with the state of the box, so moving the slider while music
        // is unchecked does not switch it on.
        config.MusicValue = GetSlider(C_MUSICVALUE);
        config.ApplyMusic(IsCheck(C_MUSIC));
      } else if (id == C_SOUNDVALUE) {
        config.SoundEffectValue = GetSlider(C_SOUNDVALUE);
        config.ApplySoundEffect(IsCheck(C_SOUNDEFFECT));
      }
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_SettingWnd::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
