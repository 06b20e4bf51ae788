kt350-models 1
plant 61 7 10 15 -3.5e2 1e6 3600 -0.5
noise 61 0.5
disturbance 61 -1
trend 15 5 2
trend 12 0 2000
trend 11 0 533
