# The hangar starts on the helicopter: it climbs on a full height stick, hovers on a
# half-pushed one, flies forward and comes down again; its missiles keep their cooldown.
load Hangar
wait 1
expect HangarSelector.current == "Helicopter"
expect GameManager.activePlayer.name == "Helicopter"
expect HeliController.touchDown == true
input axis Up/Down 1
wait 2
expect HeliController.touchDown == false
expect HeliController.CurEngineForce == 1200
input axis Up/Down 0.5
wait 2
expect HeliController.touchDown == false
expect HeliController.CurEngineForce > 1195
input axis Up/Down 0
wait 2
expect HeliController.CurEngineForce < 1100
input axis Vertical 1
wait 2
expect HeliController._anyInput == true
input axis Vertical 0
# A missile at once (the clock is past twice the rate), none 3 s later, one at 4.1 s.
input down FireMissile
frames 1
input up FireMissile
get WeaponLauncher@MissileLauncher.lastShotTime
get HeliController.nextFireTime
wait 3
input down FireMissile
frames 1
input up FireMissile
get WeaponLauncher@MissileLauncher.lastShotTime
wait 1.1
input down FireMissile
frames 1
input up FireMissile
get WeaponLauncher@MissileLauncher.lastShotTime
input axis Up/Down -1
wait 5
expect HeliController.touchDown == true
echo done
