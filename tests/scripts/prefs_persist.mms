# Preferences written here must be there for the next run (prefs_persist.rerun).
pref get coins
pref set coins int 250
pref set volume float 0.75
pref set name string "Player One"
pref set doomed int 1
pref delete doomed
pref get coins
