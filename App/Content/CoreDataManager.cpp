#include "App/Content/CoreDataManager.h"

#include "App/Content/CoreDataStack.h"
#include "Platform/Core/Console.h"
#include "Platform/Store/StoreContext.h"

namespace app {

CoreDataManager& CoreDataManager::shared()
{
    static CoreDataManager manager;
    return manager;
}

void CoreDataManager::deleteAllData()
{
    deleteAllData(CoreDataStack::shared().container().viewContext());
}

void CoreDataManager::deleteAllData(platform::StoreContext& context)
{
    for (const platform::EntityInfo* entity : platform::allEntities()) {
        const platform::StoreStatus status = context.deleteAll(*entity);
        if (!status.ok())
            platform::Console::print(QStringLiteral("Could not delete %1 records: %2").arg(entity->name, status.error));
    }
}

} // namespace app
