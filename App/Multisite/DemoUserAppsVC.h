#pragma once

namespace app {

// The preview mode's app chooser; for now only the reset that ends a preview session.
class DemoUserAppsVC {
public:
    // Ends the session and drops the cached configuration.
    static void resetAppData();
};

} // namespace app
