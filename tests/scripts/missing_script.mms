# --script given twice: the last one counts, and it does not exist
echo unreachable
