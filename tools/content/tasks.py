"""Three chains of tasks: the campaign, the lord's level and research."""

import functools

import campaign
import ids
from balance import TOP_LEVEL

MAIN_LINE, SIDE_LINE = "1", "2"
CLEAR_STAGE, REACH_LEVEL, RESEARCH = 1, 3, 12


def _campaign_chain():
    for stage in range(5, campaign.stage_count() + 1, 5):
        chapter, number = campaign.chapter_of(stage), campaign.chapter_number(stage)
        reward = [(ids.COPPER, 5000 * number), (ids.ADVANCEMENT_TOKEN, 4 + number)]
        if campaign.is_boss(stage):
            reward += [(ids.GOLD, 50), (ids.FINE_RECRUIT_ORDER, 1)]
        yield (MAIN_LINE, CLEAR_STAGE, stage, f"{chapter.name}·{'下' if campaign.is_boss(stage) else '上'}",
               f"{chapter.story}通过第{stage}关。", f"通过第<red>{stage}</red>关", reward)


def _level_chain():
    for level in range(5, TOP_LEVEL + 1, 5):
        yield (SIDE_LINE, REACH_LEVEL, level, "声名渐起" if level < 50 else "威震四方", f"主公等级达到{level}级。",
               f"主公升到<red>{level}</red>级，还差<red>{{0}}</red>级", [(ids.GOLD, 20 + level), (ids.COPPER, 2000 * level)])


def _research_chain():
    for count in (1, 3, 6, 10, 15, 20, 30, 45, 60, 80, 100, 150, 200):
        yield (SIDE_LINE, RESEARCH, count, "富国强兵", f"累计完成{count}次科技研究。", "再完成<red>{0}</red>次研究",
               [(ids.COPPER, 10000 * count), (ids.LEVEL_UP_ORDER, 2 + count // 10)])


@functools.cache
def _tasks():
    """(row, reward) of every task; each chain has a thousand ids of its own."""
    tasks = []
    for chain, steps in enumerate((_campaign_chain(), _level_chain(), _research_chain())):
        previous = 0
        for task, (line, kind, goal, name, desc, goal_text, reward) in enumerate(steps, 1000 * chain + 1):
            tasks.append((dict(id=task, name=name, desc=desc, type=line, tasktype=kind, taskvalue=goal,
                               desc2=f"<P>{goal_text}</p>", rewardid=ids.task_reward(task), perid=previous, lv=1,
                               minlv=1, maxlv=TOP_LEVEL, viplv=0), reward))
            previous = task
    return tasks


def task_rows():
    return [row for row, _ in _tasks()]


def task_bundles():
    return [(row["rewardid"], reward) for row, reward in _tasks()]


SHEETS = {"task": task_rows}
