# Zurediroz process models and trends of the project beside this file
kt350-models 1
plant 0 3 10 1 0.6 90 0 0.2
trend loop 1
