/*
 * Makes the collection screen known to the content registry by name.
 */
#include "collection/collection_types.h"

#include "collection/collection_screen.h"
#include "platform/content.h"

void registerCollectionTypes(fg::ContentRegistry& registry) {
    registry.component<CollectionScreen>("CollectionScreen")
        .field("window", &CollectionScreen::window)
        .field("grid", &CollectionScreen::grid)
        .field("counterText", &CollectionScreen::counterText)
        .method<&CollectionScreen::Open>("Open")
        .method<&CollectionScreen::Close>("Close");
}
