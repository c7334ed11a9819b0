#pragma once
// Certificates made at test time for TLS tests: a CA the client is told to trust, and server
// certificates for 127.0.0.1 that are good, or signed by another CA, expired, not yet valid, or for
// another host; all with one EC key, but rsa's, which is good with an RSA key.
#include <filesystem>
#include <string>

namespace quorrin::test {

enum class ServerCertificate { good, otherCa, expired, otherHost, notYetValid, rsa };

struct CertificateFiles {
  std::string certificate;  // PEM
  std::string key;          // PEM, the certificate's private key
};

class TestCertificates {
 public:
  // Writes every file into folder, made if missing.
  explicit TestCertificates(const std::filesystem::path& folder);

  // The CA certificate of the CA that signs every server certificate but otherCa's.
  std::string caFile() const { return (folder_ / "ca.pem").string(); }
  // The other CA's certificate, which signs the otherCa server certificate.
  std::string otherCaFile() const { return (folder_ / "other-ca.pem").string(); }
  // A directory that holds the CA certificate as a system's store does: under its subject hash.
  std::string caDirectory() const { return (folder_ / "store").string(); }
  CertificateFiles server(ServerCertificate kind) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace quorrin::test
