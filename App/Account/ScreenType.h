#pragma once

namespace app {

// The forms of the sign-in screen.
enum class ScreenType { emailCheck, login, register_ };

} // namespace app
