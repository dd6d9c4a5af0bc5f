#pragma once
// Registers the customer and feeding components with the content registry.
namespace fg {
class ContentRegistry;
}

void registerCustomerTypes(fg::ContentRegistry& registry);
