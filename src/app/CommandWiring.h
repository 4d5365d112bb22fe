#pragma once

class CommandRegistry;

// The one place that puts every subsystem's commands into the registry.
namespace CommandWiring {
void registerAll(CommandRegistry &registry);
}
