# A level with a first wave 2 s after the start: the robots patrol towards the player,
# notice it, shoot it, and a kill through the robot's damage entry pays 500 and brings a
# replacement.
pref set CurrentLevel int 5
load GamePlay
wait 3
expect GameManager.num == 3
# Walk the player out towards the spawn ring.
set GameManager.activePlayer.transform.position (0, 0, 25)
wait 30
expect EnemyRobotShooter.isTarget == true
expect GameManager.playerHealth < 100
call EnemyFireGroundedRobot.ReduceEnemyHealth 1000
frames 1
expect UIManager.currentPoints == 500
pref get totalGolds
expect GameManager.num == 3
echo done
