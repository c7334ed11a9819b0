#pragma once
// The process's cookie jar emptied between tests: cookies belong to a host whatever its port, so
// every test server on 127.0.0.1 would otherwise receive the cookies of the tests before it.
namespace quorrin::test {

void forgetEveryCookie();

}  // namespace quorrin::test
