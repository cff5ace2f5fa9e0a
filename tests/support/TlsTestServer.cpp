/*
 * A thread accepts connections on a loopback port, tries a TLS handshake on each and closes it.
 * The constructor prepares the context and the listening socket before the thread starts, since
 * serve() uses both; the destructor joins the thread before it frees them. The stop flag and the
 * counter are atomic because other threads touch them while serve() runs.
 */
#include "TlsTestServer.h"

#include "HttpTestServer.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace vqtest {

namespace {

// A self-signed certificate for 127.0.0.1 with a new P-256 key.
void useSelfSignedCertificate(SSL_CTX* context) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("tls test server: no key");
    // The field counts from zero, so 2 means X.509 version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer equal to subject, signed with the certificate's own key, makes it self-signed.
    // Signing comes after the fields it covers are set.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    SSL_CTX_use_certificate(context, cert);
    SSL_CTX_use_PrivateKey(context, key);
    X509_free(cert);
    EVP_PKEY_free(key);
}

} // namespace

TlsTestServer::TlsTestServer() {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context) throw std::runtime_error("tls test server: no context");
    useSelfSignedCertificate(context);
    context_ = context;
    listenFd_ = listenOnLoopback(port_);
    thread_ = std::thread([this] { serve(); });
}

TlsTestServer::~TlsTestServer() {
    stopping_.store(true);
    ::shutdown(listenFd_, SHUT_RDWR);
    thread_.join();
    ::close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::string TlsTestServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void TlsTestServer::serve() {
    while (!stopping_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        // Returns after 50 ms at the latest, so stopping_ is seen even without a client.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Counted before SSL_accept, so a client that refuses the certificate counts too.
        handshakes_.fetch_add(1);
        // Connections are served one at a time; the limit keeps a silent client from holding up
        // the loop, and with it the destructor's join.
        timeval limit{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context_));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) SSL_shutdown(ssl);  // a client that trusted us: nothing to say
        SSL_free(ssl);
        ::close(fd);
    }
}

} // namespace vqtest
