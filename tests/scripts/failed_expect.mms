expect Time.frameCount == 0
frames 2
expect Time.frameCount == 3
expect Scene.name != Empty
echo still running
