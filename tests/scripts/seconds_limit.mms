# --seconds 0.5 ends the run even while the script still waits.
wait 0.25
get Time.frameCount
wait 10
echo unreachable
