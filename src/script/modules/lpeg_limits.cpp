#include "script/modules/lpeg_limits.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <lua.hpp>

namespace lantern {
namespace {

// LPeg turns the number n into a tree of 2n nodes and `p ^ n` into one of (size + 1) (n + 1) nodes, in int
// arithmetic and by recursion: a large count overflows and writes past the tree, and a grammar that holds
// itself recurses until the stack is gone. Real patterns stay far below these.
constexpr lua_Number kMaxCount = 1 << 16;
constexpr size_t kMaxRepetitionNodes = size_t{1} << 24;
constexpr int kMaxGrammarDepth = 32;
constexpr size_t kBytesPerNode = 8;

// `seen` maps each table met so far to true while it is being walked and to false once it is done, so that a
// table that holds itself is refused and one that is reached again is walked once.
void CheckPattern(lua_State* L, int index, int depth, int seen) {
  switch (lua_type(L, index)) {
    case LUA_TNUMBER: {
      const lua_Number count = lua_tonumber(L, index);
      if (!(std::fabs(count) <= kMaxCount)) luaL_error(L, "lpeg: the count %f is out of range", count);
      break;
    }
    case LUA_TTABLE: {
      if (depth >= kMaxGrammarDepth) luaL_error(L, "lpeg: the grammar nests too deep");
      luaL_checkstack(L, 4, "lpeg grammar");
      lua_pushvalue(L, index);
      lua_rawget(L, seen);
      const int state = lua_type(L, -1) == LUA_TBOOLEAN ? lua_toboolean(L, -1) : -1;
      lua_pop(L, 1);
      if (state == 1) luaL_error(L, "lpeg: the grammar holds itself");
      if (state == 0) break;
      lua_pushvalue(L, index);
      lua_pushboolean(L, 1);
      lua_rawset(L, seen);
      lua_pushnil(L);
      while (lua_next(L, index) != 0) {
        CheckPattern(L, lua_gettop(L), depth + 1, seen);
        lua_pop(L, 1);
      }
      lua_pushvalue(L, index);
      lua_pushboolean(L, 0);
      lua_rawset(L, seen);
      break;
    }
  }
}

void CheckPattern(lua_State* L, int index) {
  lua_newtable(L);
  CheckPattern(L, index, 0, lua_gettop(L));
  lua_pop(L, 1);
}

// A built pattern is a header and then a tree of fixed-size nodes, each linking its second child by an
// offset. LPeg's own check takes a rule that reaches itself through a nested grammar for one that consumes
// input; the grammar then recurses without end in LPeg's later checks, as it is built, or when it is
// compiled. This walk does the check soundly, over the rules of a grammar table before LPeg builds anything
// of it.
struct PatternNode {
  uint8_t tag;
  uint8_t capture;
  uint16_t key;
  int32_t offset;
};
static_assert(sizeof(PatternNode) == kBytesPerNode);
struct PatternLayout {
  void* code;
  int codeSize;
  PatternNode tree[1];
};
constexpr size_t kPatternHeaderBytes = offsetof(PatternLayout, tree);
constexpr const char* kPatternMetatable = "lpeg-pattern";

enum PatternTag : uint8_t {
  kChar,
  kSet,
  kAny,
  kTrue,
  kFalse,
  kRepetition,
  kSequence,
  kChoice,
  kNot,
  kAnd,
  kCall,
  kOpenCall,
  kRule,
  kGrammar,
  kBehind,
  kCapture,
  kRunTime,
};

struct PatternTree {
  const PatternNode* nodes = nullptr;
  size_t count = 0;
};

// The tree of the pattern at `index`, or none when the value is no pattern.
std::optional<PatternTree> TreeOf(lua_State* L, int index) {
  const auto* pattern = static_cast<const char*>(lua_touserdata(L, index));
  if (pattern == nullptr || !lua_getmetatable(L, index)) return std::nullopt;
  luaL_getmetatable(L, kPatternMetatable);
  const bool isPattern = lua_rawequal(L, -1, -2);
  lua_pop(L, 2);
  const size_t bytes = lua_objlen(L, index);
  if (!isPattern || bytes < kPatternHeaderBytes + kBytesPerNode) return std::nullopt;
  return PatternTree{reinterpret_cast<const PatternNode*>(pattern + kPatternHeaderBytes),
                     (bytes - kPatternHeaderBytes) / kBytesPerNode};
}

class LeftRecursionCheck {
 public:
  enum class Result { kConsumes, kMayPassEmpty, kLeftRecursive, kMalformed };

  // `calls` gives the rule that each open call of the rules names.
  explicit LeftRecursionCheck(std::unordered_map<const PatternNode*, PatternTree> calls)
      : _calls(std::move(calls)) {}

  Result CheckRule(const PatternTree& rule) { return WalkRule(rule, 0, 0); }

 private:
  static bool Failed(Result result) {
    return result == Result::kLeftRecursive || result == Result::kMalformed;
  }

  Result Walk(const PatternTree& tree, size_t at) {
    if (at >= tree.count) return Result::kMalformed;
    const PatternNode& node = tree.nodes[at];
    const auto second = [&] { return at + static_cast<size_t>(node.offset); };
    switch (node.tag) {
      case kChar:
      case kSet:
      case kAny:
      case kFalse: return Result::kConsumes;
      case kTrue: return Result::kMayPassEmpty;
      // One that names no rule of the grammar is refused by LPeg before it checks anything.
      case kOpenCall: {
        const auto called = _calls.find(&node);
        return called == _calls.end() ? Result::kConsumes : WalkRule(called->second, 0, 0);
      }
      case kRepetition:
      case kNot:
      case kAnd:
      case kBehind: {
        const Result body = Walk(tree, at + 1);
        return Failed(body) ? body : Result::kMayPassEmpty;
      }
      case kCapture:
      case kRunTime: return Walk(tree, at + 1);
      case kCall: return Walk(tree, second());
      case kSequence: {
        const Result first = Walk(tree, at + 1);
        return first == Result::kMayPassEmpty ? Walk(tree, second()) : first;
      }
      case kChoice: {
        const Result first = Walk(tree, at + 1);
        if (Failed(first)) return first;
        const Result other = Walk(tree, second());
        return first == Result::kMayPassEmpty && !Failed(other) ? first : other;
      }
      case kRule: return WalkRule(tree, at, 1);
      case kGrammar: {
        Result start = Result::kMalformed;
        for (size_t rule = at + 1; rule < tree.count && tree.nodes[rule].tag == kRule;
             rule += static_cast<size_t>(tree.nodes[rule].offset)) {
          const Result result = WalkRule(tree, rule, 1);
          if (Failed(result)) return result;
          if (rule == at + 1) start = result;
          if (tree.nodes[rule].offset <= 0) return Result::kMalformed;
        }
        return start;
      }
      default: return Result::kMalformed;
    }
  }

  // Depth first, so that a rule met again while it is being walked was reached without consuming input. A
  // rule of a nested grammar is its node, whose body follows it; a rule of the table is a whole tree.
  Result WalkRule(const PatternTree& tree, size_t at, size_t body) {
    const PatternNode* rule = tree.nodes + at;
    const auto [known, isNew] = _rules.try_emplace(rule, Result::kLeftRecursive);
    if (!isNew) return known->second;
    const Result result = Walk(tree, at + body);
    _rules[rule] = result;
    return result;
  }

  std::unordered_map<const PatternNode*, PatternTree> _calls;
  std::unordered_map<const PatternNode*, Result> _rules;
};

// The rules of the grammar table at `grammar`: every value that is a pattern, which the table keeps alive. A
// value of another kind LPeg refuses itself.
std::vector<PatternTree> RulesOf(lua_State* L, int grammar) {
  std::vector<PatternTree> rules;
  lua_pushnil(L);
  while (lua_next(L, grammar) != 0) {
    if (const auto tree = TreeOf(L, -1)) rules.push_back(*tree);
    lua_pop(L, 1);
  }
  return rules;
}

// Each open call of the rule at `index` to the rule of the grammar that it names, as LPeg will link it: by
// the name that the pattern's table of keys holds for the call.
void LinkOpenCalls(lua_State* L, int grammar, int index, const PatternTree& tree,
                   std::unordered_map<const PatternNode*, PatternTree>& calls) {
  lua_getfenv(L, index);
  const int keys = lua_gettop(L);
  for (size_t at = 0; at < tree.count; ++at) {
    const PatternNode& node = tree.nodes[at];
    if (node.tag != kOpenCall || !lua_istable(L, keys)) continue;
    lua_rawgeti(L, keys, node.key);
    lua_rawget(L, grammar);
    if (const auto called = TreeOf(L, -1)) calls.emplace(&node, *called);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

void CheckGrammar(lua_State* L, int grammar) {
  luaL_checkstack(L, 8, "lpeg grammar");
  std::unordered_map<const PatternNode*, PatternTree> calls;
  lua_pushnil(L);
  while (lua_next(L, grammar) != 0) {
    if (const auto tree = TreeOf(L, -1)) LinkOpenCalls(L, grammar, lua_gettop(L), *tree, calls);
    lua_pop(L, 1);
  }
  LeftRecursionCheck check(std::move(calls));
  for (const PatternTree& rule : RulesOf(L, grammar)) {
    const LeftRecursionCheck::Result result = check.CheckRule(rule);
    if (result == LeftRecursionCheck::Result::kLeftRecursive)
      luaL_error(L, "lpeg: the grammar is left-recursive");
    if (result == LeftRecursionCheck::Result::kMalformed)
      luaL_error(L, "lpeg: the pattern cannot be checked");
  }
}

// Upvalue 1 is LPeg's own function, upvalue 2 LPeg's own `lpeg.P`; upvalues 3 on are the positions of the
// arguments that become patterns. A table among them is made a grammar and checked before the call.
int CheckedCall(lua_State* L) {
  for (int upvalue = 3; lua_type(L, lua_upvalueindex(upvalue)) == LUA_TNUMBER; ++upvalue) {
    const int position = static_cast<int>(lua_tointeger(L, lua_upvalueindex(upvalue)));
    if (position > lua_gettop(L)) continue;
    CheckPattern(L, position);
    if (lua_type(L, position) != LUA_TTABLE) continue;
    CheckGrammar(L, position);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushvalue(L, position);
    lua_call(L, 1, 1);
    lua_replace(L, position);
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// `p ^ n`: upvalue 1 is LPeg's operator, upvalue 2 the checked `lpeg.P`.
int CheckedRepetition(lua_State* L) {
  lua_settop(L, 2);
  const lua_Number count = luaL_checknumber(L, 2);
  if (!(std::fabs(count) <= kMaxCount)) luaL_error(L, "lpeg: the count %f is out of range", count);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  const size_t nodes = lua_objlen(L, -1) / kBytesPerNode + 1;
  if (nodes * (static_cast<size_t>(std::fabs(count)) + 1) > kMaxRepetitionNodes)
    luaL_error(L, "lpeg: the repetition is too large");
  lua_replace(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 2, 1);
  return 1;
}

// Replaces table[name] with a checked call that looks at the given argument positions; `grammar` is the index
// of LPeg's own `lpeg.P`.
void Wrap(lua_State* L, int table, const char* name, int grammar, std::initializer_list<int> patterns) {
  lua_getfield(L, table, name);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushvalue(L, grammar);
  for (const int position : patterns) lua_pushinteger(L, position);
  lua_pushcclosure(L, &CheckedCall, 2 + static_cast<int>(patterns.size()));
  lua_setfield(L, table, name);
}

}  // namespace

void LimitLpeg(lua_State* L) {
  const int module = lua_gettop(L);
  lua_getfield(L, module, "P");
  const int grammar = lua_gettop(L);
  for (const char* name : {"P", "B", "C", "Cs", "Ct", "Cg", "Cmt", "Cf", "match", "ptree", "pcode"})
    Wrap(L, module, name, grammar, {1});

  lua_getfield(L, module, "P");
  lua_pushboolean(L, 1);
  lua_call(L, 1, 1);
  if (!lua_getmetatable(L, -1)) luaL_error(L, "lpeg: patterns have no metatable");
  const int meta = lua_gettop(L);
  for (const char* name : {"__add", "__sub", "__mul"}) Wrap(L, meta, name, grammar, {1, 2});
  for (const char* name : {"__div", "__len", "__unm"}) Wrap(L, meta, name, grammar, {1});
  lua_getfield(L, meta, "__pow");
  lua_getfield(L, module, "P");
  lua_pushcclosure(L, &CheckedRepetition, 2);
  lua_setfield(L, meta, "__pow");
  lua_settop(L, module);
}

}  // namespace lantern
