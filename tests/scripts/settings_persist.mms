# The player's settings through the console: volumes, display and a rebound key, kept for
# the next start (settings_persist.rerun). Headless there is no window; they are kept all
# the same.
set Settings.masterVolume 0.5
set Settings.musicVolume 0.25
set Settings.fullscreen true
call Settings.SetWindowSize 1600 900
get Settings.bindings[2].binding
call Settings.BindNextKey Jump 0
get Settings.bindingPending
input key K down
frames 1
input key K up
get Settings.bindingMessage
call Settings.BindNextKey Jump 5
get Settings.bindingMessage
pref set totalGolds int 500
pref set IsFirstTime int 1
call Settings.ResetProgress
pref get totalGolds
pref get IsFirstTime
