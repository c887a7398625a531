# Close the welcome dialog, then switch the robot into its car: the 1.5 s morph plays from
# about 1 s into the run, while the screenshots are taken.
frames 1
call Button@CloseButton.press
wait 1
call Button@CarButton.press
wait 2
