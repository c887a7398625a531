# Time, Scene and scene loading through the real program.
echo start
scene
get Scene.name
get Scene.buildIndex
expect Scene.name == Empty
get Time.frameCount
get Time.timeScale
wait 1
get Time.frameCount
expect Time.time == 1
set Time.timeScale 0.5
frames 30
expect Time.time == 1.25
expect Time.unscaledTime == 1.5
get Time.deltaTime
get Time.unscaledDeltaTime
load Empty
scene
set AudioListener.volume 0.5
get AudioListener.volume
echo "done: all  fine"
