-- The loading screen: the picture and its text block (control 1). Built twice.
function LoadingMap_Main()
  local dialog = GUI_Box(NewLoadingMap, Mgr.I_LOADINGIMAGAE, 800, 600, 0)
  dialog:SetPos(0, 0)
  dialog:Draged(0)
  dialog:SetImagePath(g_GUIRes .. "loading.png")
  return dialog
end
