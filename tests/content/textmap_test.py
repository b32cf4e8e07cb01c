"""The "tw" text map's generator: what it gathers, how it converts, and the texts it refuses."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))

import textmap  # noqa: E402


class Gathering(unittest.TestCase):
    def test_code_literals_skip_comments_and_join_adjacent_pieces(self):
        code = '// "注释"\n/* "块" */ f(\'"\', _T("你好" "世界"), "a\\"b中", "行\\n二", R"(原始)", "plain");'
        self.assertEqual(textmap.code_texts(code), ["你好世界", 'a"b中', "行\n二"])

    def test_sheets_file_their_columns_and_hide_what_is_not_shown(self):
        with tempfile.TemporaryDirectory() as folder:
            sheets = Path(folder) / "sheets"
            sheets.mkdir()
            (sheets / "item.txt").write_text("x\nnumber\tstring\tstring\nid\tname\tdesc\nid\tname\tdesc\n"
                                             "1\t铁剑\t一把\\n剑\n2\t第一章,黄巾\t骑兵|弓兵\n", encoding="utf-8")
            (sheets / "technology.txt").write_text("x\nnumber\tnumber\nid\tval\nid\tval\n1\t4\n2\t0.35\n",
                                                   encoding="utf-8")
            (sheets / "sensitivewordconfig.txt").write_text("x\nnumber\tstring\nid\twords\nid\twords\n1\t外挂\n",
                                                            encoding="utf-8")
            (sheets / "newtable.txt").write_text("x\nnumber\tstring\nid\tcaption\nid\tcaption\n1\t新表\n",
                                                 encoding="utf-8")
            texts, numbers = textmap.gather([sheets], [], [Path(folder)])
        self.assertEqual(texts["item1"], ["铁剑", "第一章,黄巾", "第一章", "黄巾"])
        self.assertEqual(texts["item2"], ["一把\n剑", "骑兵|弓兵", "骑兵", "弓兵"])
        self.assertEqual(texts["my"], ["新表"])
        self.assertNotIn("外挂", [text for found in texts.values() for text in found])
        self.assertEqual(numbers["technology3"], {4: "4", 0.35: "35%"})


    def test_settings_give_their_values_and_each_line_of_a_list(self):
        ini = "# 注释 = 不算\n[talk]\nworld = 新区开了 / 求带打第三章\nname = 关云长风\nlevel = 45\n"
        self.assertEqual(textmap.settings_texts(ini), ["新区开了 / 求带打第三章", "新区开了", "求带打第三章", "关云长风"])

class Converting(unittest.TestCase):
    def test_hand_words_win_and_marks_survive(self):
        converted = textmap.convert(["充值%d元宝\n@%s@设置", "头发"], {"充值": "儲值"})
        self.assertEqual(converted["充值%d元宝\n@%s@设置"], "儲值%d元寶\n@%s@設定")
        self.assertEqual(converted["头发"], "頭髮")

    def test_the_market_sheet_keeps_passing_a_stage_apart_from_by_way_of(self):
        # The conversion reads 通过 as "by way of" (透過) everywhere; a stage passed is 通過, and the sheet keeps 透過
        # only where it is meant.
        words = textmap.read_hand_sheet(textmap.HAND_SHEET)
        converted = textmap.convert(["通过第<red>30</red>关", "通过关卡", "通过12关开启", "通过合成获得"], words)
        self.assertEqual(converted["通过第<red>30</red>关"], "通過第<red>30</red>關")
        self.assertEqual(converted["通过关卡"], "通過關卡")
        self.assertEqual(converted["通过12关开启"], "通過12關開啟")
        self.assertEqual(converted["通过合成获得"], "透過合成獲得")

    def test_simplified_only_characters_leave_out_those_traditional_script_shares(self):
        characters = textmap.simplified_only_characters()
        self.assertIn("国", characters)
        for shared in "后干只":
            self.assertNotIn(shared, characters)


class Checking(unittest.TestCase):
    def refused(self, sheets, numbers=None):
        with self.assertRaises(textmap.MapError) as raised:
            textmap.check(sheets, numbers or {})
        return str(raised.exception)

    def test_each_broken_text_is_named(self):
        cases = [
            ({"my": {"关闭": ""}}, 'my: "关闭" has an empty translation'),
            ({"tip1": {"当前铜钱：%d": "目前銅錢："}}, 'tip1: "当前铜钱：%d" loses'),
            ({"broadcast": {"#11name>攻占了%s": "%s攻佔了#11name>"}}, 'broadcast: "#11name>攻占了%s" loses'),
            ({"my": {"第一行\n第二行": "第一行第二行"}}, 'my: "第一行\\n第二行" loses'),
            ({"my": {"发": "發"}, "army1": {"發": "发"}}, 'my: "发" becomes "發", which the map turns again'),
            ({"my": {"100": "一百"}}, 'my: "100" reads as a number'),
        ]
        for sheets, message in cases:
            with self.subTest(message=message):
                self.assertIn(message, self.refused(sheets))

    def test_a_sound_map_passes(self):
        textmap.check({"my": {"关闭": "關閉", "%s说:@1": "%s說:@1", "皇宫": "皇宮"}, "army1": {"皇宫": "皇宮"}},
                      {"technology3": {0.3: "30%"}})


if __name__ == "__main__":
    unittest.main()
