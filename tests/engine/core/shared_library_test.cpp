#include "engine/core/shared_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Declared only: no library has it.
extern "C" double terminus_no_such_call(double);

namespace {
#define PRESENT_CALLS(X) X(cbrt)
TERMINUS_LIBRARY_CALLS(PresentCalls, PRESENT_CALLS)
#define SHORT_CALLS(X) X(cbrt) X(terminus_no_such_call)
TERMINUS_LIBRARY_CALLS(ShortCalls, SHORT_CALLS)
TERMINUS_LIBRARY_CALLS(MissingCalls, PRESENT_CALLS)
}  // namespace

// A library opened on demand: its calls when it has them all, else no table
// and an error that names the library and what is wrong with it.
TEST(SharedLibrary, OpensOnDemandAndNamesTheLibraryThatIsMissingOrShort) {
    engine::SharedLibrary math("libm.so.6");
    const PresentCalls* calls = PresentCalls::get(math);
    ASSERT_NE(calls, nullptr) << math.error();
    EXPECT_DOUBLE_EQ(calls->cbrt(27.0), 3.0);
    EXPECT_EQ(PresentCalls::get(math), calls) << "looked up once";
    EXPECT_TRUE(math.error().empty());

    engine::SharedLibrary shortOne("libm.so.6");
    EXPECT_EQ(ShortCalls::get(shortOne), nullptr);
    EXPECT_EQ(shortOne.error(), "libm.so.6 has no terminus_no_such_call (too old a version?)");

    engine::SharedLibrary missing("libterminus-not-installed.so.9");
    EXPECT_EQ(MissingCalls::get(missing), nullptr);
    EXPECT_EQ(missing.error().rfind("libterminus-not-installed.so.9 could not be opened: ", 0), 0u) << missing.error();
    EXPECT_FALSE(missing.open()) << "and stays so";
}
