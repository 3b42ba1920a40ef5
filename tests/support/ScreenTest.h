#pragma once

#include "support/Player.h"

#include <gmock/gmock.h>

namespace virelle::test {

/// The fixture of the screen tests, which read as a player's steps. They are listed in Player.h.
///
///     TEST_F(FunModeTest, BackKeyAsksBeforeQuitting) {
///         start({.scene = "PlayFun"});
///         tap("btn_close.png");
///         back();
///         EXPECT_EQ(topPopup(), "QuitDialog");
///     }
class ScreenTest : public ::testing::Test, public Player {};

} // namespace virelle::test
