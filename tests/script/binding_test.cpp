/*
 * Checks how C++ classes look and behave in Lua, from overload choice and argument conversion to
 * the lifetime of references. The globals describe small classes while the program initialises;
 * the Binding fixture then gives each test a LuaState of its own, and many of the checks are
 * asserts inside Lua chunks, where a failure comes back to C++ as a LuaError. Static members and
 * the count of descriptions belong to the process and not to a state, so they carry over from one
 * state to the next.
 */
#include <map>

#include <gmock/gmock.h>

#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"
#include "script/binding/stack_slots.h"
#include "script/lua_stack.h"
#include "script/lua_state.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Pair {
  // The default shows through when a script's table leaves the field out: Echo({right = "r"})
  // returns left as 1.
  int left = 1;
  std::string right;
};

// Owned through shared_ptr, and able to find its owner from a plain reference. `Self` returns just
// a pointer, yet the script must get back the very object it already holds.
struct Gadget : std::enable_shared_from_this<Gadget> {
  explicit Gadget(int size) : size(size) {}

  int size;
  // May hold a script's function, and so can outlive the state that the function belongs to.
  Callback<int(int)> onPoke;
  // Starts as two zeros, which the collection test counts on.
  std::shared_ptr<std::vector<float>> samples = std::make_shared<std::vector<float>>(2);
  std::shared_ptr<std::map<std::string, int>> scores = std::make_shared<std::map<std::string, int>>();

  static inline int shared = 0;
  // Keeps an instance alive after the state that created it is gone.
  static inline std::shared_ptr<Gadget> kept;
};

struct Gizmo : Gadget {
  using Gadget::Gadget;
};

// Described as a record, so it crosses by value: a script passes a plain table and gets a new one
// back.
const Kind& kPairKind =
    Describe<Pair>("TestPair").Record().Field("left", &Pair::left).Field("right", &Pair::right);
// The order of the Pick overloads matters: nil would suit more than one of them, and the text
// overload, described first, takes it. Pad's default fills the last parameter, so Pad(1) gives 1
// and 7.
const Kind& kGadgetClass = Describe<Gadget>("Gadget")
                               .Exported("Lab")
                               .Constructor<int>()
                               .Variable("size", &Gadget::size)
                               .Variable("onPoke", &Gadget::onPoke)
                               .ReadOnly("samples", &Gadget::samples)
                               .ReadOnly("scores", &Gadget::scores)
                               .StaticField("shared", &Gadget::shared)
                               .StaticField("kept", &Gadget::kept)
                               .Method("Self", [](Gadget& self) { return &self; })
                               .Method("Poke", [](Gadget& self, int number) { return self.onPoke(number); })
                               .Static("Pick", [](std::string_view) { return "text"; })
                               .Static("Pick", [](Transform*) { return "transform"; })
                               .Static("Pick", [](std::vector<float>) { return "list"; })
                               .Static("Pick", [](Vector3) { return "vector"; })
                               .Static(
                                   "Pad", [](int a, int b) { return std::tuple(a, b); }, Defaults(7))
                               .Static("Echo", [](Pair pair) { return pair; })
                               .Static("Same", [](LuaFunction a, LuaFunction b) { return a == b; })
                               .Static("Spawn", [] { return Holon::CreateRect("spawned"); })
                               .Static("Kill", [](Holon* holon) { DestroyNow(holon); })
                               .Static("Tell", [](int number, bool flag, std::string text, Holon& holon) {
                                 // Spells out what arrived, so a test can compare converted values
                                 // as text: 1e300 shows as 2147483647.
                                 return fmt::format("{} {} {} {}", number, flag, text, holon.GetName());
                               });

// Exported before the class that it is nested in.
struct GizmoPart {};
// Globals of one source file are initialised from top to bottom, so moving this below Gizmo's
// description would lose the case it stands for.
const Kind& kGizmoPartClass =
    Describe<GizmoPart>("Part").Exported("Lab.Gizmo").Static("Count", [] { return 3; });

// Naming Gadget as the base is what brings its functions into Gizmo's class table.
const Kind& kGizmoClass = Describe<Gizmo, Gadget>("Gizmo").Exported("Lab").Constructor<int>().Method(
    "Twist", [](Gizmo& self) { return self.size * 2; });

// Methods and no properties: its instances read their members from a table.
struct Knob {
  // Returns the running total, which tells two instances apart. The field itself is not described,
  // so scripts read knob.turns as nil.
  int Turn(int by) { return turns += by; }
  int turns = 0;
};
const Kind& kKnobClass = Describe<Knob>("Knob").Exported("Lab").Constructor<>().Method("Turn", &Knob::Turn);

// A class whose functions are described only when a state first needs them, and the count of descriptions.
Kind laterClass;
// Counts runs of the inner function below: 0 until a state reaches into the class, and 1 from then
// on, however many states follow.
int laterDescriptions = 0;
// Registers the name alone. The functions are left to the inner callback, so a state can show the
// class before they exist.
const lua::ClassSource kLaterSource([] {
  laterClass.Register("Later", nullptr);
  laterClass.exported = true;
  lua::DescribeFunctionsLater(laterClass, [] {
    ++laterDescriptions;
    // Two entries under one name form overloads: Twice(2) gives 4 and Twice("ab") gives "abab".
    laterClass.functions.push_back(MakeFunction<void>("Twice", [](double number) { return 2 * number; }));
    laterClass.functions.push_back(
        MakeFunction<void>("Twice", [](std::string_view text) { return fmt::format("{0}{0}", text); }));
    laterClass.functions.push_back(MakeFunction<void>("Name", [] { return "later"; }));
  });
});

class Binding : public EngineTest {
 protected:
  // The state is ready before this body runs, since members are initialised first. `raises`
  // searches for its text literally, so brackets and dots in an expected message need no escaping.
  Binding() {
    Run(R"(
      Gadget = Lab.Gadget
      function raises(text, ...)
        local ok, message = pcall(...)
        assert(not ok and message:find(text, 1, true), tostring(message))
      end)");
  }

  // The chunk's name shows up in error positions as [string "test"], which the test of refused
  // writes matches.
  void Run(std::string_view source) { state->Run(source, "test"); }

  std::shared_ptr<LuaState> state = LuaState::Create();
};

TEST_F(Binding, ChoosesOverloadsAndNamesWhatIsWrong) {
  // Numbers are fitted to an int rather than refused: 0/0 becomes 0 and 1e300 becomes 2^31 - 1.
  // The wording of a failure depends on the function: Pick, with its overloads, and Pad, with its
  // default, report invalid arguments, while Echo, with one plain form, reports the count.
  Run(R"(
    assert(Gadget.Pick("a") == "text" and Gadget.Pick(nil) == "text")
    assert(Gadget.Pick(Gadget.Spawn().transform) == "transform")
    assert(Gadget.Pick({1, 2}) == "list" and Gadget.Pick({x = 1, y = 2, z = 3}) == "vector")
    assert(select(2, Gadget.Pad(1)) == 7 and Gadget.Pad(0/0) == 0 and Gadget.Pad(1e300) == 2^31 - 1)
    raises("invalid arguments to method: Lab.Gadget.Pick", Gadget.Pick, true)
    raises("invalid arguments to method: Lab.Gadget.Pad", Gadget.Pad)
    raises("invalid arguments to ctor method: Lab.Gadget.New", Gadget.New)
    raises("no overload for method takes '2' arguments", Gadget.Echo, 1, 2)
    raises("Gadget expected, got userdata", Gadget.Self, newproxy())
    raises("null reference", Gadget.Self, nil))");
}

// Flags, numbers, texts and instances go straight to the function; everything else takes the way that
// converts and explains, with the same outcome.
TEST_F(Binding, SimpleArgumentsConvertAndFailAsAnyOthers) {
  // Each row holds the expected text and then the arguments. Some rows have nil among them, so
  // table.maxn supplies the end for unpack where the length operator would be unreliable.
  // Conversions to follow: "2" becomes 2, 5 becomes "5", and -2.5 loses its fraction and becomes
  // -2. The destroyed holon has to come last, because the rows above use it alive.
  Run(R"lua(
    local holon, gadget = Gadget.Spawn(), Gadget.New(1)
    for _, case in ipairs {
      { "2 true a spawned", 2, true, "a", holon },
      { "2 false 5 spawned", "2", false, 5, holon },
      { "2147483647 true  spawned", 1e300, true, "", holon },
      { "0 true a spawned", 0/0, true, "a", holon },
      { "-2 false a\0b spawned", -2.5, false, "a\0b", holon },
      { "bad argument #1 to 'Lab.Gadget.Tell' (number expected, got nil)", nil, true, "a", holon },
      { "bad argument #2 to 'Lab.Gadget.Tell' (boolean expected, got number)", 1, 1, "a", holon },
      { "bad argument #3 to 'Lab.Gadget.Tell' (string expected, got table)", 1, true, {}, holon },
      { "bad argument #4 to 'Lab.Gadget.Tell' (Holon expected, got Gadget)", 1, true, "a", gadget },
      { "bad argument #4 to 'Lab.Gadget.Tell' (Holon expected, got userdata)", 1, true, "a", newproxy() },
      { "bad argument #4 to 'Lab.Gadget.Tell' (Holon expected, got userdata)", 1, true, "a", io.stdout },
      { "no overload for method takes '5' arguments", 1, true, "a", holon, 5 },
      { "no overload for method takes '3' arguments", 1, true, "a" },
    } do
      local ok, result = pcall(Gadget.Tell, unpack(case, 2, table.maxn(case)))
      assert(result:find(case[1], 1, true), tostring(result))
    end
    -- A function that returns nothing gives no results, and takes the same arguments as the others.
    raises("bad argument #1 to 'Lab.Gadget.Kill' (Holon expected, got Gadget)", Gadget.Kill, gadget)
    assert(select("#", Gadget.Kill(holon)) == 0)
    raises("null reference", Gadget.Tell, 1, true, "a", holon))lua");
}

// A host function finds what it calls through its upvalues; a forged one would point anywhere.
TEST_F(Binding, HostFunctionsKeepTheirUpvalues) {
  // debug.setupvalue is turned on itself as well, since it is a host function too. The last lines
  // show that a plain Lua closure can still be changed.
  Run(R"(
    local text = "cannot change the upvalues of a host function"
    for _, value in ipairs {12345, "x"} do raises(text, debug.setupvalue, Gadget.Pick, 1, value) end
    raises(text, debug.setupvalue, debug.setupvalue, 1, print)
    assert(Gadget.Pick("a") == "text" and Gadget.New(3).size == 3)
    local up = 1
    local function read() return up end
    assert(debug.setupvalue(read, 1, 2) == "up" and read() == 2))");
}

// The descriptions behind host functions lie in the host's memory, whose layout scripts never see.
TEST_F(Binding, HostFunctionsShowNoAddressInTheirUpvalues) {
  // The walk goes one level below the globals. Gadget is reached because the fixture made it a
  // global; inside Lab it would lie a level too deep. The final count guards against a walk that
  // found nothing to check.
  Run(R"(
    local seen = 0
    for className, class in pairs(_G) do
      for name, value in pairs(type(class) == "table" and class or {}) do
        if type(value) == "function" and debug.getinfo(value, "S").what == "C" then
          for i = 1, math.huge do
            local upName, upvalue = debug.getupvalue(value, i)
            if upName == nil then break end
            seen = seen + 1
            local where = className .. "." .. name
            assert(type(upvalue) ~= "number", where)
            -- A full userdata has an environment; a light one, a bare address, has none.
            assert(type(upvalue) ~= "userdata" or debug.getfenv(upvalue) ~= nil, where)
          end
        end
      end
    end
    assert(seen > 20, seen))");
}

TEST_F(Binding, InstancesOfAClassWithoutGettersFindOnlyItsFunctions) {
  // The totals are 2, then 2 + 3 = 5, then 5 + 1 = 6, with the other knob at 1. Turn still works
  // after it is removed from the class table, so instances look it up elsewhere. The empty text
  // given to `raises` accepts any error message.
  Run(R"(
    local knob, other = Lab.Knob.New(), Lab.Knob.New()
    assert(knob:Turn(2) == 2 and knob:Turn(3) == 5 and other:Turn(1) == 1)
    assert(knob.turns == nil and knob.unknown == nil and knob[1] == nil)
    Lab.Knob.Turn = nil
    assert(knob:Turn(1) == 6 and getmetatable(knob) == false)
    raises("", function() knob.turns = 1 end))");
}

TEST_F(Binding, ArgumentsAreReadInPlaceUnlessTheApiIsAskedFor) {
  const char* way = std::getenv("LANTERN_SCRIPT_SLOTS");
  // The null test comes first because a string_view must not be built from a null pointer. Any
  // value other than exactly "api" counts as unset.
  EXPECT_EQ(lua::slots::inPlace, !(way && std::string_view(way) == "api"));
}

TEST_F(Binding, InstancesKeepTheirIdentityAndOutliveTheirClassTable) {
  // Removing Self from the class table does not take it from instances. The size is (1, 2) * 2 +
  // (1, 1) = (3, 5), and a rectangle centred on its origin then starts at (-1.5, -2.5). After
  // Kill, reading a member raises, while tostring still works and gives "null".
  Run(R"(
    local gadget = Gadget.New(3)
    Gadget.shared, Gadget.extra, Gadget.Self = 5, "mine", nil
    assert(Gadget.shared == 5 and Gadget.extra == "mine" and Gadget.unknown == nil)
    assert(rawequal(gadget:Self(), gadget) and gadget.size == 3 and gadget.unknown == nil)
    raises("read-only", function() gadget.samples = {} end)

    local holon = Gadget.Spawn()
    assert(rawequal(holon.transform.holon, holon) and holon:GetComponent("Transform") == holon.transform)
    holon.transform.sizeDelta = Vector2.New(1, 2) * 2 + {x = 1, y = 1}
    assert(holon.transform.rect == Rect.New(-1.5, -2.5, 3, 5))
    Gadget.Kill(holon)
    raises("destroyed", function() return holon.name end)
    assert(Gadget.Pick(nil) and tostring(holon) == "null"))");
  // The assignment in the script changed the C++ variable and not just an entry in the class
  // table.
  EXPECT_EQ(Gadget::shared, 5);
}

// A write goes to its setter by the key's string, however the script made it, and a refused one names the
// line of the script that wrote.
TEST_F(Binding, WritesReachTheirSetterOrNameTheWritingLine) {
  // The second write builds its key at run time, so the setter must be found by the string's
  // content. A refused key is reported with the script's line, but a value of the wrong type is
  // reported as a bad argument without one; it is number 2 because the instance is number 1. That
  // failed write leaves size at 5.
  Run(R"lua(
    local gadget = Gadget.New(3)
    gadget.size = 4
    gadget[string.rep("si", 1) .. "ze"] = gadget.size + 1
    assert(gadget.size == 5)
    for _, case in ipairs {
      { "^%[string \"test\"%]:%d+: Gadget.samples is read%-only$", "samples", {} },
      { "^%[string \"test\"%]:%d+: Gadget.unknown does not exist$", "unknown", 1 },
      { "^%[string \"test\"%]:%d+: Gadget.1 does not exist$", 1, 1 },
      { "^bad argument #2 to 'Lab.Gadget.size' %(number expected, got table%)$", "size", {} },
    } do
      local ok, message = pcall(function() gadget[case[2]] = case[3] end)
      assert(not ok and message:find(case[1]), tostring(message))
    end
    assert(gadget.size == 5))lua");
}

TEST_F(Binding, ClassTablesHoldTheFunctionsOnly) {
  // Variables are absent from the raw table even though reading them works. Gizmo's list is
  // Gadget's with Twist at the end, where sorting puts it after Tell; Part is a table and is
  // filtered out. The same inherited Pick names Gizmo or Gadget in its error, depending on which
  // one the script used.
  Run(R"(
    local names = {}
    for name, value in pairs(Gadget) do
      assert(type(value) == "function" and rawget(Gadget, name) == value, name)
      names[#names + 1] = name
    end
    table.sort(names)
    assert(table.concat(names, " ") == "Echo Kill New Pad Pick Poke Same Self Spawn Tell", table.concat(names, " "))
    assert(rawget(Gadget, "shared") == nil and type(Gadget.shared) == "number" and Gadget.Unknown == nil)

    -- Inherited ones are there too, and name the class that they were called through.
    local Gizmo, own = Lab.Gizmo, {}
    for name, value in pairs(Gizmo) do
      if type(value) == "function" then own[#own + 1] = name end
    end
    assert(Gizmo.Part.Count() == 3)
    table.sort(own)
    assert(table.concat(own, " ") == table.concat(names, " ") .. " Twist", table.concat(own, " "))
    local gizmo = Gizmo.New(4)
    assert(gizmo:Self().size == 4 and gizmo:Twist() == 8 and Gizmo.Pick("a") == "text")
    raises("invalid arguments to method: Lab.Gizmo.Pick", Gizmo.Pick, true)
    raises("invalid arguments to method: Lab.Gadget.Pick", Gadget.Pick, true))");
}

TEST_F(Binding, CollectionsAreLiveAndRecordsAreCopied) {
  // Samples go from 0,0 to 0,4 and then 0,4,5. Indexes start at 0, so 3 is the first one out of
  // bounds. A missing key in a map reads as nil instead of raising. Echo returns a new table even
  // for one that it made itself.
  Run(R"(
    local gadget = Gadget.New(0)
    gadget.samples[1] = 4
    gadget.samples:Add(5)
    assert(#gadget.samples == 3 and table.concat(gadget.samples:Items(), ",") == "0,4,5")
    raises("out of bounds", function() return gadget.samples[3] end)
    gadget.scores.ann = 2
    for name, score in gadget.scores:Items() do assert(name == "ann" and score == 2) end
    assert(#gadget.scores == 1 and gadget.scores.bob == nil)
    local pair = Gadget.Echo({right = "r"})
    assert(pair.left == 1 and pair.right == "r" and Gadget.Echo(pair) ~= pair))");
}

TEST_F(Binding, ErrorsCrossBothWaysAlsoFromCoroutines) {
  // Each Poke goes from Lua into C++ and back into Lua, so the error raised at 0 has to pass
  // through several such layers, here inside a coroutine. A thousand layers must end in a Lua
  // error and not exhaust the real stack. A callback with an owner passes it as the first
  // argument, 2 * 4 = 8, and equals another when function and owner both match.
  Run(R"(
    local gadget = Gadget.New(0)
    gadget.onPoke = function(n) return n > 0 and gadget:Poke(n - 1) + 1 or error("bottom") end
    coroutine.wrap(function() raises("bottom", gadget.Poke, gadget, 3) end)()
    raises("C stack overflow", gadget.Poke, gadget, 1000)
    local owner = {factor = 2}
    local function scale(self, n) return self.factor * n end
    gadget.onPoke = Callback.New(scale, owner)
    assert(gadget:Poke(4) == 8)
    assert(Gadget.Same(Callback.New(scale, owner), gadget.onPoke) and not Gadget.Same(scale, gadget.onPoke)))");
  // The error value is a table without any text, and must still arrive as a LuaError with a
  // traceback.
  EXPECT_THAT([&] { Run("error({})"); }, ThrowsMessage<LuaError>(HasSubstr("stack traceback")));
}

TEST_F(Binding, ReferencesGoInertWithTheirState) {
  Run("Gadget.kept = Gadget.New(0); Gadget.kept.onPoke = function() end; T = {inner = {f = print}}");
  const LuaTable table = state->FindTable("T.inner");
  EXPECT_EQ(table.FindFunction("f"), state->FindFunction("T.inner.f"));
  // A missing step in the middle of a path gives an empty function and does not throw.
  EXPECT_FALSE(state->FindFunction("T.missing.f"));

  // Replaces the state while `table` and Gadget::kept still refer to the old one. Using either
  // must throw from now on instead of touching a state that is gone.
  state = LuaState::Create();
  EXPECT_THAT([] { Gadget::kept->onPoke(1); }, ThrowsMessage<Error>("LuaFunction has been disposed"));
  EXPECT_THROW(table.FindFunction("f"), Error);
  // The new state sees the same C++ object, but its dead callback reads as nil.
  Run("assert(Lab.Gadget.kept.onPoke == nil)");
}

// A script cannot tell when a class was described, nor when its table was filled: the class is described once
// in a process, when a state first reaches into it, and each state's table fills itself on its first read,
// write or walk.
TEST_F(Binding, ClassesDescribedLaterLookWholeFromTheStart) {
  // Creating states must not describe the class, so three of them exist before the count is
  // checked. The zero holds as long as nothing earlier in the process has reached into Later.
  const auto second = LuaState::Create();
  const auto third = LuaState::Create();
  EXPECT_EQ(laterDescriptions, 0);

  // First reached from a message handler.
  second->Run(R"(
    local ok, name = xpcall(error, function() return Later.Name() end, "boom")
    assert(not ok and name == "later", tostring(name))
    assert(Later.Twice(2) == 4 and Later.Twice("ab") == "abab" and getmetatable(Later) == nil)
    local ok, message = pcall(Later.Twice, true)
    assert(not ok and message:find("invalid arguments to method: Later.Twice", 1, true), message))",
              "second");
  // Filling the table also took away its metatable, which is why the chunk above finds none, while
  // the next one, in a state that has not touched Later, begins by fetching it.
  EXPECT_EQ(laterDescriptions, 1);

  // First walked, and then read where it has nothing. What fills a table is reachable, and takes anything.
  Run(R"(
    local meta = getmetatable(Later)
    raises("table expected, got number", meta.__index, 5, "x")
    raises("table expected, got no value", meta.__newindex)
    raises("table index is nil", meta.__newindex, {})
    local names = {}
    for name, value in pairs(Later) do names[#names + 1] = type(value) == "function" and name end
    table.sort(names)
    assert(table.concat(names, " ") == "Name Twice", table.concat(names, " "))
    assert(Later.Missing == nil and not pcall(function() Later.Missing() end)))");

  // First written: what a script sets keeps its value. A table that borrows the metatable of an unfilled
  // class table stays a plain table.
  third->Run(R"(
    local meta = getmetatable(Later)
    local other = setmetatable({}, meta)
    other.own = 1
    assert(other.Name == nil and rawget(other, "own") == 1)
    Later.Twice = "mine"
    assert(Later.Twice == "mine" and Later.Name() == "later" and rawget(Later, "Name") == Later.Name))",
             "third");
  // Two more states have filled their tables by now, from the description that the second state
  // caused.
  EXPECT_EQ(laterDescriptions, 1);

  // A static variable written before anything else of its class is reached.
  LuaState::Create()->Run(
      "Lab.Gadget.shared = 7; assert(Lab.Gadget.shared == 7 and rawget(Lab.Gadget, 'shared') == nil)",
      "fourth");
  // Checks the value and puts 0 back in one step, since the variable outlives every state.
  EXPECT_EQ(std::exchange(Gadget::shared, 0), 7);
}

}  // namespace
}  // namespace lantern
