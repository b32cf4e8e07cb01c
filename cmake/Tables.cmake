# Table modules: sheets in Data/ are converted into the build folder.
