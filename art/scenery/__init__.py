"""Backgrounds, and the landscape and architecture that they are painted from. Things stand on their 0,0."""
