#pragma once

#include "Platform/Store/ObjectStore.h"

namespace app {

// The app's one object store, opened on first use.
class CoreDataStack {
    Q_DISABLE_COPY(CoreDataStack)
public:
    static CoreDataStack& shared();

    platform::ObjectStore& container() { return m_container; }

private:
    CoreDataStack();

    platform::ObjectStore m_container;
};

} // namespace app
