// Which settings can be the service's base address, and why the others cannot.
#include "web/service_address.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace quorrin {
namespace {

using Fault = ServiceAddressFault;

struct AddressCase {
  const char* name;
  Text address;
  Fault fault;
};

class ServiceAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServiceAddresses, AreTakenOrRefusedForTheirFault) {
  EXPECT_EQ(serviceAddressFault(GetParam().address), GetParam().fault) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Web, ServiceAddresses,
    ::testing::Values(AddressCase{"plain_origin", "http://127.0.0.1:8808", Fault::none},
                      AddressCase{"tls_origin", "https://cars.example", Fault::none},
                      AddressCase{"no_scheme", "localhost:9000", Fault::none},
                      AddressCase{"one_slash_at_the_end", " http://cars.example:80/ ", Fault::none},
                      AddressCase{"port_zero", "http://cars.example:0", Fault::none},
                      AddressCase{"highest_port", "http://cars.example:65535", Fault::none},
                      AddressCase{"credentials", "http://user:secret@cars.example", Fault::credentials},
                      AddressCase{"user_alone", "https://user@cars.example:8443", Fault::credentials},
                      AddressCase{"newline", "http://cars.example\nX-Injected: 1", Fault::controlCharacter},
                      AddressCase{"delete_byte", "http://cars\x7f.example", Fault::controlCharacter},
                      AddressCase{"port_too_high", "http://cars.example:70000", Fault::port},
                      AddressCase{"port_not_a_number", "http://cars.example:http", Fault::port},
                      AddressCase{"negative_port", "http://cars.example:-1", Fault::port},
                      AddressCase{"empty_port", "http://cars.example:", Fault::port},
                      AddressCase{"path", "http://cars.example/api", Fault::pathQueryFragment},
                      AddressCase{"query", "http://cars.example?x=1", Fault::pathQueryFragment},
                      AddressCase{"fragment", "http://cars.example#top", Fault::pathQueryFragment},
                      AddressCase{"two_slashes_at_the_end", "http://cars.example//",
                                  Fault::pathQueryFragment},
                      AddressCase{"other_scheme", "ftp://cars.example", Fault::scheme},
                      AddressCase{"capital_scheme", "HTTP://cars.example", Fault::scheme},
                      AddressCase{"scheme_alone", "https://", Fault::noHost},
                      AddressCase{"port_alone", "http://:8808", Fault::noHost},
                      AddressCase{"space_in_host", "http://cars example", Fault::hostCharacters},
                      AddressCase{"ipv6_literal", "http://[::1]:8808", Fault::hostCharacters},
                      AddressCase{"too_long", "http://" + Text(kLongestServiceAddress, 'a'), Fault::tooLong}),
    quorrin::test::caseName);

TEST(ServiceAddressBase, IsTrimmedAndLosesItsOneSlash) {
  EXPECT_EQ(serviceAddressBase(" http://cars.example:80/ "), "http://cars.example:80");
  EXPECT_EQ(serviceAddressBase("http://127.0.0.1:8808"), "http://127.0.0.1:8808");
}

}  // namespace
}  // namespace quorrin
