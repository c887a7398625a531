# Wins classic level 1 through the HUD's operations on a fresh store, then goes on to
# level 2 (win_level.rerun checks what a later launch finds).
frames 1
get GameManager.levelnotext.text
get UIManager.totalPTS.text
call UIManager.AddToReward 500 true
expect UIManager.levelcompletehurdle.activeSelf == false
call UIManager.AddToReward 500 true
get UIManager.gainedPTS.text
expect UIManager.levelcompletehurdle.activeSelf == true
# The victory banner comes 1 s after the target, the win dialog 4 s after the banner.
frames 59
expect UIManager.victoryImg.activeSelf == false
frames 1
expect UIManager.victoryImg.activeSelf == true
get AudioListener.volume
frames 239
expect UIManager.WinDialouge.activeSelf == false
frames 1
expect UIManager.WinDialouge.activeSelf == true
expect UIManager.Next.activeSelf == true
expect Time.timeScale == 1
get UIManager.totalcoins.text
pref get UnlockedLevels
pref get LevelPoints
pref get totalGolds
call UIManager.NextLevel
expect UIManager.LoadingDialouge.activeSelf == true
pref get CurrentLevel
wait 0.5
scene
get GameManager.levelNo
get GameManager.levelnotext.text
get UIManager.totalPTS.text
expect UIManager.WinDialouge.activeSelf == false
