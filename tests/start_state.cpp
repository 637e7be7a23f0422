// Linked into every test program: keeps the game state's start-up defaults before the first
// test runs, so that each fixture goes back to them with ResetGameState whatever ran before.
#include <gtest/gtest.h>

#include "state/snapshot.h"

namespace {

class StartState : public ::testing::Environment {
 public:
  void SetUp() override { StartGameState(); }
};

const auto* const kStartState = ::testing::AddGlobalTestEnvironment(new StartState);

}  // namespace
