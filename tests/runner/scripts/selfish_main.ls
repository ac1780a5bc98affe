b = new(script "selfish")
