-- The player menu (1400): the entries are rich-text buttons of text 1 (130 wide), built by
-- the window for each target; 21-23 the friend-group buttons of the submenu between the
-- borders 24 and 25; 28 the mark beside the flower entry. Hidden until a window opens it.
-- Needs Global.lua.
function Menu_Main()
  local dialog = GUI_ChainDialog(NewMenu(), 1400, 0, 0, 130, 200, 0)
  GUI_MarkupText(dialog, 1, 130, "<Root></Root>"):SetPos(0, 0)
  for id = 21, 23 do GUI_ChainButton(dialog, id, 0, 0):Show(0) end
  for _, id in ipairs({24, 25, 28}) do GUI_ChainFrame(dialog, id, 0, 0):Show(0) end
  dialog:Show(0)
  return dialog
end
