-- The GUI's fonts and text sizes: g_Font for the dialogs' texts, g_BigFont for titles.
-- Every text style has its size here, so none falls back to the size the GUI starts with.
g_Font = "simsun"
g_BigFont = "simhei"
local sizes = {
  [Mgr.VN_TEXT] = 12,
  [Mgr.VN_RICHBUTTONTEXT] = 12,
  [Mgr.VN_SELECTROLE_NAME] = 14,
  [Mgr.VN_SELECTROLE_LEVEL] = 12,
  [Mgr.VN_MENUTEXT] = 12,
  [Mgr.VN_TIPTOPTEXT] = 14,
  [Mgr.VN_TIPTEXT] = 12,
  [Mgr.VN_BOOTHTEXT] = 12,
  [Mgr.VN_LOADINGMAPTEXT] = 12,
  [Mgr.VN_ITEMCOUNTTEXT] = 11,
  [Mgr.VN_MSGINPUTTEXT] = 12,
  [Mgr.VN_TEAMMATENAME] = 12,
  [Mgr.VN_BOOTHDLGTEXT] = 12,
  [Mgr.VN_TRADEDLGTEXT] = 12,
  [Mgr.VN_PAGETEXT] = 12,
  [Mgr.VN_ROLLINGTEXT] = 16,
  [Mgr.VN_BAGMONEYTEXT] = 12,
  [Mgr.VN_SMALLPROGRESSTEXT] = 11,
  [Mgr.VN_HEADNAME] = 12,
  [Mgr.VN_HEADLEVEL] = 11,
  [Mgr.VN_ANIMALBOARDTEXT] = 12,
  [Mgr.VN_SERVERNPCBOARDNAME] = 14,
  [Mgr.VN_SETTINGTEXT] = 12,
  [Mgr.VN_SPECIALTASKTEXT] = 12,
  [Mgr.VN_EDITTEXT] = 12,
  [Mgr.VN_CHENGJIUPROGRESS] = 11,
  [Mgr.VN_PLAYERATTRTEXT] = 12,
  [Mgr.VN_GETAWARDTEXT] = 12,
  [Mgr.VN_PKTEXT] = 14,
  [Mgr.VN_LISTCTRLTEXT] = 12,
  [Mgr.VN_MINGGE] = 11,
}
for style, size in pairs(sizes) do
  setClientFontSize(style, size)
end
