# Walk the robot forward with the virtual stick for two seconds of real time; the
# positions before and after are printed for the test to compare.
get Transform@RobotPlayer.position
input axis Vertical 1
wait 2
input axis Vertical 0
get Transform@RobotPlayer.position
# Past the second screenshot.
wait 1
