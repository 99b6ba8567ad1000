#pragma once

#include <QtGlobal>

namespace platform {
class StoreContext;
}

namespace app {

// The app's routines over the offline content store.
class CoreDataManager {
    Q_DISABLE_COPY(CoreDataManager)
public:
    static CoreDataManager& shared();

    // Empties every entity, whether or not offline reading is on. A failure on one entity is
    // printed and the others are still emptied.
    void deleteAllData();
    void deleteAllData(platform::StoreContext& context);

private:
    CoreDataManager() = default;
};

} // namespace app
