# The wall clock's offset comes from the command line, can be changed from the console
# and is never stored.
get WallClock.offsetHours
set WallClock.offsetHours 2.25
get WallClock.offsetHours
