-- The cover of a map switch: no picture of its own (the screen draws the black layer), the
-- tip line 0 near the bottom, as wide as the screen. Built twice. Needs Global.lua.
function LoadingMap_Main()
  local dialog = NewLoadingMap()
  dialog:Create("", Mgr.I_LOADINGIMAGAE, g_RXGUI_HWND)
  dialog:SetPos(0, 0)
  dialog:Draged(0)
  local tip = NewCooking()
  tip:Create(0, g_RXGUI_HWND)
  tip:SetDefault(g_Font, 14, "FFA8FF00", "320")
  tip:SetPos(0, 500)
  dialog:Push(0, tip)
  dialog:SetImagePath(g_GUIRes .. "loading.png")
  dialog:Show(0)
  return dialog
end
