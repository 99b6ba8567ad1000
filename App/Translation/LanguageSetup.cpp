#include "App/Translation/LanguageSetup.h"

#include "Platform/Core/MainQueue.h"

namespace app {

void LanguageSetup::run(const AppSettings&, std::function<void()> completion)
{
    platform::MainQueue::async(std::move(completion));
}

} // namespace app
