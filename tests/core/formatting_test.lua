local t = require "testing"

-- Each row is the expected result, then the arguments.
local function check(operation, rows)
  for index, row in ipairs(rows) do t.equal(operation(unpack(row, 2)), row[1], "row " .. index) end
end

t.case("durations", function()
  check(DateUtil.FormatTime, { { "01:02:05", 3725, ":" }, { "25:01:01", 90061.9, ":" } })
  t.equal(DateUtil.FormatMinuteTime(3725, ":"), "02:05")
  t.equal(DateUtil.FormatTimeDayToSeconds(90061, "天", "时", "分", "秒"), "1天1时1分1秒")
  t.equal(DateUtil.FormatTimeDayToMinutes(90061, "天", "时", "分", "秒"), "1天1时1分")
  t.equal(DateUtil.FormatTimeHourToSeconds(90061, "天", "时", "分", "秒"), "25时1分1秒")
  check(DateUtil.FormatTimeInChinese, {
    { "1天1小时1分钟1秒", 90061, true, true, true, true },
    { "25小时", 90000, false, true, true, true },
    { "59秒", 59.5, true, true, true, true },
    { "", 0 / 0, true, true, true, true },
  })
  DateUtil.TIME_HOUR = "h"
  t.equal(DateUtil.FormatTimeInChinese(3600, true, true, true, true), "1h")
end)

t.case("dates", function()
  check(DateUtil.FormatDay, {
    { "1970/01/02 13:01:01.50", 133261.5, "yyyy/MM/dd HH:mm:ss.ff" },
    { "Fri 2 January 70, 1 PM m:s", 133261, "ddd d MMMM yy, h tt 'm':\\s" },
    { "1969-12-31 59.750", -0.25, "yyyy-MM-dd ss.fff" },
    { "9999", math.huge, "yyyy" },
  })
  t.raises("malformed", DateUtil.FormatDate, 0, "'open")
  check(DateUtil.FormatDateInChinese, { { "1970年1月1 上午12:00", 43200, false }, { "1970年1月1 下午01:05", 47100, false } })
  check(DateUtil.GetZeroTime, { { 0, 86399.5 }, { 86400, 86400 } })
  t.equal(DateUtil.GetDayTime(90000, 23, 59, 1), 172741)
  t.raises("no time of day", DateUtil.GetDayTime, 0, 24, 0, 0)
  local sunday, day = 3 * 86400, 86400
  check(DateUtil.GetWeekIndex, { { 1, sunday + 7.3 * day, sunday }, { 2, sunday + 8.7 * day, sunday }, { 1, 0, sunday } })
end)

t.case("timestamps and bits", function()
  t.equal(DateUtil.LongtimeToDatetime(0):ToString(), "1970-01-01 08:00:00")
  t.equal(DateUtil.LongtimeToDatetime("1706731500123").millisecond, 123)
  t.equal(DateUtil.BASE_TIME.year, 1970)
  t.near(tonumber(DateUtil.GetCurrentMillisecond()) / 1000, os.time(), 60)
  t.equal(DateUtil.GetPing("1000", "61500"), 60500)
  t.raises("timestamp", DateUtil.GetPing, "1.5", "2")
  check(DateUtil.GetNumLeftbitwise, { { 4, 5, 2 }, { 0, 5, 1 }, { 2, 7, 33 }, { -2147483648, -1, 31 } })
end)

t.case("amounts", function()
  check(MathUtil.CurrencyFormat, {
    { "0", 0 }, { "999", 999 }, { "1,234,567", 1234567 }, { "1,234.5", 1234.5 }, { "-123,456.25", -123456.25 },
    { "2,147,483,648", 2147483648 }, { "1,234.0999999999999091", 1234.1 }, { "1.0000500000000001055", 1.00005 },
    { "100,000,000,000,000,000,000", 1e20 }, { "-1,180,591,620,717,411,303,424", -2 ^ 70 },
  })
  check(MathUtil.CurrencyFormat2, { { "1,234.50", 1234.5, 2 }, { "1,000", 999.5, 0 }, { "-100.13", -100.125, 2 } })
  check(MathUtil.ConvertUnits, {
    { "12k", 12345, 1000, "k" }, { "-12k", -12999, 1000, "k" }, { "0k", -999, 1000, "k" },
    { "10000000000000000000000k", 1e22, 1, "k" },
  })
end)

t.case("angles, points and colours", function()
  check(MathUtil.NormalizeDeg, { { 270, -90 }, { 0, 720 }, { 359.5, 359.5 } })
  t.near(MathUtil.GetDeg(0, 1), 90, 1e-4)
  t.near(MathUtil.GetNormalizeDeg(Vector2.New(1, 1), { x = 1, y = 0 }), 270, 1e-4)
  t.equal(MathUtil.GetDistance(1, 1, 4, 5), 5)
  t.near(MathUtil.GetRightSide(5, 5, 15, 5, 2), { 2, 0 }, 1e-5)
  t.near(MathUtil.GetLinePoint(Vector2.New(5, 5), Vector2.New(15, 5), 2), { 7, 5 }, 1e-5)
  t.near(MathUtil.GetLinePoint(3, 4, 3, 4, 2), { 3, 4 }, 0)
  t.near(MathUtil.GetLinePoint2(1, 1, 2, math.pi / 2), { 1, 3 }, 1e-5)
  t.near(ColorUtil.FromHexRGB(0xFF8000), { 1, 128 / 255, 0, 1 }, 1e-6)
  t.near(ColorUtil.FromHexARGB(bit.tobit(0x800000FF)), { 0, 0, 1, 128 / 255 }, 1e-6)
end)
