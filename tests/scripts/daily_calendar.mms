# The daily-reward calendar of the menu over three days of the wall clock, moved as
# --clock-offset-hours moves it (the calendar reads the clock each time the menu loads).
frames 2
expect GameObject@Calendar.activeSelf == true
get DailyRewards.availableReward
get Text@Calendar/Window/TimeDue.text
call Button@Calendar/Window/ClaimButton.press
get Text@Calendar/Window/RewardPopup/RewardText.text
pref get totalGolds
get Text@Menu/TopBar/Coins/CoinText.text
call Button@Calendar/Window/RewardPopup/CloseRewardButton.press
call Button@Calendar/Window/CloseCalendarButton.press
expect GameObject@Calendar.activeSelf == false
# 10 hours later: nothing to claim, and the calendar does not open by itself.
set WallClock.offsetHours 10
load MainMenu
frames 2
get DailyRewards.availableReward
get GameObject@Calendar.activeSelf
# 30 hours later: day 2; the check credits 2 coins at once, claiming it 250 more.
set WallClock.offsetHours 30
load MainMenu
frames 2
get DailyRewards.availableReward
pref get totalGolds
call Button@Calendar/Window/ClaimButton.press
pref get totalGolds
get Text@Menu/TopBar/Coins/CoinText.text
# 50 hours after that claim: the calendar starts again at day 1.
set WallClock.offsetHours 80
load MainMenu
frames 2
get DailyRewards.availableReward
get DailyRewards.lastReward
