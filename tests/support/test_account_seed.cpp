// Linked into every test program: the simulated service loads the tests' own copy of the
// account unless a test names a seed (ZELQ_SIM_SEED, a fixture's seed, Service::loadSeed).
// The shipped demo account grows with the features the program shows; a test that relied on
// it would change its meaning with it.
#include <QByteArray>
#include <QtGlobal>

#ifndef KC_TEST_ACCOUNT_SEED
#error "test_account_seed.cpp needs KC_TEST_ACCOUNT_SEED, the path of the tests' account seed"
#endif

namespace {

const bool kTestAccountChosen = [] {
    if (qEnvironmentVariableIsEmpty("ZELQ_SIM_SEED"))
        qputenv("ZELQ_SIM_SEED", QByteArray(KC_TEST_ACCOUNT_SEED));
    return true;
}();

} // namespace
