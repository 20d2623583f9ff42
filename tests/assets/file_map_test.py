"""The file map, written here from its format and not by the pack tool."""
import hashlib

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


main()
