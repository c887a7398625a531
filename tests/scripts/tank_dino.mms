# Tank mode is played as the dino: it walks with the stick, its tail attack locks both
# attack buttons for 3.6 s with the tail volume live in the middle of the clip, and its bite
# for 0.75 s.
pref set mode int 1
load GamePlay
wait 1
expect GameManager.activePlayer.name == "Dino"
expect GameManager.dinoCanvas.activeSelf == true
expect GameManager.player_Canvas.activeSelf == false
input axis Vertical 1
wait 1.5
expect ThirdPersonCharacter@Dino.forwardAmount > 0.99
expect Animator@Dino.state == "Walk"
input axis Vertical 0
wait 0.5
expect Animator@Dino.state == "Idle"
call Button@TailButton.press
expect Button@BiteButton.interactable == false
wait 1.2
expect GameObject@Attack1.activeSelf == true
wait 1.2
expect GameObject@Attack1.activeSelf == false
wait 1.1
expect Button@TailButton.interactable == false
wait 0.2
expect Button@TailButton.interactable == true
call Button@BiteButton.press
wait 0.3
expect GameObject@Attack2.activeSelf == true
wait 0.5
expect GameObject@Attack2.activeSelf == false
expect Button@TailButton.interactable == true
echo done
