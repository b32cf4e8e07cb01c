# Pictures, figures, effects and sound are baked from art/ into the build folder.
