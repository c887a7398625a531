# The second robot switches through its forms with the on-screen buttons: car, flyer and
# beast, each back to the robot with the form's own return button. The morph stands in for
# 1.5 s, the shared HUD is hidden meanwhile, and each form comes with its camera and canvas.
pref set VehicleIndex int 1
load GamePlay
frames 1
call Button@CloseButton.press
expect GameManager.robotselection == 1
call Button@CarButton.press
expect GameManager.isTransforming == true
expect GameObject@GeneralUI.activeSelf == false
expect GameObject@RobotToVehicle.activeSelf == true
expect GameManager.activePlayer.name == "Car2"
wait 1.5
expect GameObject@Car2.activeSelf == true
expect GameObject@CarCamera.activeSelf == true
expect GameObject@CarCanvas.activeSelf == true
expect GameObject@RobotToVehicle.activeSelf == false
expect GameObject@GeneralUI.activeSelf == true
frames 1
expect GameObject@CarButton.activeSelf == false
call Button@CarCanvas/ReturnButton.press
wait 1.5
expect GameObject@RobotPlayer.activeSelf == true
expect GameObject@MainCamera.activeSelf == true
frames 1
call Button@FlyerButton.press
expect GameManager.activePlayer.name == "Dragon"
wait 1.5
expect GameObject@DragonCamera.activeSelf == true
expect GameObject@DragonCanvas.activeSelf == true
call Button@DragonCanvas/ReturnButton.press
wait 1.5
expect GameManager.activePlayer.name == "RobotPlayer"
frames 1
call Button@BeastButton.press
wait 1.5
expect GameObject@Elephant.activeSelf == true
expect GameObject@ElephantCanvas.activeSelf == true
call Button@ElephantCanvas/ReturnButton.press
wait 1.5
expect GameObject@RobotPlayer.activeSelf == true
expect GameObject@ElephantCamera.activeSelf == false
get GameManager.playerHealth
