# Buying robot 2 of the panel (index 1) with exactly its price, then playing it; the third
# robot costs more than is left.
pref set totalGolds int 5000
load MainMenu
frames 2
call Button@Calendar/Window/CloseWindowButton.press
call Button@Menu/TitlePanel/PlayButton.press
get Text@Menu/TopBar/Coins/CoinText.text
call Button@Menu/RobotPanel/NextRobotButton.press
frames 2
get GameObject@Menu/RobotPanel/NextButton.activeSelf
get GameObject@Menu/StorePanel/Price1.activeSelf
call Button@Menu/StorePanel/UnlockButton.press
get GameObject@Dialogs/UnlockDialog.activeSelf
call Button@Dialogs/UnlockDialog/Window/YesButton.press
pref get v1
pref get totalGolds
get Text@Menu/TopBar/Coins/CoinText.text
get GameObject@Menu/RobotPanel/NextButton.activeSelf
frames 2
get GameObject@Menu/StorePanel/Price1.activeSelf
# The third robot: not enough coins, and nothing changes.
call Button@Menu/RobotPanel/NextRobotButton.press
call Button@Menu/StorePanel/UnlockButton.press
get GameObject@Dialogs/NoCoinsDialog.activeSelf
call Button@Dialogs/NoCoinsDialog/Window/OkButton.press
pref get v2
pref get totalGolds
# Back to the bought robot and on to a level with it.
call Button@Menu/RobotPanel/PrevRobotButton.press
call Button@Menu/RobotPanel/NextButton.press
call Button@Menu/ModePanel/ModeCard0.press
call Button@Menu/ModePanel/SelectModeButton.press
call Button@Menu/LevelPanel/Pages/Page1/Level1.press
call Button@Menu/LevelPanel/PlayLevelButton.press
wait 0.2
get GameManager.robotselection
get CharacterBtns.vIndex
