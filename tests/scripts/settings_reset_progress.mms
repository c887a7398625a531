# Starting the game over from the settings in the pause dialog: asked first, kept when the
# player says no, done when yes. The pause dialog's buttons are out of reach meanwhile.
pref set totalGolds int 500
pref set UnlockedLevels_tankMode int 7
wait 0.2
call Button@GeneralUI/PauseButton.press
call Button@Dialogs/PauseDialouge/SettingsButton.press
expect GameObject@Dialogs/PauseDialouge/SettingsPanel.activeSelf == true
expect GameObject@Dialogs/PauseDialouge/ResumeButton.activeSelf == false
call Button@Dialogs/PauseDialouge/SettingsPanel/Content/ResetProgressButton.press
expect GameObject@Dialogs/PauseDialouge/SettingsPanel/ConfirmReset.activeSelf == true
expect GameObject@Dialogs/PauseDialouge/SettingsPanel/Content.activeSelf == false
call Button@Dialogs/PauseDialouge/SettingsPanel/ConfirmReset/NoButton.press
expect GameObject@Dialogs/PauseDialouge/SettingsPanel/Content.activeSelf == true
pref get totalGolds
call Button@Dialogs/PauseDialouge/SettingsPanel/Content/ResetProgressButton.press
call Button@Dialogs/PauseDialouge/SettingsPanel/ConfirmReset/YesButton.press
expect GameObject@Dialogs/PauseDialouge/SettingsPanel/ConfirmReset.activeSelf == false
pref get totalGolds
pref get UnlockedLevels_tankMode
get Text@Dialogs/PauseDialouge/SettingsPanel/Content/StatusText.text
call Button@Dialogs/PauseDialouge/SettingsPanel/Content/CloseButton.press
expect GameObject@Dialogs/PauseDialouge/ResumeButton.activeSelf == true
# A wait for a key does not outlive the dialog: the next key in play is not taken.
call Button@Dialogs/PauseDialouge/SettingsButton.press
call Button@Dialogs/PauseDialouge/SettingsPanel/Content/Key2.press
get Settings.bindingPending
call UIManager.Resume
get Settings.bindingPending
