put 1 + 2
