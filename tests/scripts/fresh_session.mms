# What a fresh store's first 10 s of the level look like (what --report gives for the run).
wait 9.5
scene
get GameManager.mode
get GameManager.levelNo
get UIManager.currentPoints
pref get totalGolds
get GameManager.playerHealth
get GameManager.num
get TimerUI.timertxt.text
