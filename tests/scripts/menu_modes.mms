# Every mode from the title panel to the level scene through the menu's own buttons, and
# back to the menu from the pause dialog and from the win dialog.
frames 2
call Button@Calendar/Window/CloseWindowButton.press
# Classic, level 1; back from the pause dialog.
call Button@Menu/TitlePanel/PlayButton.press
call Button@Menu/RobotPanel/NextButton.press
expect GameObject@Menu/ModePanel/SelectModeButton.activeSelf == false
call Button@Menu/ModePanel/ModeCard0.press
call Button@Menu/ModePanel/SelectModeButton.press
call Button@Menu/LevelPanel/Pages/Page1/Level1.press
call Button@Menu/LevelPanel/PlayLevelButton.press
wait 0.2
scene
get GameManager.mode
get GameManager.levelNo
call Button@GeneralUI/PauseButton.press
call Button@Dialogs/PauseDialouge/MenuButton.press
wait 0.2
scene
get Time.timeScale
get AudioListener.volume
# Tank: its own unlocked levels; a level beyond them cannot be pressed.
pref set UnlockedLevels_tankMode int 2
call Button@Calendar/Window/CloseWindowButton.press
call Button@Menu/TitlePanel/PlayButton.press
call Button@Menu/RobotPanel/NextButton.press
call Button@Menu/ModePanel/ModeCard1.press
call Button@Menu/ModePanel/SelectModeButton.press
call Button@Menu/LevelPanel/Pages/Page1/Level4.press
call Button@Menu/LevelPanel/Pages/Page1/Level3.press
call Button@Menu/LevelPanel/PlayLevelButton.press
wait 0.2
get GameManager.mode
get GameManager.levelNo
pref get CurrentLevel_tankMode
# Win it and go back to the menu from the win dialog.
call UIManager.AddToReward 5000 false
wait 5.1
expect UIManager.WinDialouge.activeSelf == true
call Button@Dialogs/WinDialouge/MenuButton.press
wait 0.2
scene
# Air, the second mini dragon.
call Button@Menu/TitlePanel/PlayButton.press
call Button@Menu/RobotPanel/NextButton.press
call Button@Menu/ModePanel/ModeCard2.press
call Button@Menu/ModePanel/SelectModeButton.press
pref get mode
call Button@Menu/AirPanel/AirCard2.press
call Button@Menu/AirPanel/SelectAirButton.press
call Button@Menu/LevelPanel/Pages/Page1/Level1.press
call Button@Menu/LevelPanel/PlayLevelButton.press
wait 0.2
get GameManager.mode
get GameManager.airmode
call Button@GeneralUI/PauseButton.press
call Button@Dialogs/PauseDialouge/MenuButton.press
wait 0.2
# Advanced, the second enemy set.
call Button@Menu/TitlePanel/PlayButton.press
call Button@Menu/RobotPanel/NextButton.press
call Button@Menu/ModePanel/ModeCard3.press
call Button@Menu/ModePanel/SelectModeButton.press
call Button@Menu/AdvancedPanel/AdvancedCard1.press
call Button@Menu/AdvancedPanel/SelectAdvancedButton.press
call Button@Menu/LevelPanel/Pages/Page1/Level1.press
call Button@Menu/LevelPanel/PlayLevelButton.press
wait 0.2
get GameManager.mode
get GameManager.advanced
call Button@GeneralUI/PauseButton.press
call Button@Dialogs/PauseDialouge/MenuButton.press
wait 0.2
# Free mode skips the level list.
call Button@Menu/TitlePanel/PlayButton.press
call Button@Menu/RobotPanel/NextButton.press
call Button@Menu/ModePanel/ModeCard4.press
call Button@Menu/ModePanel/SelectModeButton.press
expect GameObject@Menu/LevelPanel.activeSelf == false
expect GameObject@Loading/FreeModeDialog.activeSelf == true
wait 0.2
scene
get GameManager.mode
