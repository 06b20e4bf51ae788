# Zurediroz process models and trends of the project beside this file
kt350-models 1
plant 0 1 7 1 0.9 60 3 0.1
noise 0 0.0005
disturbance 0 -0.05
trend loop 1
