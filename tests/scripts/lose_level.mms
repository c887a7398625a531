# Loses classic level 1 by damage: the lose dialog comes 2.5 s after the death and freezes
# the game; the coins of the lost level stay; restart starts the level afresh.
frames 1
call UIManager.AddToReward 500 true
call GameManager.ReducePlayerHealth 60
get GameManager.healthbar.fillAmount
call GameManager.ReducePlayerHealth 40
expect GameManager.gameOver == true
call GameManager.ReducePlayerHealth 40
get GameManager.playerHealth
frames 149
expect UIManager.LoseDialouge.activeSelf == false
frames 1
expect UIManager.LoseDialouge.activeSelf == true
expect UIManager.WinDialouge.activeSelf == false
get Time.timeScale
get AudioListener.volume
pref get totalGolds
pref get LevelPoints
pref get UnlockedLevels
call UIManager.Restart
expect UIManager.LoadingDialouge.activeSelf == true
wait 0.5
scene
get UIManager.currentPoints
get GameManager.playerHealth
get GameManager.gameOver
get Time.timeScale
pref get totalGolds
