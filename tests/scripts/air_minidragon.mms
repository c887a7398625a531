# An air level as the mini dragon: climb on the hold button, turn and push with the
# stick, descend again to the ground.
pref set mode int 2
pref set air int 1
load GamePlay
wait 0.5
expect GameManager.activePlayer.name == "MiniDragon"
expect MiniDragonController@MiniDragon._engineForce == 20
input down Climb
wait 2
input up Climb
frames 1
expect MiniDragonController@MiniDragon.Up == false
expect MiniDragonController@MiniDragon.height > 10
input axis Horizontal 1
input axis Vertical 1
wait 2
expect MiniDragonController@MiniDragon.hTurn > 15
input axis Horizontal 0
input axis Vertical 0
input down Descend
wait 4
input up Descend
frames 1
expect MiniDragonController@MiniDragon.height < 1
expect GameManager.playerHealth == 100
echo landed
