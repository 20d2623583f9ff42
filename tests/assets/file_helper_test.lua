local t = require "testing"

t.packaged("notes/hello.txt", "你好")

local function files() return Framework.KFileHelper, Framework.KFileHelper.persistentDataPath end

t.case("paths and URLs", function()
  local helper = files()
  for path, normal in pairs { ["a\\\\b//c/"] = "a/b/c", ["//a"] = "/a", [""] = "", ["/"] = "", ["a/../b"] = "a/../b" } do
    t.equal(helper.NormalPath(path), normal)
  end
  t.deep({ helper.GetExtension("a.b/C.PNG"), helper.GetExtension("a.b/c") }, { ".png", "" })
  t.equal(helper.GetDownloadUrl("a.txt", 0), t.url("/a.txt"))
  t.equal(helper.GetDownloadUrl("a.txt", 12), t.url("/a.txt.12"))
  t.equal(helper.UI_DIR, "res/android/resources/ui/")
end)

t.case("packaged files", function()
  local helper, data = files()
  t.equal(helper.ReadTextStreamingAssetFile("notes/hello.txt"), "你好")
  t.deep({ helper.ExistStreamingAssetFile("absent"), helper.FileMapped }, { false, false })
  t.equal(helper.ReadStreamingAssetFile("absent"), nil)
  helper.CopyStreamingAssetFile("notes/hello.txt", data .. "copy/hello.txt")
  t.equal(helper.ReadFile(data .. "copy/hello.txt"), "你好")
  helper.DeleteDir(data .. "copy")
  t.equal(helper.ExistsFile(data .. "copy/hello.txt"), false)
end)

t.case("the newest write wins, and reads back while it is queued", function()
  local helper, data = files()
  local writers = {}
  for i = 1, 200 do
    writers[i] = helper.WriteFile(data .. "count", i)
    t.equal(helper.ReadTextFile(data .. "count"), tostring(i))
  end
  local done, calls = t.spy()
  helper.WaitWritingFiles(done)
  t.equal(#calls, 1)
  for _, writer in ipairs(writers) do t.ok(writer.writed and not writer.error) end
  t.equal(io.open(data .. "count"):read("*a"), "200")
  t.ok(helper.CheckFileCRC(data .. "absent", 0) and not helper.CheckFileCRC(data .. "count", 1))
end)

t.case("a relative name is the same file of the data directory for reads, writes and deletes", function()
  local helper, data = files()
  t.ok(helper.DirectWriteFile("probe/rel.txt", "direct"))
  t.deep({ helper.ExistsFile("probe/rel.txt"), helper.ReadFile("probe/rel.txt"), helper.ReadFile(data .. "probe//rel.txt") },
    { true, "direct", "direct" })
  t.ok(helper.CheckFileCRC("probe/rel.txt", 538383694), "the CRC-32 of \"direct\"")
  helper.WriteFile("probe/relq.txt", "queued")
  t.deep({ helper.ReadTextFile("probe/relq.txt"), helper.ReadTextFile(data .. "probe/relq.txt") }, { "queued", "queued" })
  helper.WriteFile(data .. "probe/relq.txt", "again")
  t.equal(helper.ReadTextFile("probe/relq.txt"), "again")
  helper.WaitWritingFiles(nil)
  helper.DeleteFile("probe/rel.txt")
  t.deep({ helper.ExistsFile(data .. "probe/rel.txt"), helper.ExistsFile("probe/relq.txt") }, { false, true })
end)

t.case("a deleted file stays deleted, and its writers end", function()
  local helper, data = files()
  local big = string.rep("x", 2e6)
  for round = 0, 9 do
    local writer = helper.WriteFile(data .. "doomed", big)
    local deadline = os.clock() + round * 0.001
    while os.clock() < deadline do end
    helper.DeleteFile(data .. "doomed")
    t.ok(writer.writed)
    helper.WaitWritingFiles(nil)
    t.equal(helper.ExistsFile(data .. "doomed"), false)
  end
end)

t.case("a failed write leaves the old file", function()
  local helper, data = files()
  t.ok(helper.DirectWriteFile(data .. "kept", "old"))
  t.expectError("kept error:  size 0")
  local writer = helper.WriteFile(data .. "kept", "")
  helper.WaitWritingFiles(nil)
  t.ok(writer.error)
  t.equal(t.logs("Write file failed: ", helper.DirectWriteFile, data .. "kept/below", "x"), false)
  t.equal(helper.ReadFile(data .. "kept"), "old")
end)

t.case("packing a folder", function()
  local helper, data = files()
  local writer = BinaryWriter.New()
  t.logs("pack files", helper.PackFiles, writer, data .. "absent", "*", "head")
  t.deep({ writer.bytes, writer.closed }, { "", false })

  for name, bytes in pairs { ["a.log"] = string.rep("a", 2 ^ 21), ["empty.log"] = "", ["b.txt"] = "b", ["sub/c.log"] = "c" } do
    helper.DirectWriteFile(data .. "pack/" .. name, bytes)
  end
  helper.PackFiles(writer, data .. "pack", "*.log", string.rep("h", 200))
  local start = "\200\1" .. string.rep("h", 200) .. "\5a.log"
  t.equal(writer.bytes:sub(1, #start), start)
  t.equal(struct.unpack("<i4", writer.bytes, #start + 1), #writer.bytes - #start - 4, "one entry")
  t.equal(struct.unpack("<i4", writer.bytes, #writer.bytes - 3), 2 ^ 20, "cut at 1 MiB")
  t.ok(writer.closed)
end)

t.case("no write, copy or delete leaves the data directory", function()
  local helper, data = files()
  local parent = data:match("^(.*/)[^/]+/$")
  local function plant()
    for _, path in ipairs { parent .. "outside.txt", parent .. "outside/inner.txt" } do
      os.execute("mkdir -p '" .. parent .. "outside'")
      local file = io.open(path, "w")
      file:write("mine")
      file:close()
    end
  end
  plant()
  t.allowError("the path leaves the data directory")
  for _, path in ipairs {
    data .. "../outside.txt", data .. "a/../../outside.txt", parent .. "outside.txt", data .. "a\\..\\..\\outside.txt",
    data .. "../outside.txt\0", "../outside.txt",
  } do
    t.equal(helper.DirectWriteFile(path, "theirs"), false, path)
    local writer = helper.WriteFile(path, "theirs")
    helper.WaitWritingFiles(nil)
    t.ok(writer.error, path)
    helper.CopyStreamingAssetFile("notes/hello.txt", path)
    helper.DeleteFile(path)
    helper.DeleteDir((path:gsub("%.txt", "")))
    t.deep({ helper.ExistsFile(path), helper.ReadFile(path) }, { false, nil }, path)
    for _, planted in ipairs { parent .. "outside.txt", parent .. "outside/inner.txt" } do
      local file = io.open(planted)
      t.equal(file and file:read("*a"), "mine", path)
      if file then file:close() end
    end
    plant()
  end
  t.ok(helper.DirectWriteFile(data .. "inside/fine.txt", "fine"))
  t.equal(helper.ReadFile(data .. "inside/fine.txt"), "fine")
end)
