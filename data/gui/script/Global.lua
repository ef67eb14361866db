-- Values shared by the interface scripts; loaded before any dialog script.
-- g_Font: the font of the dialogs' texts. g_GUIRes: the folder of the interface pictures
-- (a host may set it before this file runs).
g_Font = "arial"
g_GUIRes = g_GUIRes or "gui/res/"
local type = type

-- A rectangle; right and bottom are the last pixels of a cell.
function GUI_Rect(left, top, right, bottom)
  local rc = RECT()
  rc.left = left
  rc.top = top
  rc.right = right
  rc.bottom = bottom
  return rc
end

-- The cells the helpers below hand to SetSub and SetOneSub. A control copies the cell it
-- is given, so one rectangle serves every call: the fixed cells are made once, and so is
-- the cell of each size of a dialog (up to 256 sizes, numbers other than NaN); any other
-- size is filled into one rectangle kept for them.
-- Buttons of the boxes are 80 x 20 (the first row of button.png), the chain's buttons and tabs
-- 60 x 20 (the row from 32 of button.png and tab.png), four states side by side.
local kBoxButtonCell = GUI_Rect(0, 0, 319, 19)
local kChainCell = GUI_Rect(0, 32, 239, 51)
local Rect = RECT
local sizedCell = Rect()
local sizedCells, sizedCount = {}, 0
local function SizedCell(width, height)
  local cells = sizedCells[width]
  local rc = cells and cells[height]
  if rc then return rc end
  if sizedCount < 256 and type(width) == "number" and type(height) == "number" and width == width and
      height == height then
    rc = Rect()
    if not cells then
      cells = {}
      sizedCells[width] = cells
    end
    cells[height] = rc
    sizedCount = sizedCount + 1
  else
    rc = sizedCell
  end
  rc.left = 0
  rc.top = 0
  rc.right = width - 1
  rc.bottom = height - 1
  return rc
end

-- The paths of the pictures the helpers below use, g_GUIRes .. name: the concatenation is
-- made at its place as before, and the four paths are kept of the string g_GUIRes was then
-- (Noted); while g_GUIRes is that string the kept path stands for the concatenation. A
-- g_GUIRes of any other type is concatenated every time.
local pathsOf, boxPath, buttonPath, tabPath, slotPath
local function Noted(path)
  local res = g_GUIRes
  if type(res) == "string" then
    pathsOf = nil
    boxPath = res .. "box.png"
    buttonPath = res .. "button.png"
    tabPath = res .. "tab.png"
    slotPath = res .. "slot.png"
    pathsOf = res
  end
  return path
end

-- The text of a width for SetDefault, which reads it as hexadecimal: a whole width from 0
-- to 2^53 in upper-case hexadecimal digits ("118" for 280); anything else (a text, a
-- fraction, a negative number) as tostring makes it. The base library's tostring gives one
-- text per number, so a text is kept once made (not for 0, whose negative prints otherwise,
-- nor for NaN), up to 256 widths; a tostring put in place of the base library's is called
-- every time for a width that is not whole.
local baseTostring = tostring
local floor, format = math.floor, string.format
local widthTexts, widthCount = {}, 0
local function IsWholeWidth(width)
  return type(width) == "number" and width >= 0 and width <= 2^53 and floor(width) == width
end
local function WidthText(width)
  local whole = IsWholeWidth(width)
  if not whole and tostring ~= baseTostring then return tostring(width) end
  local text = widthTexts[width]
  if text then return text end
  text = whole and format("%X", width) or tostring(width)
  if widthCount < 256 and type(width) == "number" and width == width and width ~= 0 then
    widthTexts[width] = text
    widthCount = widthCount + 1
  end
  return text
end

-- Frame markup of nine 8 x 8 pieces of one picture, three to a row (the same text for the
-- same picture: kept once made).
local framePieces = {}
function GUI_FramePieces(path)
  local made = framePieces[path]
  if made then return made end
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
  made = "<Frame>" .. table.concat(pieces) .. "</Frame>"
  framePieces[path] = made
  return made
end

-- The values the game's GUI reads once the global scripts have run.
g_DaoJiShi2Relive = 10      -- seconds of the revive countdown the death box shows
g_GoodEquipAttr = 80        -- per cent: a property at or above this share counts as good
g_SL_Rank = "rank/level.txt"
g_SL_RankLast = "rank/level_last.txt"
g_14scale = 1.0             -- scale of the models of kind 20
g_GuaJiMapWaitTime = 5

-- A box made by the factory and built from one picture with a text (control 1) and up to
-- two buttons (controls 2 and 3); the shape every modal script shares. (BoxOf: its part after
-- the factory's call.)
local function BoxOf(dialog, id, width, height, buttons)
  local wnd = g_RXGUI_HWND
  dialog:Create((g_GUIRes == pathsOf and boxPath or Noted(g_GUIRes .. "box.png")), id, wnd)
  dialog:SetOneSub(0, SizedCell(width, height))
  dialog:SetPos(400 - width / 2, 300 - height / 2)
  dialog:SetLock(6)
  dialog:Draged(1)
  local text = NewCooking()
  text:Create(1, wnd)
  text:SetDefault(g_Font, 12, "FFFFFFFF", WidthText(width - 20))
  text:SetPos(10, 10)
  dialog:Push(1, text)
  for i = 1, buttons or 0 do
    local button = NewButton()
    button:Create((g_GUIRes == pathsOf and buttonPath or Noted(g_GUIRes .. "button.png")), 1 + i, wnd)
    button:SetSub(kBoxButtonCell, 1)
    button:SetPos(width / 2 - 90 + (i - 1) * 100, height - 28)
    dialog:Push(1 + i, button)
  end
  dialog:Show(0)
  return dialog
end
function GUI_Box(factory, id, width, height, buttons)
  return BoxOf(factory(), id, width, height, buttons)
end

-- The markup of a nine-piece frame cut from one picture of width x height with corners of
-- the edge size (the pieces row by row: corner, edge, corner).
function GUI_FrameMarkup(path, width, height, edge)
  local xs = {0, edge, width - edge}
  local xe = {edge - 1, width - edge - 1, width - 1}
  local ys = {0, edge, height - edge}
  local ye = {edge - 1, height - edge - 1, height - 1}
  local parts = {"<Frame>"}
  for row = 1, 3 do
    for col = 1, 3 do
      parts[#parts + 1] = string.format(
        "<Control ID = \"%d\" Path = \"%s\" Left = \"%d\" Right = \"%d\" Top = \"%d\" Bottom = \"%d\" HV = \"1\"/>",
        (row - 1) * 3 + col, path, xs[col], xe[col], ys[row], ye[row])
    end
  end
  parts[#parts + 1] = "</Frame>"
  return table.concat(parts)
end

-- The frame of a box without controls (EmptyBoxOf: its part after the factory's call), and
-- single controls pushed into a box by id.
local function EmptyBoxOf(dialog, id, width, height)
  dialog:Create((g_GUIRes == pathsOf and boxPath or Noted(g_GUIRes .. "box.png")), id, g_RXGUI_HWND)
  dialog:SetOneSub(0, SizedCell(width, height))
  dialog:SetPos(400 - width / 2, 300 - height / 2)
  dialog:SetLock(6)
  dialog:Draged(1)
  return dialog
end
function GUI_EmptyBox(factory, id, width, height)
  return EmptyBoxOf(factory(), id, width, height)
end

function GUI_BoxText(dialog, id, x, y, width)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", WidthText(width))
  text:SetPos(x, y)
  dialog:Push(id, text)
  return text
end

-- A button's caption in the dialogs' font, centred; the button returned.
function GUI_Caption(button, text)
  button:SetText(text, 4, 4294967295, g_Font, 12)
  return button
end

function GUI_BoxButton(dialog, id, x, y, shown)
  local button = NewButton()
  button:Create((g_GUIRes == pathsOf and buttonPath or Noted(g_GUIRes .. "button.png")), id, g_RXGUI_HWND)
  button:SetSub(kBoxButtonCell, 1)
  button:SetPos(x, y)
  dialog:Push(id, button)
  button:Show(shown or 0)
  return button
end

function GUI_BoxEdit(dialog, id, x, y, width, style, limit)
  local edit = NewEdit()
  edit:Create(id, g_RXGUI_HWND)
  edit:SetDefault(g_Font, 12, "FFFFFFFF", WidthText(width))
  edit:SetStyle(style, 1)
  edit:SetLimit(limit, 1)
  edit:SetClip(0, 0, width, 16)
  edit:SetPos(x, y)
  dialog:Push(id, edit)
  return edit
end

-- The in-game chain's windows: a box of the interface pictures at a place of the 800 x 600
-- layout with its resize anchor, and its controls by kind (buttons 60 x 20, radio tabs
-- 60 x 20, icons 32 x 32, lists).
function GUI_ChainDialog(dialog, id, x, y, width, height, lock)
  dialog:Create((g_GUIRes == pathsOf and boxPath or Noted(g_GUIRes .. "box.png")), id, g_RXGUI_HWND)
  dialog:SetOneSub(0, SizedCell(width, height))
  dialog:SetPos(x, y)
  dialog:SetLock(lock)
  dialog:Draged(1)
  return dialog
end

function GUI_ChainButton(dialog, id, x, y)
  local button = NewButton()
  button:Create((g_GUIRes == pathsOf and buttonPath or Noted(g_GUIRes .. "button.png")), id, g_RXGUI_HWND)
  button:SetSub(kChainCell, 1)
  button:SetPos(x, y)
  dialog:Push(id, button)
  return button
end

function GUI_ChainRadio(dialog, id, x, y)
  local tab = NewRadioButton()
  tab:Create((g_GUIRes == pathsOf and tabPath or Noted(g_GUIRes .. "tab.png")), id, g_RXGUI_HWND)
  tab:SetSub(kChainCell, 1)
  tab:SetPos(x, y)
  dialog:Push(id, tab)
  return tab
end

-- The pieces of the server-forging windows: a slot (optional frame, the icon, an optional
-- draggable button), a text block with its markup, the title line (id 9999) and a captioned
-- button.
function GUI_ForgeSlot(dialog, button, icon, frame, x, y)
  if frame ~= nil then
    local f = NewImageList()
    f:Create(g_GUIRes .. "slot.png", 64, 64, 34, 34, 0, frame, g_RXGUI_HWND)
    f:SetFrame(5)
    f:SetPos(x, y)
    dialog:Push(frame, f)
  end
  local i = NewImageList()
  i:Create(g_GUIRes .. "slot.png", 64, 64, 32, 32, 0, icon, g_RXGUI_HWND)
  i:SetPos(x + 1, y + 1)
  dialog:Push(icon, i)
  if button ~= nil then
    local b = NewDButton()
    b:Create(g_GUIRes .. "slot.png", button, g_RXGUI_HWND)
    b:SetSub(GUI_Rect(128, 64, 128 + 4 * 34 - 1, 64 + 33), 1)
    b:SetPos(x, y)
    b:SetCanDrag(1)
    dialog:Push(button, b)
  end
end

function GUI_ForgeText(dialog, id, x, y, width, height, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, height)
  text:SetPos(x, y)
  dialog:Push(id, text)
end

function GUI_ForgeTitle(dialog, x, caption)
  GUI_ForgeText(dialog, 9999, x, 6, 160, 20, "<Root><div Algin = Center><char>" .. caption .. "</char></div></Root>")
end

function GUI_ForgeButton(dialog, id, x, y, caption)
  GUI_Caption(GUI_ChainButton(dialog, id, x, y), caption)
end

function GUI_ChainIcon(dialog, id, x, y)
  local icon = NewImageList()
  icon:Create((g_GUIRes == pathsOf and slotPath or Noted(g_GUIRes .. "slot.png")), 64, 64, 32, 32, 0, id, g_RXGUI_HWND)
  icon:SetPos(x, y)
  dialog:Push(id, icon)
  return icon
end

function GUI_ChainFrame(dialog, id, x, y)
  local frame = NewMerge()
  frame:Create(GUI_FramePieces((g_GUIRes == pathsOf and boxPath or Noted(g_GUIRes .. "box.png"))), id, g_RXGUI_HWND)
  frame:SetPos(x, y)
  dialog:Push(id, frame)
  return frame
end

function GUI_ChainList(dialog, id, x, y)
  local list = NewListCtrl()
  list:Create(id, g_RXGUI_HWND)
  list:SetPos(x, y)
  dialog:Push(id, list)
  return list
end

-- The controls of the generated chain scripts by kind (b button, r radio tab, i icon, l list,
-- t text, e edit), which keep none of them: the helper of the kind, the global of its name
-- looked up at each call, makes the control with the other arguments; nothing is returned.
local chainKinds = {b = "GUI_ChainButton", r = "GUI_ChainRadio", i = "GUI_ChainIcon", l = "GUI_ChainList",
                    t = "GUI_BoxText", e = "GUI_BoxEdit"}
function GUI_ChainPut(kind, ...)
  _ENV[chainKinds[kind]](...)
end

-- A generated dialog's controls in one call. The list is a text of one entry a line, each what
-- GUI_ChainPut takes beside the dialog, its values apart by blanks ("b 1 8 24": the kind, the
-- id, the place, then the kind's own values); a value that reads as a number is that number, any
-- other stays a text, and a line without values is no entry. GUI_ChainPut, the global looked up
-- for each entry, puts them in the list's order, from the entry first (the first when nil) on;
-- nothing is returned. The host's form of it, when the host has one, does the same in one call
-- while GUI_ChainPut and the helpers it calls are the host's forms.
local gmatch, tonumber, unpack = string.gmatch, tonumber, table.unpack or unpack
local function ListEntries(list)
  local entries = {}
  for line in gmatch(list, "[^\n]+") do
    local values = {}
    for value in gmatch(line, "%S+") do values[#values + 1] = tonumber(value) or value end
    if #values > 0 then entries[#entries + 1] = values end
  end
  return entries
end
-- The values of each entry of the list from the entry first (the first when nil) on, given to put.
local function EachEntry(list, first, put)
  local entries = ListEntries(list)
  first = first or 1
  for entry = 1, #entries do
    if entry >= first then put(entries[entry]) end
  end
end
function GUI_ChainPuts(dialog, list, first)
  EachEntry(list, first, function(values) GUI_ChainPut(values[1], dialog, unpack(values, 2, #values)) end)
end
if RXGUI_HostHelper then
  GUI_ChainPuts = RXGUI_HostHelper("GUI_ChainPuts", GUI_ChainPuts)
end

-- The host's forms of the chain's helpers above, when the host has them: each does in one
-- call what its helper does while the globals, the classes' methods and the arguments are the
-- ones the helper expects, and calls the helper itself for any other call. A script that
-- defines one of these helpers replaces it, as before.
if RXGUI_HostHelper then
  GUI_ChainDialog = RXGUI_HostHelper("GUI_ChainDialog", GUI_ChainDialog)
  GUI_ChainButton = RXGUI_HostHelper("GUI_ChainButton", GUI_ChainButton, kChainCell)
  GUI_ChainRadio = RXGUI_HostHelper("GUI_ChainRadio", GUI_ChainRadio, kChainCell)
  GUI_ChainIcon = RXGUI_HostHelper("GUI_ChainIcon", GUI_ChainIcon)
  GUI_ChainList = RXGUI_HostHelper("GUI_ChainList", GUI_ChainList)
  GUI_BoxText = RXGUI_HostHelper("GUI_BoxText", GUI_BoxText, baseTostring)
  GUI_BoxEdit = RXGUI_HostHelper("GUI_BoxEdit", GUI_BoxEdit, baseTostring)
  GUI_ChainPut = RXGUI_HostHelper("GUI_ChainPut", GUI_ChainPut, chainKinds)
end

-- A generated main function's window in one call: the dialog as GUI_ChainDialog makes it, the
-- list of its controls as GUI_ChainPuts puts it, then the dialog shown or hidden; the dialog is
-- returned. The helpers are the globals of their names, looked up at each call. The host's form
-- of it, when the host has one, does the same in one call while those helpers are the host's forms.
function GUI_ChainWindow(dialog, id, x, y, width, height, lock, shown, list)
  dialog = GUI_ChainDialog(dialog, id, x, y, width, height, lock)
  GUI_ChainPuts(dialog, list)
  dialog:Show(shown)
  return dialog
end
if RXGUI_HostHelper then
  GUI_ChainWindow = RXGUI_HostHelper("GUI_ChainWindow", GUI_ChainWindow)
end

-- A generated main function given with what it builds: main takes no arguments and returns
-- GUI_ChainWindow(factory(), id, x, y, width, height, lock, shown, list), the factory the global
-- of that name; the main function is what this gives, main itself. The host's form of it, when
-- the host has one, gives a function that does what main does in one call while GUI_ChainWindow
-- is the host's form (the list read once, here), and that runs main for any other call.
function GUI_WindowMain(main, factory, id, x, y, width, height, lock, shown, list)
  return main
end
if RXGUI_HostHelper then
  GUI_WindowMain = RXGUI_HostHelper("GUI_WindowMain", GUI_WindowMain)
end

-- A button, check box or radio button of the factory, of a picture cut across by the cell,
-- placed at x, y unless x is nil, pushed into the dialog under its id; the control returned.
function GUI_CellControl(dialog, id, x, y, factory, picture, cell)
  local control = factory()
  control:Create(picture, id, g_RXGUI_HWND)
  control:SetSub(cell, 1)
  if x ~= nil then control:SetPos(x, y) end
  dialog:Push(id, control)
  return control
end

-- A rich text of the dialogs' font and the width holding the markup (not appended, clipped),
-- pushed into the dialog under its id; the text returned.
function GUI_MarkupText(dialog, id, width, markup)
  local text = NewCooking()
  text:Create(id, g_RXGUI_HWND)
  text:SetDefault(g_Font, 12, "FFFFFFFF", WidthText(width))
  text:SetXML(markup, 0, 1, 0)
  dialog:Push(id, text)
  return text
end

-- One line of markup into a text, its view the text's whole width (20 pixels high): a view
-- made from the content alone is only as wide as the line, which cuts a centred or
-- right-aligned line off. The text returned.
function GUI_OneLine(text, width, markup)
  text:SetXML(markup, 0, 1, 0)
  text:SetClip(0, 0, width, 20)
  return text
end

-- A caption of one line across the width (a window's title, a tab's label), pushed into the
-- dialog under its id; the text returned.
function GUI_CaptionText(dialog, id, width, markup)
  return GUI_OneLine(GUI_MarkupText(dialog, id, width, "<Root></Root>"), width, markup)
end

-- A rich text of width x height pixels at a place of the dialog, scrolled by a bar on its
-- right (the buttons and the thumb from scroll.png, track.png behind the thumb, their ids
-- bar .. bar + 3; the buttons take 20 of the height); pushed under the key, found by its id.
-- The rich text returned.
function GUI_ScrollText(dialog, id, x, y, width, height, key, bar)
  local wnd = g_RXGUI_HWND
  local view = NewRich()
  view:SetShowType(1)
  local scroll = view.m_ScrollBar
  local up = scroll:GetButton(0)
  up:Create(g_GUIRes .. "scroll.png", bar, wnd)
  up:SetSub(GUI_Rect(0, 0, 39, 9), 1)
  local down = scroll:GetButton(1)
  down:Create(g_GUIRes .. "scroll.png", bar + 1, wnd)
  down:SetSub(GUI_Rect(0, 10, 39, 19), 1)
  local thumb = scroll.m_Slider
  thumb:Create(g_GUIRes .. "scroll.png", bar + 2, wnd)
  thumb:SetSub(GUI_Rect(0, 20, 9, 29))
  thumb:SetHV(0)
  thumb.m_BKImage:Create(g_GUIRes .. "track.png", 10, 20, bar + 3, wnd)
  scroll:SetMoveOffset(12)
  local text = view.m_Cooking
  text:Create(id, wnd)
  text:SetDefault(g_Font, 12, "FFFFFFFF", string.format("%X", width))
  view:SetSize(width, height - 20)
  view:SetID(id)
  view:SetPos(x, y)
  dialog:Push(key, view)
  return view
end

-- The controls of the hand-written scripts that keep none of them, by kind (b GUI_BoxButton,
-- t GUI_BoxText, e GUI_BoxEdit, c GUI_CellControl, m GUI_MarkupText): the helper of the kind,
-- the global of its name looked up at each call, makes the control with the other arguments;
-- nothing is returned.
local boxKinds = {b = "GUI_BoxButton", t = "GUI_BoxText", e = "GUI_BoxEdit", c = "GUI_CellControl",
                  m = "GUI_MarkupText"}
function GUI_BoxPut(kind, ...)
  _ENV[boxKinds[kind]](...)
end

-- The host's forms of the boxes' helpers, on the same rule: GUI_BoxButton, the parts of
-- GUI_Box and GUI_EmptyBox after their factory's call, GUI_CellControl, GUI_MarkupText and
-- GUI_BoxPut (whose controls get no instance).
if RXGUI_HostHelper then
  GUI_BoxButton = RXGUI_HostHelper("GUI_BoxButton", GUI_BoxButton, kBoxButtonCell)
  EmptyBoxOf = RXGUI_HostHelper("GUI_EmptyBoxOf", EmptyBoxOf)
  BoxOf = RXGUI_HostHelper("GUI_BoxOf", BoxOf, {baseTostring, kBoxButtonCell})
  GUI_CellControl = RXGUI_HostHelper("GUI_CellControl", GUI_CellControl)
  GUI_MarkupText = RXGUI_HostHelper("GUI_MarkupText", GUI_MarkupText, baseTostring)
  GUI_BoxPut = RXGUI_HostHelper("GUI_BoxPut", GUI_BoxPut, boxKinds)
end

-- A hand-written dialog's controls that no script keeps, in one call: the list is a text of one
-- entry a line, each what GUI_BoxPut takes beside the dialog ("b 1 46 100 1": the kind, the id,
-- the place, then the kind's own values), read as GUI_ChainPuts reads its lists. GUI_BoxPut, the
-- global looked up for each entry, puts them in the list's order, from the entry first (the first
-- when nil) on; nothing is returned. The host's form of it, when the host has one, does the same
-- in one call while GUI_BoxPut and the helpers of the list's kinds (b, t, e) are the host's forms.
function GUI_BoxPuts(dialog, list, first)
  EachEntry(list, first, function(values) GUI_BoxPut(values[1], dialog, unpack(values, 2, #values)) end)
end
if RXGUI_HostHelper then
  GUI_BoxPuts = RXGUI_HostHelper("GUI_BoxPuts", GUI_BoxPuts)
end

-- Keys with their labels in one call: the list is a text of one entry a line, read as
-- GUI_BoxPuts reads its lists, each the key's id, its place and its label's text ("0 12 12 `");
-- for each entry GUI_BoxPut puts the key as GUI_CellControl makes it (of the factory, the picture
-- and the cell), then its label under the id plus the offset as GUI_MarkupText makes it, of the
-- width, holding prefix .. text .. suffix. GUI_BoxPut is the global looked up for each control,
-- from the entry first (the first when nil) on; nothing is returned. The host's form of it, when
-- the host has one, does the same in one call while GUI_BoxPut and the helpers of its kinds c and
-- m are the host's forms.
function GUI_BoxKeys(dialog, list, factory, picture, cell, offset, width, prefix, suffix, first)
  EachEntry(list, first, function(values)
    local id = values[1]
    GUI_BoxPut("c", dialog, id, values[2], values[3], factory, picture, cell)
    GUI_BoxPut("m", dialog, id + offset, width, prefix .. values[4] .. suffix)
  end)
end
if RXGUI_HostHelper then
  GUI_BoxKeys = RXGUI_HostHelper("GUI_BoxKeys", GUI_BoxKeys)
end

-- A keypad's keys with their labels in one call, as GUI_BoxKeys puts keys: each entry of the list
-- is a key's id and its label's text ("100 1"); for each entry GUI_BoxPut puts the key, unplaced, as
-- GUI_CellControl makes it, then GUI_BoxText makes its label under the id plus the offset (at 0, 0,
-- of the width), whose markup is then set to prefix .. text .. suffix (not appended, clipped).
-- GUI_BoxPut and GUI_BoxText are the globals looked up for each control; nothing is returned. The
-- host's form of it, when the host has one, does the same in one call while GUI_BoxPut, the helper
-- of its kind c and GUI_BoxText are the host's forms.
function GUI_BoxPadKeys(dialog, list, factory, picture, cell, offset, width, prefix, suffix, first)
  EachEntry(list, first, function(values)
    local id = values[1]
    GUI_BoxPut("c", dialog, id, nil, nil, factory, picture, cell)
    local label = GUI_BoxText(dialog, id + offset, 0, 0, width)
    label:SetXML(prefix .. values[2] .. suffix, 0, 1, 0)
  end)
end
if RXGUI_HostHelper then
  GUI_BoxPadKeys = RXGUI_HostHelper("GUI_BoxPadKeys", GUI_BoxPadKeys)
end
