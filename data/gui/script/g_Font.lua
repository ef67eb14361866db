-- The GUI's fonts and text sizes: g_Font for the dialogs' texts, g_BigFont for titles.
g_Font = "simsun"
g_BigFont = "simhei"
setClientFontSize(Mgr.VN_TEXT, 12)
setClientFontSize(Mgr.VN_TIPTEXT, 12)
setClientFontSize(Mgr.VN_TIPTOPTEXT, 14)
setClientFontSize(Mgr.VN_EDITTEXT, 12)
setClientFontSize(Mgr.VN_ROLLINGTEXT, 16)
