// The benchmark's enemy and shot behaviour in Lua 5.4: every task is a coroutine that yields
// its wait in frames; a C host keeps ten task slots per character, resumes the runnable ones
// once a frame in slot order and counts the waits down, as our interpreter does.
#include <cstddef>
#include <lua.hpp>
#include <vector>

#include "script_peers.h"

namespace {

constexpr int kSlots = 10;

const char kLuaScripts[] = R"lua(
local yield = coroutine.yield

function script2(c)
  while true do
    for i = 1, 60 do
      c.x = c.x + 1.0
      if c.s0 >= 30 then
        c.s0 = 0
        c.angle = 1800
      end
      c.s0 = c.s0 + 1
      yield(1)
    end
    if not (c.s1 < 1000000) then return end
  end
end

function script1(c)
  while true do
    for i = 1, 4 do c.s1 = c.s1 + 1 end
    yield(2)
  end
end

function script0(c)
  start_task(c.id, 1)
  return script2(c)
end

function script3(c)
  c.speed = 400
  for i = 1, 1000000 do
    c.x = c.x + 4.0
    c.s2 = c.s2 + 1
    if c.s2 > 1000000 then return end
    yield(1)
  end
end
)lua";

struct LuaSlot {
  lua_State* co;
  int ref;  // registry reference keeping the coroutine alive
  int active;
  int wait;
  int fresh;  // not resumed yet: the character table is its argument
};
struct LuaCharacter {
  int ref;  // the character's table
  LuaSlot slots[kSlots];
};

lua_State* lua = nullptr;
std::vector<LuaCharacter> world;
int script_refs[4];

// A new coroutine for the slot; `l` is the state that asks (the host or a running task).
void StartTask(lua_State* l, int c, int slot, int script) {
  LuaSlot& t = world[c].slots[slot];
  if (t.active) luaL_unref(l, LUA_REGISTRYINDEX, t.ref);
  t.co = lua_newthread(l);
  t.ref = luaL_ref(l, LUA_REGISTRYINDEX);
  lua_rawgeti(t.co, LUA_REGISTRYINDEX, script_refs[script]);
  lua_rawgeti(t.co, LUA_REGISTRYINDEX, world[c].ref);
  t.active = 1;
  t.wait = 0;
  t.fresh = 1;
}

// start_task(character, script): the lowest idle slot; dropped when none.
int LuaStartTask(lua_State* l) {
  const int c = static_cast<int>(luaL_checkinteger(l, 1));
  const int script = static_cast<int>(luaL_checkinteger(l, 2));
  for (int s = 0; s < kSlots; ++s) {
    if (!world[c].slots[s].active) {
      StartTask(l, c, s, script);
      break;
    }
  }
  return 0;
}

void Resume(LuaSlot& t) {
  int results = 0;
  const int status = lua_resume(t.co, lua, t.fresh, &results);
  t.fresh = 0;
  if (status == LUA_YIELD) {
    t.wait = static_cast<int>(lua_tointeger(t.co, -1));
    lua_pop(t.co, results);
    return;
  }
  t.active = 0;
  luaL_unref(lua, LUA_REGISTRYINDEX, t.ref);
}

int32_t IntField(int index, const char* name) {
  lua_getfield(lua, index, name);
  const int32_t v = static_cast<int32_t>(lua_tonumber(lua, -1));
  lua_pop(lua, 1);
  return v;
}

}  // namespace

void LuaPeerSetup(int n) {
  LuaPeerTeardown();
  lua = luaL_newstate();
  luaL_openlibs(lua);
  lua_register(lua, "start_task", LuaStartTask);
  luaL_dostring(lua, kLuaScripts);
  const char* names[4] = {"script0", "script1", "script2", "script3"};
  for (int i = 0; i < 4; ++i) {
    lua_getglobal(lua, names[i]);
    script_refs[i] = luaL_ref(lua, LUA_REGISTRYINDEX);
  }
  world.assign(static_cast<size_t>(n), LuaCharacter{});
  for (int i = 0; i < n; ++i) {
    lua_createtable(lua, 0, 8);
    lua_pushinteger(lua, i);
    lua_setfield(lua, -2, "id");
    for (const char* field : {"s0", "s1", "s2", "angle", "speed"}) {
      lua_pushinteger(lua, 0);
      lua_setfield(lua, -2, field);
    }
    lua_pushnumber(lua, 0.0);
    lua_setfield(lua, -2, "x");
    world[i].ref = luaL_ref(lua, LUA_REGISTRYINDEX);
    StartTask(lua, i, 0, PeerIsShot(i) ? 3 : 0);
  }
}

void LuaPeerRunFrames(int frames) {
  for (int f = 0; f < frames; ++f) {
    for (LuaCharacter& c : world) {
      for (int s = 0; s < kSlots; ++s) {
        LuaSlot& t = c.slots[s];
        if (t.active && t.wait == 0) Resume(t);
        if (t.wait > 0) --t.wait;
      }
    }
  }
}

uint64_t LuaPeerChecksum() {
  std::vector<PeerCharacterState> states;
  for (const LuaCharacter& c : world) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, c.ref);
    const int t = lua_gettop(lua);
    lua_getfield(lua, t, "x");
    const float x = static_cast<float>(lua_tonumber(lua, -1));
    lua_pop(lua, 1);
    states.push_back(PeerCharacterState{IntField(t, "s0"), IntField(t, "s1"), IntField(t, "s2"), x,
                                        IntField(t, "angle"), IntField(t, "speed")});
    lua_pop(lua, 1);
  }
  return PeerChecksum(states.data(), static_cast<int>(states.size()));
}

void LuaPeerTeardown() {
  if (lua != nullptr) lua_close(lua);
  lua = nullptr;
  world.clear();
}
