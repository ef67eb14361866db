-- The NPC talk window: the talk text 1 and the close button 2.
function NPCTalk_Main()
  return GUI_Box(NewNPCTalk, Mgr.I_NPCTALK, 360, 200, 1)
end
