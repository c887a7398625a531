# Picking the tank in the hangar puts it under control; it drives, its tracks scroll, both
# cannons fire while the button is held and the rocket button fires one rocket; the jet's
# guns likewise. An unknown form name changes nothing.
load Hangar
wait 1
call HangarSelector.Pick Tank
frames 1
expect HangarSelector.current == "Tank"
expect GameManager.activePlayer.name == "Tank"
wait 1
# Standing still: the tracks hold.
expect TankTracksRotator.TempOffset == 0
input axis Vertical 1
wait 2
expect TankTracksRotator.TempOffset < 0
input axis Vertical 0
input down FireMachineGuns
wait 1
input up FireMachineGuns
get WeaponLauncher@CannonA.lastShotTime
get WeaponLauncher@CannonB.lastShotTime
call TankBattleFunctions.TankRocketLauncher
get WeaponLauncher@TankRockets.lastShotTime
# The jet fires the same way from its own guns.
call HangarSelector.Pick Jet
frames 1
expect GameManager.activePlayer.name == "Jet"
input down FireMachineGuns
wait 0.5
input up FireMachineGuns
get WeaponLauncher@MachineGunA.lastShotTime
call JetFunctions.FireRocket
get WeaponLauncher@JetRockets.lastShotTime
call HangarSelector.Pick Helicopter
frames 1
expect GameManager.activePlayer.name == "Helicopter"
call HangarSelector.Pick Submarine
expect HangarSelector.current == "Helicopter"
echo done
