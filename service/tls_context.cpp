#include "service/tls_context.h"

#include <openssl/ssl.h>

#include <fstream>

namespace quorrin::service {

namespace {

namespace ssl = boost::asio::ssl;

void requireReadable(const std::string& file, const char* what) {
  if (!std::ifstream(file, std::ios::binary).is_open())
    throw TlsFileError("cannot read the " + std::string(what) + " " + file);
}

}  // namespace

std::shared_ptr<ssl::context> serverTlsContext(const std::string& certificateFile,
                                               const std::string& keyFile) {
  requireReadable(certificateFile, "certificate");
  requireReadable(keyFile, "key");
  auto context = std::make_shared<ssl::context>(ssl::context::tls_server);
  SSL_CTX* native = context->native_handle();
  SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
  // Renegotiation lets one client make the server repeat its most costly work at will; compression
  // leaks secrets through answer sizes. Idle connections keep no read and write buffers.
  SSL_CTX_set_options(native,
                      SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_COMPRESSION | SSL_OP_CIPHER_SERVER_PREFERENCE);
  SSL_CTX_set_mode(native, SSL_MODE_RELEASE_BUFFERS);
  boost::system::error_code error;
  // The key first: a certificate loaded after a key it does not match drops the key, which the
  // check below then reports as the mismatch it is.
  context->use_private_key_file(keyFile, ssl::context::pem, error);
  if (error) throw TlsFileError("no PEM private key in " + keyFile + ": " + error.message());
  context->use_certificate_chain_file(certificateFile, error);
  if (error) throw TlsFileError("no PEM certificate in " + certificateFile + ": " + error.message());
  if (SSL_CTX_check_private_key(native) != 1)
    throw TlsFileError("the key in " + keyFile + " does not belong to the certificate in " + certificateFile);
  return context;
}

}  // namespace quorrin::service
