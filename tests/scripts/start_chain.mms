# From build index 0: the splash, then on a first launch the consent dialog, which waits
# for an answer; accepting leads to the main menu (start_chain.rerun is the next launch).
scene
wait 1.9
scene
wait 0.2
scene
get ConsentScript.dialog.activeSelf
wait 5
scene
call Button@Consent/Dialog/Window/YesButton.press
frames 1
scene
pref get IsFirstTime
get MianmenuUimanager.Mainmenu.activeSelf
