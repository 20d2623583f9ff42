local t = require "testing"

t.options{ deployment = { cipherKey = "q7Lm#Rv2", passwordSalt = "pepper-salt", passwordSeparator = "a1a2a3a4" } }

local PLAIN = "你好, world"
local MD5_OF_ABC = "900150983cd24fb0d6963f7d28e17f72"

t.case("digests", function()
  t.equal(CryptoHelper.MD5_Encrypt("abc"), MD5_OF_ABC)
  t.equal(CryptoHelper.MD5_Encrypt("abc", "UTF-8"), MD5_OF_ABC)
  t.equal(CryptoHelper.ToMd5Hash("abc"), MD5_OF_ABC)
  t.raises("not a supported encoding", CryptoHelper.MD5_Encrypt, "abc", "runes")
  t.equal(CryptoHelper.SHA1_Encrypt("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d")
  t.equal(CryptoHelper.RegUser_MD5_Pwd("secret"), "f24e93899839f29eae4b53ff93cae933")
  t.equal(ToolUtils.GetMD5("abc"), "00000000000000000000000000616263")
  t.equal(#ToolUtils.GetMD5(("x"):rep(20)), 40)
end)

t.case("a file is hashed as bytes or as text", function()
  local path = t.dataDir .. "/marked.txt"
  t.equal(CryptoHelper.ToFileMd5Hash(path), "")
  t.raises("cannot read", ToolUtils.GetMD5File, path)
  local file = assert(io.open(path, "wb"))
  file:write("\xEF\xBB\xBFabc")
  file:close()
  t.equal(CryptoHelper.ToFileMd5Hash(path), MD5_OF_ABC)
  t.equal(ToolUtils.GetMD5File(path), "53a492debae1c7abf6615813b4b5ca99")
end)

t.case("DES", function()
  local cipher = "624A78570B7C2B8917E350E5891248EC"
  t.equal(CryptoHelper.DES_Encrypt(PLAIN), cipher)
  t.equal(CryptoHelper.DES_Encrypt(PLAIN, CryptoHelper.Key), cipher)
  t.equal(CryptoHelper.DES_Decrypt(cipher:lower() .. "7"), PLAIN)
  t.equal(CryptoHelper.DES_Decrypt(CryptoHelper.DES_Encrypt(PLAIN, "12345678"), "12345678", nil), PLAIN)
  t.equal(CryptoHelper.DES_Encrypt(""), nil)
  t.equal(CryptoHelper.DES_Decrypt(nil), nil)
  t.raises("8 bytes", CryptoHelper.DES_Encrypt, PLAIN, "short")
  t.raises("hexadecimal", CryptoHelper.DES_Decrypt, "zz")
  t.raises("DES failed", CryptoHelper.DES_Decrypt, cipher, "12345678", "")
end)

t.case("AES", function()
  local key, iv, cipher = "0123456789abcdef01234567", "fedcba9876543210", "tY1O/7XOqqlLVuLLiRhAsg=="
  t.equal(CryptoHelper.DES16_Encrypt(PLAIN, key, iv), cipher)
  t.equal(CryptoHelper.DES16_Decrypt(cipher, key, iv), PLAIN)
  t.equal(CryptoHelper.DES16_Decrypt(CryptoHelper.DES16_Encrypt("", iv, iv), iv, iv), "")
  t.equal(CryptoHelper.DES16_Decrypt(cipher, key:reverse(), iv), nil)
  t.equal(CryptoHelper.DES16_Decrypt(cipher, "short", iv), nil)
  t.raises("Base64", CryptoHelper.DES16_Decrypt, "?", key, iv)
  t.raises("AES key", CryptoHelper.DES16_Encrypt, PLAIN, key, "short")
  t.ok(not pcall(CryptoHelper.DES16_Encrypt, nil, key, iv))
end)

t.case("Base64 and URL parameters", function()
  for plain, encoded in pairs{ a = "YQ$$", ["?>?"] = "Pz4@", [">>>"] = "Pj4~", [""] = "" } do
    t.equal(CryptoHelper.HttpBase64Encode(plain), encoded)
    t.equal(CryptoHelper.HttpBase64Decode(encoded), plain)
  end
  t.equal(CryptoHelper.HttpBase64Encode(nil), "")
  t.equal(ToolUtils.Base64Decode(ToolUtils.Base64Encode(PLAIN) .. "\r\n"), PLAIN)
  t.equal(ToolUtils.Base64Decode("utf-8", "/w=="), "\u{FFFD}")
  for _, malformed in ipairs{ "YQ", "Y=Q=", "Y===", "YQ!=" } do t.raises("Base64", ToolUtils.Base64Decode, malformed) end
  t.equal(CryptoHelper.UrlParamUrlEncodeRun("?a=1&b=+"), "？a＝1＆b＝＋")
  t.equal(CryptoHelper.UrlParamUrlDecodeRun("？a＝1＆b＝＋"), "?a=1&b=+")
end)
