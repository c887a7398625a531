# The tiger in the hangar: picked by name, it walks under the stick and its claw button
# locks both attack buttons for the cooldown.
load Hangar
wait 1
call HangarSelector.Pick Tiger
frames 1
expect GameManager.activePlayer.name == "Tiger"
expect GameObject@TigerCamera.activeSelf == true
input axis Vertical 1
wait 2
input axis Vertical 0
get GameObject@Tiger.transform.position
call Button@Attack_1Button.press
frames 1
expect Button@Attack_1Button.interactable == false
expect Button@Attack_2_roarButton.interactable == false
wait 2.4
expect Button@Attack_1Button.interactable == true
