#include "Routes.h"

namespace sample {

void addServiceRoutes(RouteContext&)
{
}

} // namespace sample
