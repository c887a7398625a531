echo before
get Time.frameCount
fly away
echo never
