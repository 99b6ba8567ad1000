/*
 * Gives each test run a fresh temporary app home and points the app's home variable at it.
 */
#include "TestSupport/TestHome.h"

#include "Platform/Core/AppPaths.h"

namespace zephtest {

TestHome::TestHome()
{
    renew();
}

void TestHome::renew()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv(platform::AppPaths::homeVariable, m_dir->path().toUtf8());
}

} // namespace zephtest
