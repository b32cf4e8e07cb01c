"""Every picture, effect and sound of the game, as code. See docs/ART.md."""
