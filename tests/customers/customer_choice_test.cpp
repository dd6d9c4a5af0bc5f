// Which customer comes next: the list in order while each fits the player's gear, then a
// draw among the customers whose gear window holds the upgrades bought.
#include "customers/customer_manager.h"

#include "platform/random.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

std::shared_ptr<Customer> customer(std::int32_t gearMin, std::int32_t gearMax) {
    auto c = std::make_shared<Customer>();
    c->gearMin = gearMin;
    c->gearMax = gearMax;
    return c;
}

TEST(CustomerChoice, TheListInOrderWhileItFitsThenOnlyCustomersForThePlayersGear) {
    // A small eater for beginners, one for everyone, two big ones for the well geared.
    const std::vector<std::shared_ptr<Customer>> list = {customer(0, 2), customer(0, 1000), customer(4, 1000),
                                                         customer(6, 1000)};
    struct Case {
        int index, upgrades;
        std::map<std::size_t, bool> comes;  // the records that may come (all others never)
    };
    const Case cases[] = {
        {0, 0, {{0, true}}},                      // the first in the list
        {1, 0, {{1, true}}},
        {2, 0, {{0, true}, {1, true}}},           // its turn, but too early: a draw among those that fit
        {2, 5, {{2, true}}},
        {3, 9, {{3, true}}},
        {7, 0, {{0, true}, {1, true}}},           // past the list
        {7, 5, {{1, true}, {2, true}}},
        {7, 9, {{1, true}, {2, true}, {3, true}}},
    };
    fg::Random random(7);
    for (const Case& c : cases) {
        std::map<std::size_t, int> seen;
        for (int draw = 0; draw < 200; ++draw) ++seen[CustomerManager::ChooseCustomer(list, c.index, c.upgrades, random)];
        for (const auto& [record, count] : seen)
            EXPECT_TRUE(c.comes.count(record)) << "record " << record << " at index " << c.index << " with " << c.upgrades;
        EXPECT_EQ(seen.size(), c.comes.size()) << "every fitting record comes now and then, index " << c.index;
    }
    // No record fits: any of them.
    const std::vector<std::shared_ptr<Customer>> picky = {customer(3, 4), customer(5, 6)};
    std::map<std::size_t, int> seen;
    for (int draw = 0; draw < 100; ++draw) ++seen[CustomerManager::ChooseCustomer(picky, 5, 0, random)];
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
