#pragma once

#include "App/Settings/AppSettings.h"

#include <functional>

namespace app {

// Sets up the interface languages after every configuration load.
class LanguageSetup {
public:
    // The completion runs once, on the main thread, when the languages are set up.
    static void run(const AppSettings& settings, std::function<void()> completion);
};

} // namespace app
