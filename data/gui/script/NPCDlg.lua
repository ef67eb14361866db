-- The NPC dialog (1600; the in-game chain makes a second one, 1610, for the award bar's
-- page): the NPC's name 1002 at the top, the page 1004 (its options and reward slots are
-- embedded controls), the accept 1005, hand-in 1006, back 1009 and refresh 1012 buttons
-- and the close buttons 1000 and 1011. Needs Global.lua.

local list = [[
b 1000 268 6
b 1005 16 352
b 1006 16 352
b 1009 130 352
b 1011 244 352
b 1012 130 326
]]

function NPCDlg_Main()
  local dialog = GUI_ChainDialog(NewNpcDlg(), 1600, 230, 100, 340, 384, 6)
  GUI_ChainPuts(dialog, list)
  local header = GUI_BoxText(dialog, 1002, 14, 8, 313)
  header:SetClip(0, 0, 313, 20)
  local page = GUI_BoxText(dialog, 1004, 14, 34, 313)
  page:SetClip(0, 0, 313, 300)
  dialog:Show(0)
  return dialog
end

-- The quest page's text: mode 0 an offer (name, the quest's dialog text, the step's main
-- text), 1 the activity quest (with its free refreshes and level), 2 the hand-in (name, the
-- step's hand-in text, its main text). The texts come escaped for the markup.
function HS_GetNPCDlgTaskTextString(mode, name, text1, text2, refreshes, level)
  local parts = {"<Root><div Algin = Left Stroke = ff221f0d Color = ffffffff>",
                 "<char Color = ffffff00>", name, "</char><br Gap = 8/>"}
  if mode == 2 then
    parts[#parts + 1] = "<char>" .. text1 .. "</char><br Gap = 10/>"
  else
    parts[#parts + 1] = "<char>" .. text1 .. "</char><br Gap = 6/><char>" .. text2 .. "</char><br Gap = 10/>"
    if mode == 1 then
      parts[#parts + 1] = string.format("<char>%d %d</char><br Gap = 6/>", refreshes, level)
    end
  end
  parts[#parts + 1] = "</div></Root>"
  return table.concat(parts)
end
