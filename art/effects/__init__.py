"""Effect layouts: `effect` builds one from layers, and `families` makes the layers."""
