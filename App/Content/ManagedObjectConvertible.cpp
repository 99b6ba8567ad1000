/*
 * Fills page, category and tag rows for the store. The id, plus the name and slug where the entity
 * has them, become plain columns for lookups. jsonData holds the whole record as encoded by
 * CoreDataManager::encodeObject, which is what reads decode back into records.
 */
#include "App/Content/ManagedObjectConvertible.h"

#include "App/Content/CoreDataManager.h"

namespace app {

void ManagedObjectConvertible<platform::CDPage>::fill(platform::CDPage& object, const Page& record)
{
    object.id = record.id.value_or(QString());
    object.jsonData = CoreDataManager::encodeObject(record);
}

void ManagedObjectConvertible<platform::CDCategory>::fill(platform::CDCategory& object,
                                                          const Category& record)
{
    object.id = record.id.value_or(QString());
    object.name = record.name.value_or(QString());
    object.jsonData = CoreDataManager::encodeObject(record);
}

void ManagedObjectConvertible<platform::CDTag>::fill(platform::CDTag& object, const Tag& record)
{
    object.id = record.id.value_or(QString());
    object.slug = record.slug.value_or(QString());
    object.name = record.name.value_or(QString());
    object.jsonData = CoreDataManager::encodeObject(record);
}

} // namespace app
