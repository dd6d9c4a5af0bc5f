/*
 * Binds the customer and feeding components to the content registry, pairing each registered name
 * with a C++ type, field or method. The names are plain strings, separate from the C++
 * identifiers, so renaming a member leaves its registered name unchanged until the string is
 * edited too.
 */
#include "customers/customer_types.h"

#include "customers/bag_of_money_manager.h"
#include "customers/customer_manager.h"
#include "customers/customer_movement.h"
#include "customers/keep_on_screen.h"
#include "customers/meat_chunk_manager.h"
#include "customers/money_gain_popup.h"
#include "customers/rotate_meat_chunk.h"
#include "platform/content.h"

void registerCustomerTypes(fg::ContentRegistry& registry) {
    // Besides its fields, this component registers four methods, so they can be looked up by name
    // as well as called from code.
    registry.component<CustomerManager>("CustomerManager")
        .field("customers", &CustomerManager::customers)
        .field("meatChunkPrefabs", &CustomerManager::meatChunkPrefabs)
        .field("moneyBagPrefabs", &CustomerManager::moneyBagPrefabs)
        .field("meatStartPos", &CustomerManager::meatStartPos)
        .field("feedingPos", &CustomerManager::feedingPos)
        .field("customerStartPos", &CustomerManager::customerStartPos)
        .field("customerEndPos", &CustomerManager::customerEndPos)
        .field("bellSound", &CustomerManager::bellSound)
        .field("moneyGainPopup", &CustomerManager::moneyGainPopup)
        .method<&CustomerManager::PlayBellNoise>("PlayBellNoise")
        .method<&CustomerManager::OnCustomerFeedingComplete>("OnCustomerFeedingComplete")
        .method<&CustomerManager::AddMoneyToPlayer>("AddMoneyToPlayer")
        .method<&CustomerManager::RemoveCustomer>("RemoveCustomer");
    // Registered without fields: the two positions come through its setters, and moveSpeed keeps
    // the default from its header.
    registry.component<CustomerMovement>("CustomerMovement");
    registry.component<KeepOnScreen>("KeepOnScreen")
        .field("margin", &KeepOnScreen::margin)
        .field("topClear", &KeepOnScreen::topClear);
    // feedingNoise is private; binding it here works because MeatChunkManager declares this
    // function a friend.
    registry.component<MeatChunkManager>("MeatChunkManager")
        .field("feedingNoise", &MeatChunkManager::feedingNoise)
        .field("releaseDelay", &MeatChunkManager::releaseDelay)
        .field("handPath", &MeatChunkManager::handPath);
    registry.component<BagOfMoneyManager>("BagOfMoneyManager")
        .field("moneyDropNoise", &BagOfMoneyManager::moneyDropNoise)
        .field("throwNoise", &BagOfMoneyManager::throwNoise);
    // The running phase, wobbleTime, is left out, so it starts from its default of 0.
    registry.component<RotateMeatChunk>("RotateMeatChunk")
        .field("wobbleSpeed", &RotateMeatChunk::wobbleSpeed)
        .field("wobbleAmount", &RotateMeatChunk::wobbleAmount);
    // Only the settings are bound; the canvas, origin and elapsed time stay private to the popup.
    registry.component<MoneyGainPopup>("MoneyGainPopup")
        .field("label", &MoneyGainPopup::label)
        .field("duration", &MoneyGainPopup::duration)
        .field("riseDistance", &MoneyGainPopup::riseDistance)
        .field("startOffset", &MoneyGainPopup::startOffset);
}
