# an unknown start scene is refused
echo unreachable
