"""The pictures that belong to one area of screens."""
