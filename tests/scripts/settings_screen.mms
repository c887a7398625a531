# The settings screen from the main menu, by its own buttons: a volume by its steps and
# by its slider, the window size, a key rebound (a shared key is shown as a conflict,
# Escape cancels a wait, a second click binds the left button), the pages of bindings;
# what it changed is there at the next start (settings_screen.rerun).
frames 2
call Button@Calendar/Window/CloseWindowButton.press
call Button@Menu/TitlePanel/SettingsButton.press
expect GameObject@SettingsScreen/SettingsPanel.activeSelf == true
get Text@SettingsScreen/SettingsPanel/Content/MasterValue.text
call Button@SettingsScreen/SettingsPanel/Content/MasterDown.press
call Button@SettingsScreen/SettingsPanel/Content/MasterDown.press
call Button@SettingsScreen/SettingsPanel/Content/MasterUp.press
get Settings.masterVolume
get Text@SettingsScreen/SettingsPanel/Content/MasterValue.text
set Slider@SettingsScreen/SettingsPanel/Content/MusicSlider.value 0.3
get Settings.musicVolume
get Text@SettingsScreen/SettingsPanel/Content/MusicValue.text
call Button@SettingsScreen/SettingsPanel/Content/WindowButton.press
get Text@SettingsScreen/SettingsPanel/Content/WindowButton/Label.text
call Button@SettingsScreen/SettingsPanel/Content/FrameRateButton.press
get Text@SettingsScreen/SettingsPanel/Content/FrameRateButton/Label.text
# Jump is the third row; F is FireMissile's key already.
get Text@SettingsScreen/SettingsPanel/Content/Key2/Label.text
call Button@SettingsScreen/SettingsPanel/Content/Key2.press
get Text@SettingsScreen/SettingsPanel/Content/StatusText.text
input key F down
frames 1
input key F up
frames 1
get Text@SettingsScreen/SettingsPanel/Content/StatusText.text
get Text@SettingsScreen/SettingsPanel/Content/Key2/Label.text
get Text@SettingsScreen/SettingsPanel/Content/ConflictText.text
get Text@SettingsScreen/SettingsPanel/Content/Key2/Label.color
# The left mouse button: the row clicked again while it waits (Descend, the sixth row).
call Button@SettingsScreen/SettingsPanel/Content/Key5.press
get Text@SettingsScreen/SettingsPanel/Content/StatusText.text
call Button@SettingsScreen/SettingsPanel/Content/Key5.press
get Text@SettingsScreen/SettingsPanel/Content/Key5/Label.text
# A pad wait, cancelled.
call Button@SettingsScreen/SettingsPanel/Content/Pad2.press
get Text@SettingsScreen/SettingsPanel/Content/StatusText.text
input key Escape down
frames 1
input key Escape up
frames 1
get Text@SettingsScreen/SettingsPanel/Content/StatusText.text
get Settings.bindingPending
# Backwards from the first page is the last one, full to its last row.
call Button@SettingsScreen/SettingsPanel/Content/PrevPage.press
get Text@SettingsScreen/SettingsPanel/Content/PageText.text
get Text@SettingsScreen/SettingsPanel/Content/Key0/Label.text
get Text@SettingsScreen/SettingsPanel/Content/Key7/Label.text
expect GameObject@SettingsScreen/SettingsPanel/Content/Key7.activeSelf == true
call Button@SettingsScreen/SettingsPanel/Content/NextPage.press
call Button@SettingsScreen/SettingsPanel/Content/CloseButton.press
expect GameObject@SettingsScreen/SettingsPanel.activeSelf == false
expect GameObject@Menu/TitlePanel.activeSelf == true
