"""Item ids and numbering rules that several sheets share."""

GOLD, COPPER, EXPERIENCE = 1, 2, 3
RECRUIT_ORDER, FINE_RECRUIT_ORDER, TOP_RECRUIT_ORDER = 30001, 30002, 30003
PIG_IRON = 30006
LEVEL_UP_ORDER, DRILL_TOKEN, ADVANCEMENT_TOKEN = 30007, 30008, 30009

SOLDIER_TYPES = {"spear": 1, "shield": 2, "bow": 3}


def stage_reward(stage):
    return 10000 + stage


def task_reward(task):
    return 30000 + task


def gift_reward(item):
    """The bundle that an openable item holds."""
    return 51500 + item - 20000


def fragment_of(equipment):
    return equipment + 1000
