"""The sample game, played from a fresh data directory through the update into the world, as a player would."""
import unittest

from sample_game import (BAG, BESIDE_PANEL, BOSS_STRIP, BUTTON_FACE, CHAT, CHAT_ENTRY, CHAT_LINES, CHAT_LINK,
                         CHAT_WARNING, CHECK_GREEN, DAMAGE_YELLOW, EMOJI_YELLOW, FIRST_SLOT, GOLD, GREEN, HEALTH_RED,
                         HERO_HEALTH, HERO_TUNIC, JOYSTICK, LAST_SLOT, NEXT_PAGE, NOTICE, ORB, PACK_TOOL, PURPLE, QUEST,
                         QUEST_ACCEPT, QUEST_PICTURE, RED, RESTART, SETTINGS, SKILL, SKILL_FACE, SOUND_TOGGLE,
                         SampleGame, click, content, count, near)


class SampleTest(SampleGame):
    def test_from_the_update_to_each_part_of_the_world(self):
        # The loading view shows the download's progress and the version being fetched.
        self.servers.http.delay = 0.3
        self.start()
        self.wait_until(lambda: len(self.servers.http.requests) >= 3)
        loading = self.play(frames=1)
        self.assertGreater(count(loading, (255, 224, 138), (470, 190, 810, 280)), 200, "the title")
        self.assertGreater(count(loading, (200, 160, 80), (330, 540, 950, 580), 40), 100, "the bar's frame")
        self.servers.http.delay = 0
        self.client.wait_for("entered the world as 阿灯 with 5 others")
        self.assertIn("/lua.pk.1", self.downloads())
        login = self.messages("Login")
        self.assertEqual(login, [{"name": "阿灯"}])

        # The hero stands in the middle of the map, among the slimes, under the boss's strip, and music plays.
        music = self.heard()
        world = self.play(frames=20)
        self.assertGreater(self.loudest(music), 0.02, "the music")
        self.assertGreater(count(world, RED, HERO_TUNIC), 50, "the hero")
        self.assertGreater(count(world, HEALTH_RED, HERO_HEALTH, 8), 60, "the hero's health over its head")
        self.assertGreater(count(world, GREEN), 200, "the slimes")
        self.assertGreater(count(world, PURPLE, BOSS_STRIP), 300, "the boss's strip")

        # Taps walk the hero behind the boss, who hides it, and then in front. The camera keeps the hero's feet a
        # tenth of the screen below its middle, at (640, 432), so a tap is as far from there as the spot is from the
        # hero.
        self.play(*click(816, 308), frames=80)
        behind = self.play(*click(840, 302), frames=80)
        self.wait_for_message("Move", lambda message: near(message, 1400, 770))
        self.assertLess(count(behind, RED, HERO_TUNIC), 10, "the hero, behind the boss")
        in_front = self.play(*click(640, 502), frames=30)
        self.wait_for_message("Move", lambda message: near(message, 1400, 840))
        self.assertGreater(count(in_front, RED, HERO_TUNIC), 50, "the hero, in front of the boss")
        self.assertGreater(count(in_front, HEALTH_RED, HERO_HEALTH, 8), 60, "its panel, in front of the boss")

        # Next to the boss, the skill hits it, and its strip shortens over the next bar.
        self.play(*click(*SKILL), frames=1)
        self.wait_for_message("Cast", lambda message: message["target"] == 20)
        struck = self.play(frames=60)
        self.assertLess(count(struck, PURPLE, BOSS_STRIP), count(in_front, PURPLE, BOSS_STRIP), "the boss's loss")
        self.assertGreater(count(struck, (224, 138, 32), BOSS_STRIP), 10, "the next bar")

        # A tap walks the hero there, the stick walks it back; the camera keeps it in the middle.
        self.play(*click(400, 672), frames=80)
        right = self.wait_for_message("Move", lambda message: message["x"] < 1200 and message["y"] > 1050)
        walked = self.play("down %d %d" % JOYSTICK, "move 100 560", "move 60 560", frames=40)
        self.client.send("up 60 560")
        self.wait_for_message("Move", lambda message: message["x"] < right["x"] - 40)
        self.assertGreater(count(walked, RED, HERO_TUNIC), 50, "the hero, still in the middle")

        # The skill: a cool-down over its button, an orb, and the server's hit shown as a floating number.
        face_before = count(walked, BUTTON_FACE, SKILL_FACE, 12)
        casting = self.play(*click(*SKILL), frames=3)
        cast = self.wait_for_message("Cast")
        self.assertEqual(cast["skill"], 1)
        self.assertGreater(face_before, 20)
        self.assertLess(count(casting, BUTTON_FACE, SKILL_FACE, 12), face_before / 4, "the cool-down")
        self.assertGreater(count(casting, ORB, (540, 260, 740, 460)), 20, "the orb, leaving the hero")
        hit = self.play(frames=25)
        self.assertGreater(count(hit, DAMAGE_YELLOW, tolerance=30), 20, "the damage")

        # The bag pages through its items.
        bag = self.play(*click(*BAG), frames=20)
        self.assertGreater(count(bag, (224, 48, 80), FIRST_SLOT), 30, "a potion in the first slot")
        self.assertGreater(count(bag, (240, 192, 64), LAST_SLOT), 30, "a ring in the last slot")
        last_page = self.play(*click(*NEXT_PAGE), *click(*NEXT_PAGE), frames=5)
        self.assertEqual(count(last_page, (240, 192, 64), LAST_SLOT), 0, "the last page is not full")

        # The quest dialog is built from markup, and its button closes it with a notice.
        quest = self.play(*click(*BESIDE_PANEL), *click(*QUEST), frames=20)
        self.assertGreater(count(quest, (138, 58, 176), QUEST_PICTURE), 100, "the boss's picture")
        accepted = self.play(*click(*QUEST_ACCEPT), frames=10)
        self.assertEqual(count(accepted, (138, 58, 176), QUEST_PICTURE), 0, "the dialog has closed")
        self.assertGreater(count(accepted, (255, 255, 204), NOTICE, 30), 30, "the notice")

        # The chat sends what is typed, and shows it when the server passes it on.
        self.play(*click(*CHAT), frames=20)
        gold_before = count(self.play(frames=1), GOLD, CHAT_LINES, 30)
        chat = self.play(*click(*CHAT_ENTRY), "text 你好，世界", "key Return", frames=20)
        self.wait_for_message("Chat", lambda message: message["text"] == "你好，世界")
        self.assertGreater(count(chat, GOLD, CHAT_LINES, 30), gold_before, "the new line")

        # The server's warning holds an emoji and a link, which walks the hero to the boss.
        self.assertGreater(count(chat, EMOJI_YELLOW, CHAT_WARNING), 20, "the emoji")
        self.play(*click(*CHAT_LINK), frames=5)
        self.wait_for_message("Move", lambda message: near(message, 1400, 890))

        # Settings outlive the restart that they offer.
        settings = self.play(*click(*SETTINGS), frames=20)
        self.assertGreater(count(settings, CHECK_GREEN, (700, 240, 740, 280)), 20, "sound is on")
        self.play(*click(*SOUND_TOGGLE), frames=5)
        silence = self.heard()
        self.play(frames=30)
        self.assertLess(self.loudest(silence), 0.001, "sound is off")
        self.client.send(*click(*RESTART))
        self.client.wait_for("entered the world as 阿灯 with 5 others")
        self.assertEqual(len(self.messages("Login")), 2)
        settings = self.play(*click(*SETTINGS), frames=20)
        self.assertEqual(count(settings, CHECK_GREEN, (700, 240, 740, 280)), 0, "sound is still off")
        self.finish()

        # The next start downloads nothing.
        self.start()
        self.client.wait_for("entered the world")
        self.finish()
        self.assertEqual(self.downloads(), [])

    def test_a_changed_script_is_all_that_the_next_update_fetches(self):
        self.start()
        self.client.wait_for("entered the world")
        self.finish()
        self.downloads()

        script = self.folder / "lua/game.lua"
        script.write_text(script.read_text().replace('"entered the world as "', '"came back as "'))
        content.publish(PACK_TOOL, self.folder, self.server_folder)
        self.start()
        self.client.wait_for("came back as 阿灯")
        self.finish()
        self.assertEqual(sorted(self.downloads()), ["/android/versions.txt.2", "/lua.pk.2"])


if __name__ == "__main__":
    unittest.main()
