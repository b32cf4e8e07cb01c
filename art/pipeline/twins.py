"""The tw edition's twins: the pictures and frames that it shows in place of the default ones, whose words
are in traditional script. A twin that holds a character that exists only in simplified script stops the bake."""
from art.kit.edition import simplified_only
from art.pipeline import BakeError


def is_twin(path):
    """Under "meishu/tw/", an effect folder such as "ui_tw", or a sheet of its own such as "UI_Gonggong_tw"."""
    return any(part == "tw" or part.endswith("_tw") or part.startswith("tw_") for part in path.split("/"))


def check(frames, pictures):
    """Raises naming every twin whose drawn words hold simplified script, with those characters. Layouts are not
    looked into: their texts pass the text map as the game shows them."""
    twins = [(picture.path, picture.artwork.document) for picture in pictures if is_twin(picture.path)]
    twins += [(f"{frame.sheet}.png#{frame.name}", frame.artwork.document) for frame in frames if is_twin(frame.sheet)]
    if not twins:
        return
    letters = simplified_only()
    faults = []
    for path, text in sorted(twins):
        found = sorted({letter for letter in text if letter in letters})
        if found:
            faults.append(f"{path}, a twin of the tw edition, shows simplified script: {''.join(found)}")
    if faults:
        raise BakeError("\n".join(faults))
