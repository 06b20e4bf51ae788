kt350-models 1
plant 0 1 7 1 0.9 60 3 0.1
noise 0 7
