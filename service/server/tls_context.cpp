#include "service/server/tls_context.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "service/catalogue/regular_file.h"

namespace quorrin::service {

namespace {

namespace ssl = boost::asio::ssl;

// PEM files are a few kilobytes; a chain of many certificates stays far below this.
constexpr std::uintmax_t kMaxPemBytes = 1024 * 1024;

// TLS 1.2 suites with an ephemeral key exchange and an AEAD cipher: a stolen key cannot read
// recorded traffic, and no CBC padding oracle. TLS 1.3 has only such suites and keeps its own list.
constexpr const char* kTls12Ciphers = "ECDHE+AESGCM:ECDHE+CHACHA20";

std::string readPem(const std::string& file, const char* what) {
  try {
    return OpenedFile(file).readAll(kMaxPemBytes);
  } catch (const FileRefused& e) {
    throw TlsFileError("cannot read the " + std::string(what) + " " + e.what());
  }
}

std::string printedTime(const ASN1_TIME* time) {
  tm parts{};
  if (ASN1_TIME_to_tm(time, &parts) != 1) return "an unreadable date";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text;
}

}  // namespace

std::shared_ptr<ssl::context> serverTlsContext(const std::string& certificateFile,
                                               const std::string& keyFile) {
  const std::string certificatePem = readPem(certificateFile, "certificate");
  const std::string keyPem = readPem(keyFile, "key");
  auto context = std::make_shared<ssl::context>(ssl::context::tls_server);
  SSL_CTX* native = context->native_handle();
  SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
  if (SSL_CTX_set_cipher_list(native, kTls12Ciphers) != 1)
    throw TlsFileError(std::string("this OpenSSL offers none of the TLS 1.2 suites ") + kTls12Ciphers);
  // Renegotiation lets one client make the server repeat its most costly work at will; compression
  // leaks secrets through answer sizes. Idle connections keep no read and write buffers.
  SSL_CTX_set_options(native,
                      SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_COMPRESSION | SSL_OP_CIPHER_SERVER_PREFERENCE);
  SSL_CTX_set_mode(native, SSL_MODE_RELEASE_BUFFERS);
  boost::system::error_code error;
  // The key first: a certificate loaded after a key it does not match drops the key, which the
  // check below then reports as the mismatch it is.
  context->use_private_key(boost::asio::buffer(keyPem), ssl::context::pem, error);
  if (error) throw TlsFileError("no PEM private key in " + keyFile + ": " + error.message());
  context->use_certificate_chain(boost::asio::buffer(certificatePem), error);
  if (error) throw TlsFileError("no PEM certificate in " + certificateFile + ": " + error.message());
  if (SSL_CTX_check_private_key(native) != 1)
    throw TlsFileError("the key in " + keyFile + " does not belong to the certificate in " + certificateFile);
  return context;
}

std::string certificateValidityWarning(const ssl::context& context, const std::string& certificateFile) {
  X509* certificate = SSL_CTX_get0_certificate(const_cast<ssl::context&>(context).native_handle());
  if (!certificate) return {};
  const ASN1_TIME* notBefore = X509_get0_notBefore(certificate);
  const ASN1_TIME* notAfter = X509_get0_notAfter(certificate);
  if (X509_cmp_current_time(notAfter) <= 0)
    return "the certificate in " + certificateFile + " expired on " + printedTime(notAfter) +
           "; clients will refuse it";
  if (X509_cmp_current_time(notBefore) >= 0)
    return "the certificate in " + certificateFile + " is not valid before " + printedTime(notBefore) +
           "; clients will refuse it until then";
  return {};
}

}  // namespace quorrin::service
