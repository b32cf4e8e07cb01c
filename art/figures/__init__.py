"""Heroes and soldiers: heads, full-length pictures and battle figures."""
