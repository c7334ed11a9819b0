#pragma once
// The service's TLS side: one context for every connection, made from a certificate chain file and
// its private key, speaking TLS 1.2 and 1.3 only, and TLS 1.2 with forward-secret AEAD suites only.
#include <boost/asio/ssl/context.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace quorrin::service {

// A certificate or key file that cannot be used; what() names the file and why.
class TlsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws TlsFileError for a file that is not a regular file, cannot be read, holds no certificate
// or key, or a key that does not belong to the certificate.
std::shared_ptr<boost::asio::ssl::context> serverTlsContext(const std::string& certificateFile,
                                                            const std::string& keyFile);

// A warning naming certificateFile when the context's certificate has expired or is not valid
// yet, else empty. Clients refuse such a certificate, but a service may start before its clock is
// right or be renewed later; so it starts, and says so.
std::string certificateValidityWarning(const boost::asio::ssl::context& context,
                                       const std::string& certificateFile);

}  // namespace quorrin::service
