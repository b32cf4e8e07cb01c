"""The lacquer, gold and parchment that every screen is built from. res/csb/styles.xml gives these frames their names."""

# The sheets that are loaded at start-up.
COMMON = "meishu/ui/UI_Gonggong"
SURFACES = "meishu/ui/UI_Update"
DIGITS = "meishu/ui/UI_Newadd"
BADGES = "meishu/ui/UI_Newactivity"
EMBLEMS = "meishu/ui/UI_GuozhanActivity"
