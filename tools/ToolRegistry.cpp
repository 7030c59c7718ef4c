/*
 * Keeps both lists in function-local statics, so registrations running during static
 * initialisation find them already constructed.
 */
#include "tools/ToolRegistry.h"

namespace verdalis::tool {

std::vector<Command> &commands()
{
    static std::vector<Command> list;
    return list;
}

std::vector<SampleStep> &sampleSteps()
{
    static std::vector<SampleStep> list;
    return list;
}

} // namespace verdalis::tool
