# the flag is refused before anything runs
echo unreachable
