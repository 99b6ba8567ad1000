/*
 * Builds the single object store on the first call to shared(), then returns that same store.
 */
#include "App/Content/CoreDataStack.h"

namespace app {

CoreDataStack::CoreDataStack()
    : m_container(QStringLiteral("ZephApp"))
{
}

CoreDataStack& CoreDataStack::shared()
{
    static CoreDataStack stack;
    return stack;
}

} // namespace app
