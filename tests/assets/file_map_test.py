"""The file map, written here from its format and not by the pack tool."""
import hashlib
import random
import shutil

from harness import ClientTest, fixtures, main

KEY = "k钥y"
KEY_BYTES = KEY.encode("utf-16-le")[::2]


class FileMapTest(ClientTest):
    def package(self, *lines):
        game = self.game
        game.boot("""
            function GameAppInit()
              local files = Framework.KFileHelper
              for _, name in ipairs { "note", "cfg.txt", "three", "cr" } do
                print(name .. " " .. tostring(files.ReadTextStreamingAssetFile(name)))
              end
              Quit()
            end""")
        stored = {**game.packs(), **game.resources, "note": "hello"}
        game.packaged |= {f"x{i}": fixtures.xor(body, KEY_BYTES) for i, body in enumerate(stored.values())}
        text = "\n".join([*(f"{name}\tx{i}" for i, name in enumerate(stored)), *lines]).encode()
        secret = f"{len(text)}{game.deployment['fileMapKey']}"
        game.packaged["maps.txt"] = fixtures.xor(text, hashlib.md5(secret.encode()).hexdigest())

    def test_only_mapped_names_exist(self):
        self.package("skey\tfirst", f"skey\t{KEY}", "three\tx0\tmore", "cr\tx0\r")
        run = self.game.run()
        self.assertClean(run, "lua.pk.ver", "settings.pk.ver")
        self.assertEqual(run.lines, ["note hello", "cfg.txt nil", "three nil", "cr nil"])

    def test_a_missing_secret_is_named(self):
        self.package(f"skey\t{KEY}")
        del self.game.deployment["fileMapKey"]
        self.assertClean(self.game.run(), "fileMapKey")

    def test_a_damaged_map_fails_cleanly(self):
        self.package(f"skey\t{KEY}")
        whole, rng = self.game.packaged["maps.txt"], random.Random(2101)
        damaged = [whole[:at] for at in range(0, len(whole), 9)]
        for at in rng.sample(range(len(whole)), 12):
            damaged.append(whole[:at] + bytes([whole[at] ^ rng.randrange(1, 256)]) + whole[at + 1:])
        damaged += [rng.randbytes(300), b"\n" * 300, b"\t" * 300, b"\0" * 300]
        for body in damaged:
            with self.subTest(body=body):
                self.game.packaged["maps.txt"] = body
                shutil.rmtree(self.game.data, ignore_errors=True)
                run = self.game.run(frames=30)
                self.assertEqual(run.code, 0, run.report())
                self.assertIn(len(run.lines), (0, 4))


main()
