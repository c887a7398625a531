# Walk the robot forward with the virtual stick for a few seconds of real time. The robot
# is also stepped along the street in front of the main camera, so the view changes
# whichever form's controller reads the stick.
input axis Vertical 1
set Transform@RobotPlayer.position (1.5, 0, -4)
wait 1
set Transform@RobotPlayer.position (-1, 0, -3)
wait 1
set Transform@RobotPlayer.position (1, 0, -1)
wait 1
input axis Vertical 0
