# Zurediroz process models and trends of the project beside this file
kt350-models 1
plant 0 1 7 1 1.5 60 10 0
trend loop 1
