// Test support for anything that animates: stands the tween runner up the
// way the "Tween" start-up module does (a Tween component on its own object,
// then Init with the module's default capacities), and a fixture that does
// it for every test. Usable from any test folder.
#pragma once

#include "engine/core/core.h"
#include "game/core/tween/tween.h"
#include "tests/support/engine_fixture.h"

namespace tween_test {

// The start-up module's default capacities.
constexpr int kUpdateCapacity = 300;
constexpr int kFixedCapacity = 30;
constexpr int kLateCapacity = 0;

// Adds the runner to a new object "Tween" and sets its lists up, empty.
inline Tween* StartTweenRunner(int updateCapacity = kUpdateCapacity, int fixedCapacity = kFixedCapacity,
                               int lateCapacity = kLateCapacity)
{
    engine::GameObject* holder = engine::GameObject::Create("Tween");
    Tween* runner = holder->AddComponent<Tween>();
    runner->Init(updateCapacity, fixedCapacity, lateCapacity, false);
    return runner;
}

// An engine per test with the runner stood up.
class TweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        runner = StartTweenRunner();
    }

    Tween* runner = nullptr;
};

}  // namespace tween_test
