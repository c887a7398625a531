# A level whose first wave comes 2 s in: once the robots have noticed the player and closed
# in, one stomp of the robot (radius 30) kills those in reach, 500 points each.
pref set CurrentLevel int 5
load GamePlay
wait 3
set GameManager.activePlayer.transform.position (0, 0, 25)
wait 20
expect EnemyRobotShooter.isTarget == true
expect UIManager.currentPoints == 0
call PlayerEffectControl.StompAnim
wait 1.5
expect UIManager.currentPoints >= 1000
pref get totalGolds
# The replacements keep the level's count.
expect GameManager.num == 3
