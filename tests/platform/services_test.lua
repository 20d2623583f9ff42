local t = require "testing"

t.options{ size = "2340x1080" }
t.packaged("folder/data.bin", "a\0b")
t.route("/post", { body = "reply" })
t.route("/moved", { status = 307, headers = { Location = "/post" } })

t.case("one web post is pending for each URL, and its handler may post again", function()
  t.allowError("reply")
  local results = {}
  local function post() SDKManager.SendWebPostRequest(t.url("/moved"), "x=&", "text/plain", "cb", 5, false) end
  function SdkControlManager.WebPostRequestResult(text)
    results[#results + 1] = text
    if #results == 1 then post() end
  end
  post()
  post()
  t.wait(function() return KVantaWebRequestHelper.GetRequestCount() == 0 end, "the posts")
  t.deep(results, { "cb|reply", "cb|reply" })
  local seen = t.requests("/post")
  t.equal(#seen, 2)
  t.equal(seen[1].body, "x=&")
  t.equal(seen[1].headers["content-type"], "text/plain")
end)

t.case("a failed web post delivers its error text", function()
  t.expectError("404", 2)
  local result
  function SdkControlManager.WebPostRequestResult(text) result = text end
  SDKManager.SendWebPostRequest(t.url("/missing"), "", "text/plain", "", 5, true)
  t.equal(t.wait(function() return result end, "the post"), "unknown|404 Not Found")
end)

t.case("an error in a relayed function is logged and goes no further", function()
  function SdkControlManager.Fail(text) error(text) end
  t.logs("SDKCallBackLuaFunction Exception：", SDKManager.SDKCallBackLuaFunction, "Fail", "x")
  t.logs("UpLoadSDKGameLog Exception：", SDKManager.UpLoadSDKGameLog, "Fail", "1")
end)

t.case("only a turn to the other landscape side is reported", function()
  local seen = {}
  function AdaptationManager.ScreenOrienCallBack(orientation) seen[#seen + 1] = orientation end
  GameApp.MobilePhoneModel.TurnCallback = function() seen[#seen + 1] = "turn" end
  for _, reading in ipairs{ 3, 4, 1, 4, 3, 5, 3 } do
    t.input("orientation " .. reading)
    t.seconds(0.2)
    t.equal(SystemInfoHelper.PhoneDeviceOrientation, reading)
  end
  t.deep(seen, { 4, "turn", 3, "turn" })
end)

t.case("programs run without a shell and cannot hang on their other streams", function()
  local run = SDKManager.CheckRuntimeProcessList
  t.equal(run("echo", "a;b"), "a;b\n")
  t.equal(run("printf", '[%s]  "a  b" "" $HOME'), "[a  b][][$HOME]")
  t.equal(run("cat", ""), "")
  t.equal(run("sh", '-c "head -c 300000 /dev/zero >&2; echo done"'), "done\n")
  t.equal(run("no-such-program", ""), nil)
end)

t.case("the line of a package is cut into fields", function()
  local analyse = SDKManager.AnalysisProcessInfoByPackName
  local list = "root 1 init\n  user\t42  com.game \r\nA B  C"
  t.equal(analyse("com.game", list, "|"), "|user|42|com.game")
  t.equal(analyse("B", list, (","):byte()), "A,B,C")
  t.equal(analyse("absent", list, "|"), nil)
  t.equal(analyse("", list, "|"), nil)
end)

t.case("packaged files are read, and nothing outside the package", function()
  local sdk, copy = VornSDKAndroid.Instance, t.dataDir .. "/copies/data.bin"
  t.equal(sdk:LoadAssetFile("folder/data.bin"), "a\0b")
  t.ok(sdk:CopyAssetFile("folder/data.bin", copy))
  t.equal(io.open(copy, "rb"):read("*a"), "a\0b")
  for _, name in ipairs{ "absent", "folder", "../data/copies/data.bin", copy, "cfg.txt\0x" } do
    t.equal(sdk:LoadAssetFile(name), nil, name)
    t.equal(sdk:ExistAssetFile(name), false, name)
    t.equal(sdk:CopyAssetFile(name, copy), false, name)
  end
end)

t.case("the desktop answers every operation of the publisher's bridge, and never with a success", function()
  local sdk = VornSDKAndroid.Instance
  local operations = {
    OnLoginIn = { true, false }, ChangeAccount = { true, false }, ShowDragIcon = { 1, 2 },
    ShowDragIconB = { 1, 2, true }, SetRegister = { "a", true }, OnIsShowSDKLog = { true },
    SetPurchase = { "a", "b", "c", 1, "d", "e", true, 2 },
  }
  local withText = "OnPay OnSubmitGameData OnSubmitGameDataOnExit OnShare SetUserUniqueID InitBrelKf ShowBrelKf " ..
                   "CallAndroidFucV"
  local plain = "OnInit HideDragIcon OnShowAccountCenter OnBindAccount OnLoginOut OnExit IsSupportExit HideBrelKf " ..
                "IsSupportAccountCenter IsSupportLoginOut RestartGame CallAndroidFucS CallAndroidFucB IsNotchPhone"
  for name in withText:gmatch("%S+") do operations[name] = { "{}" } end
  for name in plain:gmatch("%S+") do operations[name] = {} end
  for name, arguments in pairs(operations) do t.ok(not sdk[name](sdk, unpack(arguments)), name) end
  t.equal(sdk:GetDeviceRoot() + sdk:GetBrelThirdSwitch(), 0)
  t.ok(sdk:GetPhoneMemoryUsage() > 0 and sdk:GetManuFacturerName() and SDKManager.GetDevice())
  t.equal(GameApp.MobilePhoneModel:GetPhoneModel(), SystemInfoHelper.DeviceModel)
  t.ok(not t.log():find("VornSDKCall"), t.log())
end)

t.case("calls by name fail with a log line", function()
  t.equal(type(AndroidUtils.GetCurrentActivity()), "userdata")
  t.equal(AndroidUtils.GetSenerValueByType(999), "-1")
  t.equal(t.logs("GetValueByCallJava is exception：", AndroidUtils.GetValueByCallJava, "absent", ""), "")
  t.logs("callJava is exception：", AndroidUtils.CallJava, "login", "wrong signature")
  t.equal(t.logs("GetAndroidJavaObject Exception：", AndroidUtils.GetAndroidJavaObject, "no.Such"), nil)
end)

t.case("the device is described", function()
  local info = SystemInfoHelper
  t.deep({ SDKManager.DeviceScreenWidth, SDKManager.DeviceScreenHeight }, { 2340, 1080 })
  t.equal(info.Resolution, "1560 x 720 @ 60Hz")
  t.equal(SDKManager.GetDeviceId(), info.DeviceUniqueIdentifier)
  t.equal(SDKManager.GetDeviceidOaids()[2], "unknown")
  t.ok(info.ProcessorCount > 0 and info.SystemMemorySize > 0 and info.CurrentProcessUsedMemory > 1e6)
  t.ok(info.MaxTextureSize >= 2048 and info.Supports3DTextures)
  t.equal(info.GraphicsDeviceType, 11)
  t.contains(info.OperatingSystem, "Linux")
  t.equal(SDKManager.IosDeviceInfo:GetPhoneVindorId(), "Unknown")
end)

t.case("voice chat and crash reports do nothing without their services", function()
  local voice = GameVoiceManager.Instance
  t.equal(voice:GVInit(), -999)
  t.equal(voice:GVStartRecording("../x"), -999)
  t.equal(voice:VoiceGetFileParam("p", 1, 1), "-999|-1|-1")
  t.raises("at least 1", voice.VoiceGetFileParam, voice, "p", 0, 1)
  SDKManager.crashGuardInstance:ReportDefaultException(select(2, pcall(error, "x")), "while testing")

  local stop, calls = t.spy()
  GameVoiceSDK.ForceStopRecordOperator = stop
  SDKManager.ForceStopRecord()
  t.equal(calls[1][1], "over")
end)

t.case("the record folder is made and emptied, and names come from the clock", function()
  local voice, path = GameVoiceManager.Instance, t.dataDir .. "/records/a.dat"
  t.equal(io.open(path, "w"), nil)
  voice:GVClearRecordDir()
  io.open(path, "w"):close()
  t.ok(voice:GVIsExistRecordPath(path))
  voice:GVClearRecordDir()
  t.ok(not voice:GVIsExistRecordPath(path))
  t.near(tonumber(voice:GVGenerateFileName():sub(1, -8)) - 11644473600, os.time(), 5)
end)
