"""The one sheet that holds every reward bundle."""

import campaign
import items
import tasks
from sheets import SourceError, amounts, source


def _named_bundles():
    for row in source("rewards"):
        first, _, last = str(row.ids).partition("-")
        for step, reward in enumerate(range(int(first), int(last or first) + 1)):
            yield reward, [(item, round(amount * (1 + row.growth * step))) for item, amount in amounts(row.contents)]


def reward_rows():
    seen = set()
    for reward, contents in sorted([*_named_bundles(), *campaign.stage_bundles(), *tasks.task_bundles(),
                                    *items.gift_bundles()]):
        if reward in seen:
            raise SourceError(f"two reward bundles have the id {reward}")
        seen.add(reward)
        yield dict(id=reward, p1=0, s1=0, l1=0)
        for item, amount in contents:
            yield dict(id=0, p1=item, s1=amount, l1=amount)


SHEETS = {"reward": reward_rows}
