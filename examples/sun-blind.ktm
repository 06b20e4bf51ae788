# Zurediroz process models and trends of the project beside this file
kt350-models 1
trend 4 0 21
trend 4 2 21
trend 10 12 11
