"""The forge's flashes, the glow of a rare offer and the celebration of one."""
from art.effects.effect import effect
from art.effects.families import AMBER, banner, burst, glow, rays, ring, sparkle
from art.kit.palette import QUALITY

EFFECTS = "csb/texiao/ui"
RARE = QUALITY[4]


def bake_effects(out):
    effect(out, f"{EFFECTS}/T_u_shuazhuangbeiputongguangxiao.csb", glow("#fff4c4", 56, 30) + ring("#fff4c4", 50, 24))
    effect(out, f"{EFFECTS}/T_u_shuazhuangbeixiyouguangxiao.csb", glow(RARE, 70, 40) + ring(RARE, 64, 30, count=2) + burst(RARE, 70, 36))
    effect(out, f"{EFFECTS}/T_u_zhuangbeichuxianhouxunhuanguang.csb", glow(RARE, 52, 90, loop=True) + sparkle(RARE, (40, 40), 90, 5))
    effect(out, f"{EFFECTS}/T_u_gongxizhugonglianchumingqi.csb", rays(AMBER, 170, 60) + burst(AMBER, 120, 40, 14))
    effect(out, f"{EFFECTS}/T_u_gongxizhugonglianchumingqi2.csb", banner("恭喜主公炼出名器", 40, length=90))
