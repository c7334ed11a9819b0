/*
 * Builds a small certificate authority setup into a folder at construction: two self-signed CAs
 * and six server certificates, each a variant a TLS client should accept or refuse, written with
 * their keys as PEM files. newCertificate fills the common fields and key identifiers, and newCa
 * and newServer add their constraints and sign last. Any failing OpenSSL step throws through
 * require, leaving behind the files already written. The constructor writes each server
 * certificate under the name server() gives, so the two stay in step.
 */
#include "tests/support/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace quorrin::test {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

constexpr long kDay = 24 * 60 * 60;

// what names the failed step in the message; for addExtension it is the extension's value.
void require(bool done, const char* what) {
  if (!done) throw std::runtime_error(std::string("making test certificates: ") + what);
}

Key newKey() {
  // Both CAs and the shared server key use P-256 EC keys.
  Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  require(key != nullptr, "EC key");
  return key;
}

Key newRsaKey() {
  Key key(EVP_RSA_gen(2048), EVP_PKEY_free);
  require(key != nullptr, "RSA key");
  return key;
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  // Issuer and subject in the context let "hash" and "keyid:always" be computed from the right
  // certificates.
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  require(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, value);
  X509_EXTENSION_free(extension);
}

// A certificate for subject's key, valid from notBefore to notAfter seconds from now, signed by
// issuerKey (itself when issuer is null).
Certificate newCertificate(const char* commonName, EVP_PKEY* subjectKey, X509* issuer, EVP_PKEY* issuerKey,
                           long notBefore, long notAfter, long serial) {
  Certificate certificate(X509_new(), X509_free);
  X509* x = certificate.get();
  require(X509_set_version(x, X509_VERSION_3) == 1, "version");
  ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
  // Offsets are seconds from now and may be negative: expired runs from thirty days back to one
  // day back.
  X509_gmtime_adj(X509_getm_notBefore(x), notBefore);
  X509_gmtime_adj(X509_getm_notAfter(x), notAfter);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Quorrin tests"),
                             -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                             -1, 0);
  // A self-signed certificate names itself as issuer.
  require(X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name) == 1, "issuer");
  require(X509_set_pubkey(x, subjectKey) == 1, "public key");
  X509* signer = issuer ? issuer : x;
  // The subject key identifier goes in first, since for a self-signed certificate the authority
  // key identifier takes it from this same certificate.
  addExtension(x, signer, NID_subject_key_identifier, "hash");
  addExtension(x, signer, NID_authority_key_identifier, "keyid:always");
  return certificate;
}

Certificate newCa(const char* commonName, EVP_PKEY* key, long serial) {
  // Valid from one day back to thirty days ahead.
  Certificate ca = newCertificate(commonName, key, nullptr, key, -kDay, 30 * kDay, serial);
  addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
  addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  // Signing comes after every extension, so the signature covers them.
  require(X509_sign(ca.get(), key, EVP_sha256()) > 0, "CA signature");
  return ca;
}

Certificate newServer(const char* subjectAltName, EVP_PKEY* key, X509* ca, EVP_PKEY* caKey, long notBefore,
                      long notAfter, long serial) {
  // Every server certificate has the same common name, so only subjectAltName tells hosts apart.
  Certificate server = newCertificate("quorrin-catalogue", key, ca, caKey, notBefore, notAfter, serial);
  addExtension(server.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
  addExtension(server.get(), ca, NID_key_usage, "critical,digitalSignature");
  addExtension(server.get(), ca, NID_ext_key_usage, "serverAuth");
  addExtension(server.get(), ca, NID_subject_alt_name, subjectAltName);
  require(X509_sign(server.get(), caKey, EVP_sha256()) > 0, "server signature");
  return server;
}

void writePem(const std::filesystem::path& file, X509* certificate, EVP_PKEY* key) {
  FILE* out = std::fopen(file.c_str(), "w");
  require(out != nullptr, "open file");
  // A null certificate selects writing the key, unencrypted.
  const bool written = certificate
                           ? PEM_write_X509(out, certificate) == 1
                           : PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // Closed before the check, so a failed write does not leave the file open.
  std::fclose(out);
  require(written, "write PEM");
}

const char* baseName(ServerCertificate kind) {
  switch (kind) {
    case ServerCertificate::good:
      return "good";
    case ServerCertificate::otherCa:
      return "other-ca-server";
    case ServerCertificate::expired:
      return "expired";
    case ServerCertificate::otherHost:
      return "other-host";
    case ServerCertificate::notYetValid:
      return "not-yet-valid";
    case ServerCertificate::rsa:
      return "rsa";
  }
  return "";
}

}  // namespace

TestCertificates::TestCertificates(const std::filesystem::path& folder) : folder_(folder) {
  std::filesystem::create_directories(folder_);
  // Five server certificates share serverKey; only rsa's uses rsaKey.
  const Key caKey = newKey(), otherCaKey = newKey(), serverKey = newKey(), rsaKey = newRsaKey();
  const Certificate ca = newCa("Quorrin test CA", caKey.get(), 1);
  const Certificate otherCa = newCa("Quorrin other CA", otherCaKey.get(), 2);
  constexpr const char* kLoopback = "IP:127.0.0.1";
  struct Made {
    ServerCertificate kind;
    Certificate certificate;
  };
  // Serials 10 to 15 differ from each other and from the CAs' 1 and 2; notYetValid starts one day
  // ahead.
  const Made made[] = {
      {ServerCertificate::good,
       newServer(kLoopback, serverKey.get(), ca.get(), caKey.get(), -kDay, 30 * kDay, 10)},
      {ServerCertificate::otherCa,
       newServer(kLoopback, serverKey.get(), otherCa.get(), otherCaKey.get(), -kDay, 30 * kDay, 11)},
      {ServerCertificate::expired,
       newServer(kLoopback, serverKey.get(), ca.get(), caKey.get(), -30 * kDay, -kDay, 12)},
      {ServerCertificate::otherHost,
       newServer("DNS:cars.example", serverKey.get(), ca.get(), caKey.get(), -kDay, 30 * kDay, 13)},
      {ServerCertificate::notYetValid,
       newServer(kLoopback, serverKey.get(), ca.get(), caKey.get(), kDay, 30 * kDay, 14)},
      {ServerCertificate::rsa,
       newServer(kLoopback, rsaKey.get(), ca.get(), caKey.get(), -kDay, 30 * kDay, 15)},
  };
  writePem(caFile(), ca.get(), nullptr);
  writePem(otherCaFile(), otherCa.get(), nullptr);
  writePem(folder_ / "server-key.pem", nullptr, serverKey.get());
  writePem(folder_ / "server-rsa-key.pem", nullptr, rsaKey.get());
  for (const Made& m : made) writePem(server(m.kind).certificate, m.certificate.get(), nullptr);
  char hash[16];
  // The file name is the subject hash as eight hex digits plus ".0", the form OpenSSL looks up in
  // a certificate directory.
  std::snprintf(hash, sizeof hash, "%08lx.0", X509_subject_name_hash(ca.get()));
  std::filesystem::create_directories(caDirectory());
  writePem(std::filesystem::path(caDirectory()) / hash, ca.get(), nullptr);
}

CertificateFiles TestCertificates::server(ServerCertificate kind) const {
  // Only rsa pairs with server-rsa-key.pem; every other kind uses server-key.pem.
  return {(folder_ / (std::string(baseName(kind)) + ".pem")).string(),
          (folder_ / (kind == ServerCertificate::rsa ? "server-rsa-key.pem" : "server-key.pem")).string()};
}

}  // namespace quorrin::test
