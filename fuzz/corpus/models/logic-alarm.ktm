# Zurediroz process models and trends of the project beside this file
kt350-models 1
plant 0 3 10 1 0.8 30 0 0.2
trend 1 0 20
trend 10 12 11
trend 10 13 11
