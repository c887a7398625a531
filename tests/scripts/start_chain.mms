# From build index 0 the start-up scenes lead to the level.
scene
wait 1.9
scene
wait 0.2
scene
get GameManager.levelnotext.text
