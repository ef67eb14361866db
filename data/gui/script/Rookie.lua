-- The novice guide's script: the display kinds of its steps.
function Rookie_Main()
  SetRookie(Rookie.SRT_ACCPECT, 0)
  SetRookie(Rookie.SRT_COMPLETE, 0)
end
