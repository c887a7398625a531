# Classic level 1 played as the robot: it walks with the stick's axes, fires both machine
# guns while the fire button is held and a rocket per press, and uses its three powers,
# each locking the power buttons for its cooldown.
load GamePlay
wait 1
expect GameManager.activePlayer.name == "RobotPlayer"
expect ThirdPersonCharacter@RobotPlayer.grounded == true
set GameManager.activePlayer.transform.position (0, 0, 0)
input axis Vertical 1
wait 2
expect ThirdPersonCharacter@RobotPlayer.forwardAmount > 0.99
expect Animator@RobotPlayer.state == "Walk"
input axis Vertical 0
wait 0.5
expect ThirdPersonCharacter@RobotPlayer.forwardAmount == 0
expect GameManager.activePlayer.transform.position != (0, 0, 0)
# Guns: a shot from each machine gun at once, none from the rocket pod until it is pressed.
input down FireMachineGuns
frames 1
input up FireMachineGuns
expect WeaponLauncher@MachineGunA.lastShotTime == 3.51667
expect WeaponLauncher@MachineGunB.lastShotTime == 3.51667
expect WeaponLauncher@Guns.lastShotTime == 0
# Held, they go on firing at their rate (0.12 s).
input down FireMachineGuns
wait 0.5
input up FireMachineGuns
expect WeaponLauncher@MachineGunB.lastShotTime > 3.85
wait 0.5
call RobotGuns.FireRocketLauncher
expect WeaponLauncher@Guns.lastShotTime > 4
# Stomp: the clip's StompDamage shows the shock wave for 1.5 s; the buttons come back
# after 2 s.
call PlayerEffectControl.StompAnim
expect Button@SpinButton.interactable == false
wait 1
expect GameObject@StompEffect.activeSelf == true
wait 1.1
expect Button@SpinButton.interactable == true
wait 0.4
expect GameObject@StompEffect.activeSelf == false
# Spin kick: its hit volume is live in the middle of the clip.
call PlayerEffectControl.SpinAnim
wait 0.6
expect GameObject@HurricaneKick.activeSelf == true
wait 1
expect GameObject@HurricaneKick.activeSelf == false
wait 0.5
# Tornado: the clip's Attack1 shows the tornado.
call PlayerEffectControl.Attack_Tornado
expect Button@StompButton.interactable == false
wait 1
expect GameObject@TornadoEffect.activeSelf == true
wait 2.1
expect Button@StompButton.interactable == true
echo done
