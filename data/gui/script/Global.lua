-- Values shared by the interface scripts; loaded before any dialog script.
-- g_Font: the font of the dialogs' texts. g_GUIRes: the folder of the interface pictures
-- (a host may set it before this file runs).
g_Font = "arial"
g_GUIRes = g_GUIRes or "gui/res/"

-- A rectangle; right and bottom are the last pixels of a cell.
function GUI_Rect(left, top, right, bottom)
  local rc = RECT()
  rc.left = left
  rc.top = top
  rc.right = right
  rc.bottom = bottom
  return rc
end

-- Frame markup of nine 8 x 8 pieces of one picture, three to a row.
function GUI_FramePieces(path)
  local pieces = {}
  for row = 0, 2 do
    for col = 0, 2 do
      local left = col * 8
      local top = row * 8
      pieces[#pieces + 1] = string.format(
        '<control ID = %d Path = "%s" Left = %d Top = %d Right = %d Bottom = %d HV = 0/>',
        row * 3 + col + 1, path, left, top, left + 7, top + 7)
    end
  end
  return "<Frame>" .. table.concat(pieces) .. "</Frame>"
end
