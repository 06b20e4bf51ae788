# Zurediroz process models and trends of the project beside this file
kt350-models 1
plant 0 1 7 2 0.8 10 0 0.2
plant 1 1 1 1 1 60 5 0
trend loop 1
trend loop 2
