#pragma once
// Registers the shop's components with the content registry.
namespace fg {
class ContentRegistry;
}

void registerShopTypes(fg::ContentRegistry& registry);
