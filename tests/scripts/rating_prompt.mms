# The win dialog's rating prompt: after the 6th level it shows (no native advert); three
# stars close it and keep nothing, so it is back after the 10th; five stars keep the rating
# and from then on the native advert's place shows instead.
pref set CurrentLevel int 5
pref set UnlockedLevels int 9
load GamePlay
frames 2
call UIManager.AddToReward 100000 false
wait 5.1
get GameObject@Dialogs/WinDialouge/RateUsPanel.activeSelf
get GameObject@Dialogs/WinDialouge/NativeAdPanel.activeSelf
call Button@Dialogs/WinDialouge/RateUsPanel/Star3.press
get Text@Dialogs/WinDialouge/RateUsPanel/Info.text
get GameObject@Dialogs/WinDialouge/RateUsPanel.activeSelf
pref get rateus
# The 7th level offers no prompt.
call Button@Dialogs/WinDialouge/Next.press
wait 0.2
get GameManager.levelNo
call UIManager.AddToReward 100000 false
wait 5.1
get GameObject@Dialogs/WinDialouge/RateUsPanel.activeSelf
get GameObject@Dialogs/WinDialouge/NativeAdPanel.activeSelf
# The 10th level: the prompt again; five stars.
pref set CurrentLevel int 9
call Button@Dialogs/WinDialouge/RestartButton.press
wait 0.2
call UIManager.AddToReward 100000 false
wait 5.1
get GameObject@Dialogs/WinDialouge/RateUsPanel.activeSelf
call Button@Dialogs/WinDialouge/RateUsPanel/Star5.press
pref get rateus
call Button@Dialogs/WinDialouge/RestartButton.press
wait 0.2
call UIManager.AddToReward 100000 false
wait 5.1
get GameObject@Dialogs/WinDialouge/RateUsPanel.activeSelf
get GameObject@Dialogs/WinDialouge/NativeAdPanel.activeSelf
