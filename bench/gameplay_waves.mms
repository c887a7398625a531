# 60 s of a classic level with enemy waves (the first levels are tutorials without waves).
pref set CurrentLevel int 5
load GamePlay
wait 60
quit
