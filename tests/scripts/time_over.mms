# The clock running out freezes the game, shows the lose dialog and reports it once.
frames 1
get TimerUI.timertxt.text
set TimerUI.myTime 0.04
frames 2
expect UIManager.LoseDialouge.activeSelf == false
get TimerUI.timertxt.text
frames 1
get TimerUI.timertxt.text
expect UIManager.LoseDialouge.activeSelf == true
get TimerUI.addd
get Time.timeScale
get AudioListener.volume
wait 2
get TimerUI.timertxt.text
get TimerUI.timelefttxt.text
