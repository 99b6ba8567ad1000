#include "Routes.h"

namespace sample {

void addDiagnosticRoutes(RouteContext&)
{
}

} // namespace sample
