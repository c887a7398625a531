# The first car in place of the robot: it settles on its wheels, drives forward on the
# vertical axis, steers, and the nitro button holds the gas and widens the car camera's view.
pref set VehicleIndex int 0
load GamePlay
frames 2
# Clear of the plaza's buildings and props, heading along -z.
set GameManager.Car1Player.transform.position (-40, 0, -30)
set GameManager.Car1Player.transform.rotation (0, 1, 0, 0)
set GameManager.robotPlayer.activeSelf false
set GameManager.mainCamera.activeSelf false
set GameManager.player_Canvas.activeSelf false
set GameManager.Car1Player.activeSelf true
set GameManager.carCamera.activeSelf true
set GameManager.carCanvas.activeSelf true
set GameManager.activePlayer Car1
wait 1
expect CarController@Car1.groundedWheels == 4
expect Camera@CarCamera.fieldOfView == 50
input axis Vertical 1
wait 2
expect CarController@Car1.currentSpeed > 5
input axis Horizontal 1
wait 1
expect CarController@Car1.steerAngle == 30
input axis Horizontal 0
input axis Vertical 0
call OnScreenButton@NitroButton.pointerDown
expect noscontroller.nos == true
expect CarPedal@GasPedal.held == true
expect ChaseCamera.maxFieldOfView == 90
wait 2
expect Camera@CarCamera.fieldOfView > 70
expect CarController@Car1.throttle == 1
call OnScreenButton@NitroButton.pointerUp
expect noscontroller.nos == false
expect ChaseCamera.minFieldOfView == 50
wait 0.1
expect CarController@Car1.throttle == 0
echo done
