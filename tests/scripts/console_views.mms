# What a script sees of a level beyond the fields: animator parameters and layer weights,
# the sounds a source played, the named event bus, and objects and components it adds.
pref set CurrentLevel int 5
load GamePlay
wait 3
# The robot's animator, by parameter and by layer.
get Animator@RobotPlayer.parameters
set Animator@RobotPlayer.layers[1].weight 0.5
get Animator@RobotPlayer.layers[1]
set Animator@RobotPlayer.parameters.stomp true
expect Animator@RobotPlayer.parameters.stomp == true
# An enemy robot's: it has noticed nobody yet.
expect Animator@EnemyRobotSoldier.parameters.Shoot == false
# A kill's reward asks for a voice line a second later; the source keeps it on record.
call UIManager.AddToReward 500 true
wait 1.5
get AudioSource@Sounds.played
# The event bus and its test listener.
expect EventManagerVanta.listeners.Test == 1
event Test
event Test
expect OtherTestListener.received == 2
event Greeting hello
# A second timer leaves the first in place as the one the level uses.
add TimerUI@Events
expect TimerUI.instance.gameObject.name == Timer
# The kill brought a replacement; one more comes from the console.
expect GameManager.num == 4
spawn EnemyRobotSoldier at (0, 0, 30)
expect GameManager.num == 5
echo done
