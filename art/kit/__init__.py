"""What recipes draw with: shapes, paints, ornament, lettering and layouts."""
