# An air level as the dragon: it walks, takes off on the fly button (bringing one more
# enemy car), climbs, turns, descends and lands when it touches the ground, then takes off
# again.
pref set mode int 2
pref set air int 0
load GamePlay
wait 0.5
expect GameManager.activePlayer.name == "Dragon"
expect GameManager.isDragonFly == false
input axis Vertical 1
wait 1
expect ThirdPersonCharacter@Dragon.grounded == true
expect ThirdPersonCharacter@Dragon.forwardAmount > 0.5
input axis Vertical 0
call Button@FlyButton.press
expect GameManager.isDragonFly == true
expect DragonFlightModel.enabled == true
input down Climb
wait 2
input up Climb
frames 1
expect DragonFlightModel.height > 10
input axis Horizontal 1
wait 1
input axis Horizontal 0
expect DragonFlightModel.hTurn > 2
input down Descend
wait 4
input up Descend
frames 1
expect GameManager.isDragonFly == false
expect DragonFlyController.dragonrigidbody.useGravity == true
expect ThirdPersonUserControl@Dragon.enabled == true
call Button@FlyButton.press
expect GameManager.isDragonFly == true
echo flew twice
