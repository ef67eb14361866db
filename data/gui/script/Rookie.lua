-- The novice guide's script: every guide step (SetDiv: step id, text, arrow direction 0-3,
-- dialog id, arrow x and y, text x and y relative to the arrow, text width, 0 = the arrow's),
-- which step answers which trigger (SetRookie: trigger value, Rookie.SRT_* kind, step id),
-- the item a quest's completion points at in the bag (SetParam), the markers over task NPCs
-- (SetTaskNPCParam: quest, map, NPC type, step) and over places (SetHuoDongPosParam: map,
-- step, x, z). Directions: 0 above the target pointing down, 1 right of it pointing left,
-- 2 left of it pointing right, 3 below it pointing up. The arrow is 150 x 150 with its tip
-- at the middle of the edge it points to.

-- Dialogs the steps sit in.
local kNpcDlg = 1600
local kTaskPanes = 3800
local kBag = 200
local kBase = 400
local kAutoFight = 5100
local kPortalMap = 2800
local kSelectRole = 2
local kCreateRole = 3

-- The demo quest of the first village: talk to the village head, clear the wild monsters,
-- hand it in and look at the reward in the bag.
local kFirstQuest = 100
local kPotion = 301001
local kVillageHead = 202001

local function Steps()
  -- Quest steps of the first village.
  SetDiv(1, "点这里接受任务", 0, kNpcDlg, -27, 202, 95, 70, 130)
  SetDiv(2, "跟着任务追踪去打怪", 2, kTaskPanes, -150, 40, 0, 30, 0)
  SetDiv(3, "任务完成了，回去找村长", 2, kTaskPanes, -150, 40, 0, 30, 0)
  SetDiv(4, "点这里交任务领奖励", 0, kNpcDlg, -27, 202, 95, 70, 130)
  SetDiv(5, "和村长说说话", 0, kNpcDlg, 60, 60, 0, 14, 0)
  -- Stage steps.
  SetDiv(1000, "这是你的职业武器，右键穿上", 2, kBag, 0, -59, 0, 20, 0)
  SetDiv(1001, "把技能拖到快捷栏", 0, kBase, -58, -146, 0, 14, 0)
  SetDiv(1002, "目的地在这里", 0, 0, 0, 0, 0, 14, 0)
  SetDiv(1003, "打开背包看看", 0, kBase, 0, 0, 0, 14, 0)
  SetDiv(1004, "打开自动战斗", 2, kTaskPanes, -150, 40, 0, 30, 0)
  SetDiv(1005, "点这里开始挂机", 0, kAutoFight, 20, -140, 0, 14, 0)
  SetDiv(1006, "奖励放在这里", 2, kBag, 0, -59, 0, 20, 0)
  SetDiv(1007, "打开传送地图", 2, kTaskPanes, -150, 40, 0, 30, 0)
  SetDiv(1008, "右键使用坐骑", 2, kBag, 0, -59, 0, 20, 0)
  SetDiv(1009, "", 1, kBase, 34, -58, 40, 10, 40)
  SetDiv(1010, "在这里买药", 2, 2100, -150, -58, 0, 20, 0)
  SetDiv(1011, "兑换元宝", 0, 0, 0, 0, 0, 14, 0)
  SetDiv(1012, "选择角色进入游戏", 0, kSelectRole, -40, -150, 0, 14, 0)
  SetDiv(1013, "战士：近身作战", 0, kCreateRole, -40, -150, 0, 14, 0)
  SetDiv(1014, "法师：远程法术", 0, kCreateRole, -40, -150, 0, 14, 0)
  SetDiv(1015, "道士：召唤与治疗", 0, kCreateRole, -40, -150, 0, 14, 0)
  SetDiv(1016, "刺客：迅捷暴击", 0, kCreateRole, -40, -150, 0, 14, 0)
  SetDiv(1019, "有礼物可以领取", 0, kBase, 400, -146, 0, 14, 0)
  -- Hints that windows attach to themselves ("%d": the value the window gives).
  SetDiv(1020, "可用闯关令 %d 个", 0, 0, 20, -140, 0, 14, 0)
  SetDiv(1021, "刷新令 %d 个", 0, 0, 60, 200, 0, 14, 0)
  SetDiv(1022, "免费刷新 %d 次", 0, 0, 60, -140, 0, 14, 0)
  SetDiv(1023, "强化石 %d 个", 0, 0, 60, -140, 0, 14, 0)
  SetDiv(1024, "有 %d 个任务卷轴可用", 0, 0, 100, -146, 0, 14, 0)
  SetDiv(1025, "猎命符 %d 个，点击猎命", 0, 0, 40, -140, 0, 14, 0)
  SetDiv(1026, "%d级可领取奖励", 0, 0, -60, -140, 0, 14, 0)
  SetDiv(1027, "冲级奖励可以领取了", 0, 0, 40, -140, 0, 14, 0)
  SetDiv(1028, "冲级奖励可以领取了", 0, 0, 200, -140, 0, 14, 0)
  SetDiv(1029, "有新的命格", 0, 0, 40, -140, 0, 14, 0)
  SetDiv(1030, "家族有新的动态", 0, 0, 84, -146, 0, 14, 0)
  SetDiv(1031, "可以购买风灵了", 0, 0, 40, -140, 0, 14, 0)
  SetDiv(1032, "风灵已开启", 0, 0, 144, -146, 0, 14, 0)
  SetDiv(1033, "背包格子可以开启了", 0, 0, 40, -140, 0, 14, 0)
  -- Markers over the village head (until the quest is accepted) and over the monsters' ground.
  SetDiv(1040, "村长在这里", 0, 0, -75, -230, 0, 14, 0)
  SetDiv(1041, "野怪出没", 0, 0, -75, -160, 0, 14, 0)
end

local function Triggers()
  SetRookie(kFirstQuest, Rookie.SRT_ACCPECT, 1)
  SetRookie(kFirstQuest, Rookie.SRT_DOING, 2)
  SetRookie(kFirstQuest, Rookie.SRT_DONE, 3)
  SetRookie(kFirstQuest, Rookie.SRT_COMPLETEBTN, 4)
  SetRookie(kFirstQuest, Rookie.SRT_DONESHOWDLG, 4)
  SetParam(kFirstQuest, kPotion)
  SetTaskNPCParam(kFirstQuest, 1, kVillageHead, 1040)
  SetHuoDongPosParam(1, 1041, 112, 112)
end

function Rookie_Main()
  Steps()
  Triggers()
end
