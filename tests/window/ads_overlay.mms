# An interstitial and a rewarded video in the window: the overlay draws them, the close
# button appears once the countdown is over and is a real control, the video earns its coins.
# The run's settings files make the units load quickly and the adverts last 1.5 s.
wait 2.2
call AdsLab.CallInterstitial
wait 0.3
get AdNetworkSimulator.onScreen
wait 1.6
get AdNetworkSimulator.onScreen
call Button@Close.press
wait 0.5
get AdNetworkSimulator.onScreen
call Button@WatchVideo.press
wait 0.3
get AdNetworkSimulator.onScreen
wait 1.5
call Button@Close.press
wait 0.3
get AdNetworkSimulator.onScreen
pref get Coins
