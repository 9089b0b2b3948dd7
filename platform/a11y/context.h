// What the bridge knows of itself on the accessibility bus.
#pragma once
#include <string>

#include "a11y/writer.h"

namespace w32::a11y {

struct Context {
    std::string bus_name;     // our unique name on the accessibility bus
    std::string program_name;  // the application's name, UTF-8
    Reference desktop;        // the registry's desktop, our parent, once it has answered
    int application_id = 0;   // what the registry numbered us
};

Context& context();

}  // namespace w32::a11y
