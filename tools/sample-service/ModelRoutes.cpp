#include "Routes.h"

namespace sample {

void addModelRoutes(RouteContext&)
{
}

} // namespace sample
