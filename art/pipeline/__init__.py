"""Turns what the recipes declare into the files of the build folder."""


class BakeError(Exception):
    """A mistake in a recipe, worded for its author."""
